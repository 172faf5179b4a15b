/*
 * Asks a yes/no question in a modal box whose default button is Yes. A hook set through
 * setYesNoHook receives the open box once its event loop runs, so it can answer in place of a
 * user.
 */
#include "app/YesNoBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace App {

namespace {
YesNoHook &hook()
{
    static YesNoHook h;
    return h;
}
} // namespace

bool askYesNo(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    if (hook()) {
        const YesNoHook h = hook();
        QTimer::singleShot(0, &box, [h, &box] { h(box); });
    }
    return box.exec() == QMessageBox::Yes;
}

void setYesNoHook(YesNoHook h)
{
    hook() = std::move(h);
}

} // namespace App
