/*
 * Starts Xvfb as a child process and learns the display it took through a pipe: the write end is
 * handed to the server with -displayfd, and the parent reads decimal digits up to a newline within
 * StartPatienceMs. The number becomes m_display (":N"), which environment() pairs with
 * QT_QPA_PLATFORM=xcb, so start() has to succeed before environment() gives a usable DISPLAY.
 */
#include "XServer.h"

#include <QElapsedTimer>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

QString XServer::serverProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
}

bool XServer::start(QString *error)
{
    const QString program = serverProgram();
    if (program.isEmpty())
        return startFailed(error, QStringLiteral("Xvfb is not installed"));
    // The server writes the display number it chose to this pipe once it takes connections.
    int numberPipe[2] = {-1, -1};
    // O_CLOEXEC keeps both ends out of every other child; only Xvfb gets the write end, through
    // the modifier below.
    if (::pipe2(numberPipe, O_CLOEXEC) != 0)
        return startFailed(error, QStringLiteral("no pipe"));
    const int writeEnd = numberPipe[1];
    // The modifier runs in the child between fork and exec and clears FD_CLOEXEC on the write end,
    // so Xvfb inherits it under the same number passed after -displayfd.
    m_server.setChildProcessModifier([writeEnd] { ::fcntl(writeEnd, F_SETFD, 0); });
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.start(program, {QStringLiteral("-displayfd"), QString::number(writeEnd), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp")});
    ::close(writeEnd);
    // The parent closed its own write end just before this, so a server that exits without writing
    // makes read() return 0 instead of blocking until the time runs out.
    const bool started = m_server.waitForStarted(StartPatienceMs);
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // One shared budget, counted from here: each poll waits only for the time still left of
    // StartPatienceMs.
    while (started && !number.endsWith('\n') && clock.elapsed() < StartPatienceMs) {
        pollfd ready = {numberPipe[0], POLLIN, 0};
        const int r = ::poll(&ready, 1, int(StartPatienceMs - clock.elapsed()));
        if (r < 0 && errno == EINTR)
            continue;
        // r == 0 means the time ran out; any other poll error also ends the wait.
        if (r <= 0)
            break;
        char c = 0;
        const ssize_t n = ::read(numberPipe[0], &c, 1);
        if (n == 1) {
            number += c;
            continue;
        }
        // n == 0 is end of file (the server closed its end or exited); only an interrupted read is
        // retried.
        if (n == 0 || errno != EINTR)
            break;
    }
    ::close(numberPipe[0]);
    // A number cut off before its newline counts as no answer, as does an empty pipe.
    if (!number.endsWith('\n'))
        return startFailed(error, QStringLiteral("Xvfb told no display number"));
    // trimmed() drops the newline, e.g. "1\n" gives ":1".
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return true;
}

QProcessEnvironment XServer::environment() const
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    return env;
}
