#include "app/TerminationSignals.h"

#include "app/QuitApp.h"
#include "app/WindowSession.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace App {

namespace {

// The signal handler only writes a byte here; the notifier on the other end runs the save on
// the UI thread, where all state lives.
// Process-wide: a signal handler's, which can reach nothing else.
int signalPipe[2] = {-1, -1};
// The termination signals received so far (the handler's own count).
std::atomic<int> signalsReceived{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may use only a lock-free atomic");

extern "C" void onSignal(int)
{
    // A second signal ends the program at once, whatever the first one's save is doing or
    // waiting for: the user (or the session manager) will not wait any longer. The files written
    // so far are whole; one being written keeps its old contents.
    if (signalsReceived.fetch_add(1) > 0) {
        static const char text[] = "Corvanel: a second signal to end; ended before everything was saved\n";
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text, sizeof text - 1);
        ::_exit(1);
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
}

} // namespace

int onTerminationSignal()
{
    Additions_Module::QuitWithoutAsking();
    return Additions_Module::lastSaveAll().failed.isEmpty() ? 0 : 1;
}

bool installTerminationHandlers()
{
    if (signalPipe[0] >= 0)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        notifier->setEnabled(false);
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &byte, 1);
        const int status = onTerminationSignal();
        // Everything is saved: the lock goes now, as at the end of a normal run, so the next
        // start finds no lock file of a program that is gone.
        if (SingleInstance *instance = windowSession().instance)
            instance->release();
        // Everything is saved and the MIDI client is closed: the process ends here. A quit
        // through the event loop could be refused by a window, and a box waiting for an answer
        // (in the start-up too, before the main loop runs) would hold it; the session is ending
        // and nobody is there to click.
        std::fflush(nullptr);
        ::_exit(status);
    });

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ok = ::sigaction(sig, &action, nullptr) == 0 && ok;
    return ok;
}

} // namespace App
