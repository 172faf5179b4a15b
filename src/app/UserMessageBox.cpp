#include "app/UserMessageBox.h"

#include "app/core/UserMessage.h"

#include <QApplication>
#include <QMessageBox>

void installUserMessageBox()
{
    UserMessage::setHandler([](const QString &text) {
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), text);
    });
}
