/*
 * Asks modal Yes/No or Yes/No/Cancel questions in a message box titled with the application name
 * and parented to the active window. A hook in sharedControls lets tests answer the box instead of
 * a person.
 */
#include "controls/YesNoBox.h"

#include "controls/SharedControls.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace App {

namespace {
YesNoHook &hook()
{
    return sharedControls().yesNoHook;
}
} // namespace

bool askYesNo(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    if (hook()) {
        // The copy keeps the queued call independent of later setYesNoHook calls. The zero-delay
        // timer, with the box as its context, fires once exec's loop is running.
        const YesNoHook h = hook();
        QTimer::singleShot(0, &box, [h, &box] { h(box); });
    }
    return box.exec() == QMessageBox::Yes;
}

Answer askYesNoCancel(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    if (hook()) {
        const YesNoHook h = hook();
        QTimer::singleShot(0, &box, [h, &box] { h(box); });
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Cancel, Escape, closing the box and any other result all count as Cancel.
    default:
        return Answer::Cancel;
    }
}

void setYesNoHook(YesNoHook h)
{
    hook() = std::move(h);
}

} // namespace App
