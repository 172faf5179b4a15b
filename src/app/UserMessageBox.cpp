#include "app/UserMessageBox.h"

#include "core/midi/ReceivedNotices.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

// How often the open box of received notices shows its new count: a box laid out again for
// each of thousands of notices would keep the program too busy to answer.
constexpr int CountRefreshMs = 100;

} // namespace

void UserMessageBox::show(const QString &text)
{
    const bool notice = ReceivedNotices::takeOpening();
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Information, QApplication::applicationName(), text,
                                                QMessageBox::Ok, QApplication::activeWindow());
    // A box of received notices shows how many more came while it is open.
    if (notice) {
        auto *refresh = new QTimer(box);
        refresh->setSingleShot(true);
        refresh->setInterval(CountRefreshMs);
        QObject::connect(refresh, &QTimer::timeout, box, [box] {
            if (box && ReceivedNotices::isOpen())
                box->setText(ReceivedNotices::openText());
        });
        ReceivedNotices::setCountFollower([refresh = QPointer<QTimer>(refresh)](const QString &) {
            if (refresh && !refresh->isActive())
                refresh->start();
        });
    }
    box->exec();
    if (notice)
        ReceivedNotices::setCountFollower(nullptr);
    delete box;
}
