/*
 * Runs the program under QProcess: the environment is built up before start(), and output from
 * both channels goes into a file in a private temporary folder. The program can be started through
 * a launcher, or with a pipe whose reader is gone, set up in the forked child. Measurements read
 * /proc for the running pid: processor ticks from stat files through procStatFields, resident
 * memory and caught signals from status. waitForMainThreadRest polls the main thread's tick count
 * until it stays unchanged long enough.
 */
#include "ProgramProcess.h"

#include "ProcStat.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

// User plus system time from a /proc stat file (fields 14 and 15 of proc(5)).
qint64 statTicks(const QString &path)
{
    const QList<QByteArray> fields = procStatFields(path);
    // After the command name, list index 0 is field 3, so fields 14 and 15 (user and system time)
    // sit at indices 11 and 12; at least 13 entries are needed to reach index 12.
    if (fields.size() < 13)
        return -1;
    return fields.at(11).toLongLong() + fields.at(12).toLongLong();
}

} // namespace

ProgramProcess::ProgramProcess()
    : m_env(QProcessEnvironment::systemEnvironment())
{
    // Inserted after copying the system environment, so the offscreen platform wins over the
    // caller's setting unless a later setEnvironment call replaces it.
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
}

ProgramProcess::~ProgramProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString ProgramProcess::programPath()
{
    return QStringLiteral(CORVANEL_PROGRAM);
}

void ProgramProcess::setEnvironment(const QString &name, const QString &value)
{
    m_env.insert(name, value);
}

void ProgramProcess::setEnvironment(const QProcessEnvironment &settings)
{
    m_env.insert(settings);
}

void ProgramProcess::setLauncher(const QString &launcher, const QStringList &arguments)
{
    m_launcher = launcher;
    m_launcherArguments = arguments;
}

bool ProgramProcess::start(QString *error)
{
    m_process.setProcessEnvironment(m_env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(m_logFolder.filePath(QStringLiteral("output.txt")));
    if (m_outputWithoutReader) {
        // Only async-signal-safe calls: this runs in the forked child.
        m_process.setChildProcessModifier([] {
            // The read end is closed at once, so the program's first write to standard output or
            // error raises SIGPIPE; resetting it to SIG_DFL undoes an ignored SIGPIPE inherited
            // from the test, so that signal ends the program. _exit(127) ends the child when no
            // pipe can be made.
            int ends[2];
            if (::pipe(ends) != 0)
                ::_exit(127);
            ::close(ends[0]);
            ::dup2(ends[1], STDOUT_FILENO);
            ::dup2(ends[1], STDERR_FILENO);
            ::close(ends[1]);
            ::signal(SIGPIPE, SIG_DFL);
        });
    }
    if (m_launcher.isEmpty())
        m_process.start(programPath(), {});
    else
        m_process.start(m_launcher, m_launcherArguments + QStringList{programPath()});
    if (!m_process.waitForStarted(30000)) {
        if (error)
            *error = m_process.errorString();
        return false;
    }
    return true;
}

bool ProgramProcess::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

qint64 ProgramProcess::pid() const
{
    return m_process.processId();
}

qint64 ProgramProcess::processTicks() const
{
    return statTicks(QStringLiteral("/proc/%1/stat").arg(pid()));
}

qint64 ProgramProcess::mainThreadTicks() const
{
    // The task whose id equals the pid is the main thread.
    return statTicks(QStringLiteral("/proc/%1/task/%1/stat").arg(pid()));
}

qint64 ProgramProcess::residentKiB() const
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid()));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

qint64 ProgramProcess::clockTicksPerSecond()
{
    return ::sysconf(_SC_CLK_TCK);
}

bool ProgramProcess::catchesSignal(int signal) const
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const quint64 mask = line.mid(7).trimmed().toULongLong(&ok, 16);
            // SigCgt is a hexadecimal mask in which bit n-1 stands for signal n; for example,
            // SIGTERM (15) is bit 14, value 0x4000.
            return ok && signal > 0 && signal <= 64 && (mask & (quint64(1) << (signal - 1))) != 0;
        }
    }
    return false;
}

bool ProgramProcess::waitForMainThreadRest(int quietMs, int patienceMs) const
{
    return waitForMainThreadRest(pid(), quietMs, patienceMs);
}

bool ProgramProcess::waitForMainThreadRest(qint64 processId, int quietMs, int patienceMs)
{
    const QString mainThread = QStringLiteral("/proc/%1/task/%1/stat").arg(processId);
    qint64 ticks = statTicks(mainThread);
    QElapsedTimer quiet;
    quiet.start();
    QElapsedTimer patience;
    patience.start();
    // Any change in the tick count restarts the quiet timer, so the result is true only after
    // quietMs with no new ticks. An unreadable file gives -1 each time, which also stays
    // unchanged.
    while (quiet.elapsed() < quietMs && patience.elapsed() < patienceMs) {
        QTest::qWait(100);
        const qint64 now = statTicks(mainThread);
        if (now != ticks) {
            ticks = now;
            quiet.restart();
        }
    }
    return quiet.elapsed() >= quietMs;
}

bool ProgramProcess::sendSignal(int signal)
{
    return isRunning() && ::kill(pid_t(pid()), signal) == 0;
}

bool ProgramProcess::waitForExit(int timeoutMs)
{
    // Returns at once when the process has already finished.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
}

int ProgramProcess::exitCode() const
{
    return m_process.exitCode();
}

bool ProgramProcess::exitedNormally() const
{
    return m_process.exitStatus() == QProcess::NormalExit;
}

QByteArray ProgramProcess::output() const
{
    QFile file(m_logFolder.filePath(QStringLiteral("output.txt")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
