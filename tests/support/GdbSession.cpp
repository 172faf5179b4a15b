/*
 * Drives gdb over merged channels so that a test can stop threads of a running program at
 * breakpoints. attach starts gdb in non-stop mode and waits until every thread runs. command
 * writes lines; read and sync add gdb's output to m_output. takeHit scans that output after
 * m_looked for the next breakpoint report, and resume lets that thread go on. Each wait blocks the
 * calling thread under a time limit.
 */
#include "GdbSession.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

GdbSession::~GdbSession()
{
    // There is nothing to tear down when gdb never started or has already ended.
    if (m_gdb.state() == QProcess::NotRunning)
        return;
    // Detaching lets whatever of the program is still stopped run on; gdb's end frees it too.
    command("detach");
    command("quit");
    // A gdb that has not quit within 5 s is killed, then waited for once more.
    if (!m_gdb.waitForFinished(5000)) {
        m_gdb.kill();
        m_gdb.waitForFinished(5000);
    }
}

bool GdbSession::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty();
}

bool GdbSession::attach(qint64 pid, QString *error)
{
    m_gdb.setProcessChannelMode(QProcess::MergedChannels);
    // Non-stop mode is chosen before the attach: only the threads that hit a breakpoint stop.
    m_gdb.start(QStringLiteral("gdb"), {QStringLiteral("-q"), QStringLiteral("-nx"), QStringLiteral("-ex"),
                                        QStringLiteral("set pagination off"), QStringLiteral("-ex"),
                                        QStringLiteral("set confirm off"), QStringLiteral("-ex"),
                                        QStringLiteral("set non-stop on"), QStringLiteral("-ex"),
                                        QStringLiteral("attach %1").arg(pid)});
    if (!m_gdb.waitForStarted(10000)) {
        if (error)
            *error = QStringLiteral("gdb did not start: %1").arg(m_gdb.errorString());
        return false;
    }
    // Passing these signals without stopping keeps a test's own SIGTERM, SIGINT or SIGHUP from
    // halting the program under gdb.
    for (const char *signal : {"SIGTERM", "SIGINT", "SIGHUP"})
        command(QByteArray("handle ") + signal + " nostop noprint pass");
    // The echoed mark shows that gdb has worked through the attach; the text "Attaching to
    // process" confirms that it attached.
    if (!sync(60000) || !m_output.contains("Attaching to process")) {
        if (error)
            *error = QStringLiteral("gdb did not attach:\n%1").arg(QString::fromLocal8Bit(m_output));
        return false;
    }
    // The attach stops every thread, and gdb hears of each stop in its own time: the threads
    // are let go until every one of them runs.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        command("continue -a &");
        // Only output from here on is counted, so older listings are not mixed in.
        const qsizetype from = m_output.size();
        command("info threads");
        if (!sync(60000))
            break;
        const QList<QByteArray> lines = m_output.mid(from).split('\n');
        // Thread lines carry "(LWP "; for example, 3 listed with 2 running means another round.
        const auto listed = std::count_if(lines.begin(), lines.end(), [](const QByteArray &l) { return l.contains("(LWP "); });
        const auto running = std::count_if(lines.begin(), lines.end(), [](const QByteArray &l) {
            return l.contains("(LWP ") && l.contains("(running)");
        });
        if (listed > 0 && running == listed) {
            // takeHit scans from here, so nothing printed during the attach can pass for a hit.
            m_looked = m_output.size();
            return true;
        }
        if (clock.hasExpired(60000))
            break;
    }
    if (error)
        *error = QStringLiteral("the program's threads did not all run on:\n%1").arg(QString::fromLocal8Bit(m_output));
    return false;
}

void GdbSession::command(const QByteArray &line)
{
    m_gdb.write(line + '\n');
    m_gdb.waitForBytesWritten(1000);
}

void GdbSession::read(int waitMs)
{
    if (m_gdb.bytesAvailable() == 0)
        m_gdb.waitForReadyRead(waitMs);
    m_output += m_gdb.readAll();
}

bool GdbSession::sync(int patienceMs)
{
    // A fresh number on each call keeps an earlier mark already in m_output from ending this wait.
    const QByteArray mark = "gdb-session-mark-" + QByteArray::number(++m_marks);
    command("echo " + mark + "\\n");
    QElapsedTimer clock;
    clock.start();
    while (!m_output.contains(mark)) {
        if (clock.hasExpired(patienceMs) || m_gdb.state() == QProcess::NotRunning)
            return false;
        read(50);
    }
    return true;
}

GdbSession::Hit GdbSession::takeHit(int waitMs)
{
    // As gdb tells it: Thread 11 "corvanel" hit Breakpoint 2, ... (or Breakpoint 2.1 for one of
    // its places).
    static const QRegularExpression hit(QStringLiteral("Thread (\\d+) [^\\n]*hit Breakpoint (\\d+)"));
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        m_output += m_gdb.readAll();
        const QRegularExpressionMatch match = hit.match(QString::fromLocal8Bit(m_output.mid(m_looked)));
        if (match.hasMatch()) {
            // Moving past the match means each hit is taken once; the next call looks beyond it.
            m_looked += match.capturedEnd();
            // For example, "Thread 11 ... hit Breakpoint 2" gives thread 11 and breakpoint 2; a
            // timeout returns an empty Hit.
            return {match.captured(1).toInt(), match.captured(2).toInt()};
        }
        if (clock.hasExpired(waitMs) || m_gdb.state() == QProcess::NotRunning)
            return {};
        read(20);
    }
}

void GdbSession::resume(int thread)
{
    // In non-stop mode only the selected thread continues, so that thread is chosen first.
    command("thread " + QByteArray::number(thread));
    command("continue &");
}
