#include "app/SaveBeforeExit.h"

#include "app/TerminationSignals.h"
#include "core/midi/ClientCloser.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <cstdlib>

#include <unistd.h>

namespace {

// The one that saves at an exit; exit()'s handlers and Qt's message handler take no argument.
// Process-wide: what std::atexit's handler and the message handler reach.
std::atomic<SaveBeforeExit *> armed{nullptr};

// How long another thread that is about to end the process waits for the main thread's save:
// far more than a save takes, and still a moment for a session that ends.
constexpr std::chrono::seconds OtherThreadWait{5};

} // namespace

SaveBeforeExit::SaveBeforeExit()
    : m_thread(std::this_thread::get_id())
{
    // Registered once for the process, after the start-up's first use of what the save needs:
    // exit() runs its handlers in the reverse order of their registration, C++'s static objects'
    // destructors among them, so whatever was made before is still whole when this one saves.
    static const bool registered = std::atexit(onExit) == 0;
    if (!registered)
        return;
    armed = this;
    m_previousHandler = qInstallMessageHandler(onMessage);
}

SaveBeforeExit::~SaveBeforeExit()
{
    if (armed.load() != this)
        return;
    // The messages go back to their handler before this one is no longer reached.
    qInstallMessageHandler(m_previousHandler);
    armed = nullptr;
}

bool SaveBeforeExit::isWaylandConnectionLost(const QString &message)
{
    return message.startsWith(QLatin1String("The Wayland connection broke"))
           || message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void SaveBeforeExit::save()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_done)
            return;
    }
    // The save-all without asking (nothing when the quit saved already; what could not be saved
    // goes to standard error), then the lock goes.
    (void)App::saveAndLetGoOfLock();
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_saved.notify_all();
}

void SaveBeforeExit::saveFromOtherThread()
{
    std::unique_lock lock(m_mutex);
    if (!m_saveAsked) {
        m_saveAsked = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { save(); }, Qt::QueuedConnection);
    }
    m_saved.wait_for(lock, OtherThreadWait, [this] { return m_done; });
}

void SaveBeforeExit::onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    SaveBeforeExit *self = armed.load();
    if (self && self->m_previousHandler)
        self->m_previousHandler(type, context, message);
    if (!self || type != QtWarningMsg || !isWaylandConnectionLost(message))
        return;
    if (std::this_thread::get_id() == self->m_thread)
        self->save();
    else
        self->saveFromOtherThread();
}

void SaveBeforeExit::onExit()
{
    SaveBeforeExit *self = armed.load();
    if (!self || std::this_thread::get_id() != self->m_thread)
        return;
    self->save();
    // A MIDI client whose close the service still holds is left to it: the process ends here
    // rather than run its library's clean-up beside that close, with the display's end's
    // status. Else exit() goes on.
    if (ClientCloser::stillClosing())
        ::_exit(1);
}
