#include "app/TerminationSignals.h"

#include "app/QuitApp.h"
#include "app/WindowSession.h"
#include "core/files/SaveInProgress.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/socket.h>
#include <unistd.h>

namespace App {

namespace {

// Signals that come within this long of the first are part of the same end: a desktop session
// that ends sends SIGTERM and at once SIGHUP, and closing a terminal window sends its foreground
// program two SIGHUPs (the kernel's and the shell's).
constexpr std::int64_t SameEndNs = 2'000'000'000;

// The signal handler only writes a byte here; the notifier on the other end runs the save on
// the UI thread, where all state lives.
// Process-wide: a signal handler's, which can reach nothing else.
int signalPipe[2] = {-1, -1};
// When the first termination signal came (CLOCK_MONOTONIC, in ns; 0 before it).
std::atomic<std::int64_t> firstSignalAt{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "a signal handler may use only a lock-free atomic");
// The lock file's path (the file system's encoding, 0-terminated; empty: no lock), made before
// the handlers are installed: the handler removes the file when a later signal ends the process.
char lockFileName[4096] = {};

extern "C" void onSignal(int)
{
    // The interrupted code may read errno after the handler returns.
    const int savedErrno = errno;
    timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Never 0, which stands for "no signal yet".
    const std::int64_t at = std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec + 1;
    std::int64_t first = 0;
    if (firstSignalAt.compare_exchange_strong(first, at)) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
        errno = savedErrno;
        return;
    }
    // Part of the same end as the first: its save goes on.
    if (at - first < SameEndNs) {
        errno = savedErrno;
        return;
    }
    // A signal that comes later ends the program at once, whatever the first one's save is
    // doing or waiting for: the user will not wait any longer. The files written so far are
    // whole; one being written keeps its old contents, and its temporary file goes. The lock
    // goes, so the next start finds no lock of a program that is gone.
    SaveInProgress::removeTemporaries();
    if (lockFileName[0] != '\0')
        ::unlink(lockFileName);
    static const char text[] = "Corvanel: a second signal to end; ended before everything was saved\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(1);
}

} // namespace

int onTerminationSignal()
{
    Additions_Module::QuitWithoutAsking();
    return Additions_Module::lastSaveAll().failed.isEmpty() ? 0 : 1;
}

int saveAndLetGoOfLock()
{
    const int status = onTerminationSignal();
    // Everything is saved: the lock goes now, as at the end of a normal run, so the next
    // start finds no lock file of a program that is gone.
    if (SingleInstance *instance = windowSession().instance)
        instance->release();
    std::fflush(nullptr);
    return status;
}

void endWithoutAsking()
{
    const int status = saveAndLetGoOfLock();
    // Everything is saved and the MIDI client is closed: the process ends here. A quit
    // through the event loop could be refused by a window, and a box waiting for an answer
    // (in the start-up too, before the main loop runs) would hold it; the session is ending
    // and nobody is there to click.
    ::_exit(status);
}

bool installTerminationHandlers(const QString &lockFile)
{
    if (signalPipe[0] >= 0)
        return true;
    const QByteArray lockPath = QFile::encodeName(lockFile);
    if (lockPath.size() < qsizetype(sizeof lockFileName))
        std::memcpy(lockFileName, lockPath.constData(), size_t(lockPath.size()) + 1);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        notifier->setEnabled(false);
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &byte, 1);
        endWithoutAsking();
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
