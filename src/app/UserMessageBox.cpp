#include "app/UserMessageBox.h"

#include "app/core/UserMessage.h"
#include "midi/ReceivedNotices.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

void installUserMessageBox()
{
    UserMessage::setHandler([](const QString &text) {
        const bool notice = ReceivedNotices::takeOpening();
        QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Information, QApplication::applicationName(), text,
                                                    QMessageBox::Ok, QApplication::activeWindow());
        box->setAttribute(Qt::WA_DeleteOnClose, false);
        // A box of received notices shows how many more came while it is open.
        if (notice)
            ReceivedNotices::setCountFollower([box](const QString &now) {
                if (box)
                    box->setText(now);
            });
        box->exec();
        if (notice)
            ReceivedNotices::setCountFollower(nullptr);
        delete box;
    });
}
