#include "TerminalShell.h"

#include "ProcStat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTest>

#include <vector>

#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The session of a process (field 6 of its /proc stat file, proc(5)); -1 when unreadable.
qint64 sessionOf(const QString &pid)
{
    const QList<QByteArray> fields = procStatFields(QStringLiteral("/proc/%1/stat").arg(pid));
    return fields.size() > 3 ? fields.at(3).toLongLong() : -1;
}

// The processes of a session.
QList<qint64> sessionMembers(qint64 session)
{
    QList<qint64> members;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (numeric && sessionOf(entry) == session)
            members.append(pid);
    }
    return members;
}

} // namespace

TerminalShell::TerminalShell() = default;

TerminalShell::~TerminalShell()
{
    close();
    if (m_shell <= 0)
        return;
    for (const qint64 pid : sessionMembers(m_shell))
        ::kill(pid_t(pid), SIGKILL);
    ::waitpid(pid_t(m_shell), nullptr, 0);
}

bool TerminalShell::start(const QProcessEnvironment &env, QString *error)
{
    const QString bash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (bash.isEmpty())
        return fail(QStringLiteral("no bash"));
    // Everything the child needs is made before the fork: after it, in a process with threads,
    // only async-signal-safe calls may come before the exec.
    QProcessEnvironment shellEnv = env;
    shellEnv.insert(QStringLiteral("PS1"), QString::fromLatin1(Prompt));
    shellEnv.insert(QStringLiteral("TERM"), QStringLiteral("dumb"));
    shellEnv.insert(QStringLiteral("HISTFILE"), QString()); // no history saved
    std::vector<QByteArray> envText;
    for (const QString &line : shellEnv.toStringList())
        envText.push_back(line.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &line : envText)
        envp.push_back(line.data());
    envp.push_back(nullptr);
    QByteArray path = QFile::encodeName(bash);
    QByteArray arg0("bash"), noProfile("--noprofile"), noRc("--norc"), interactive("-i");
    char *argv[] = {arg0.data(), noProfile.data(), noRc.data(), interactive.data(), nullptr};

    int slave = -1;
    if (::openpty(&m_master, &slave, nullptr, nullptr, nullptr) != 0)
        return fail(QStringLiteral("no pseudo-terminal: %1").arg(qt_error_string(errno)));
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(slave);
        close();
        return fail(QStringLiteral("no fork: %1").arg(qt_error_string(errno)));
    }
    if (pid == 0) {
        // A shell as a terminal starts it: its own session, the terminal its controlling one,
        // the signals to end it neither blocked nor ignored (a test run under nohup would pass
        // its ignored SIGHUP on, and a shell keeps a signal ignored that it started with).
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        for (const int sig : {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE})
            ::sigaction(sig, &byDefault, nullptr);
        if (::setsid() < 0 || ::ioctl(slave, TIOCSCTTY, 0) != 0)
            ::_exit(126);
        for (int fd = 0; fd < 3; ++fd)
            ::dup2(slave, fd);
        ::execve(path.constData(), argv, envp.data());
        ::_exit(127);
    }
    ::close(slave);
    m_shell = pid;
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_reader = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    QObject::connect(m_reader.get(), &QSocketNotifier::activated, [this] { readScreen(); });
    return true;
}

bool TerminalShell::waitForPrompt(int patienceMs)
{
    return QTest::qWaitFor([this] { return m_screen.contains(Prompt); }, patienceMs);
}

void TerminalShell::type(const QByteArray &text)
{
    // A line or two: the terminal's input buffer holds far more.
    for (qsizetype at = 0; m_master >= 0 && at < text.size();) {
        const ssize_t n = ::write(m_master, text.constData() + at, size_t(text.size() - at));
        if (n > 0)
            at += n;
        else if (n == 0 || errno != EINTR)
            return;
    }
}

void TerminalShell::close()
{
    m_reader.reset();
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

qint64 TerminalShell::foregroundGroup() const
{
    return m_master >= 0 ? ::tcgetpgrp(m_master) : -1;
}

qint64 TerminalShell::processRunning(const QString &program) const
{
    const QString wanted = QFileInfo(program).canonicalFilePath();
    for (const qint64 pid : sessionMembers(m_shell)) {
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == wanted)
            return pid;
    }
    return -1;
}

void TerminalShell::readScreen()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = m_master >= 0 ? ::read(m_master, buffer, sizeof buffer) : 0;
        if (n > 0) {
            m_screen.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Nothing more for now; or the shell and all it ran are gone (EIO): nothing ever again.
        if (m_reader && (n == 0 || errno != EAGAIN))
            m_reader->setEnabled(false);
        return;
    }
}
