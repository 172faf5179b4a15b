#include "app/SessionManagerClient.h"

#include "app/QuitApp.h"
#include "app/TerminationSignals.h"
#include "core/app/Additions_Module.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QtDebug>

#include <X11/ICE/ICElib.h>

namespace App {

namespace {

// Once the session manager's connection has broken, its socket reads end-of-file for ever, and
// Qt's notifier on it would wake the event loop at every turn (its libICE call reads nothing
// more). The notifier is turned off at its next wake-up, seen on its way to it.
class BrokenConnectionWatch final : public QObject
{
public:
    BrokenConnectionWatch(int socket, QCoreApplication &app)
        : QObject(&app)
        , m_socket(socket)
    {
        app.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::SockAct)
            return false;
        auto *notifier = qobject_cast<QSocketNotifier *>(object);
        if (!notifier || notifier->socket() != m_socket)
            return false;
        notifier->setEnabled(false);
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        return true;
    }

private:
    const int m_socket;
};

// libICE calls this when a connection breaks (the session manager ended or was killed); its
// default calls exit(), which ends the program without the save. The display is still there,
// so the program goes on, outside any session.
extern "C" void onIceConnectionBroken(IceConn connection)
{
    qWarning("The session manager is gone; the program goes on without it");
    if (QCoreApplication *app = QCoreApplication::instance())
        new BrokenConnectionWatch(IceConnectionNumber(connection), *app);
}

} // namespace

SessionManagerClient::SessionManagerClient(QGuiApplication &app)
    : QObject(&app)
{
    IceSetIOErrorHandler(onIceConnectionBroken);
    connect(&app, &QGuiApplication::commitDataRequest, this, &SessionManagerClient::commitData, Qt::DirectConnection);
    app.installEventFilter(this);
}

bool SessionManagerClient::eventFilter(QObject *object, QEvent *event)
{
    // The program's own quit sends its Quit once everything is saved and no box waits any more;
    // any other comes from outside (the session manager's "die") and ends the program without a
    // question, also while the quit's box that tells of a failed save waits for its answer (the
    // save has run: the end only tells its status).
    if (event->type() == QEvent::Quit && object == QCoreApplication::instance()
        && (!Additions_Module::QUITED() || QApplication::activeModalWidget()))
        endWithoutAsking();
    return false;
}

bool SessionManagerClient::saveYourself(const std::function<bool()> &mayInteract)
{
    const Additions_Module::SaveAllReport r = Additions_Module::SaveAll(Additions_Module::SaveKind::KeepRunning);
    if (r.failed.isEmpty() && r.messages.isEmpty())
        return true;
    // A failed save is an error the session manager may let the program tell, also where it
    // lets it ask nothing else. The box's OK is the user's choice to go on without what was
    // not saved.
    if (mayInteract())
        return Additions_Module::goOnAnyway(r);
    for (const QString &text : r.messages)
        qWarning().noquote() << text;
    return false;
}

void SessionManagerClient::commitData(QSessionManager &manager)
{
    // Qt's answer to the session manager then says the save failed, and the end of an
    // interaction that the logout is to be cancelled.
    if (!saveYourself([&manager] { return manager.allowsErrorInteraction(); }))
        manager.cancel();
}

} // namespace App
