/*
 * Runs the simulator program as a child process and follows its standard output line by line.
 * readReport() drains the pipe, splits off complete lines, collects the hex-encoded received
 * messages, notes the close line and the port names, and queues the other lines. takeLine()
 * consumes queued lines up to the first match; the wait helpers poll it with or without the event
 * loop. start() clears every piece of parsed state before each run, and each SIGUSR1 is paired
 * with the line the port toggle is expected to produce.
 */
#include "SimulatorProcess.h"

#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>

#include <csignal>
#include <sys/prctl.h>

namespace {

// PortsLine is also a prefix of PortsGoneLine, so every test against it excludes that line
// explicitly.
const QByteArray PortsLine("ver2sim: ports ");
const QByteArray PortsGoneLine("ver2sim: ports gone");
const QByteArray ReceivedLine("received ");
const QByteArray ClosedLine("ver2sim: closed");

} // namespace

SimulatorProcess::SimulatorProcess(QStringList arguments) : m_arguments(std::move(arguments))
{
    m_arguments << QStringLiteral("--report");
}

SimulatorProcess::~SimulatorProcess()
{
    kill();
}

QString SimulatorProcess::programPath()
{
#ifdef CORVANEL_VER2SIM
    return QStringLiteral(CORVANEL_VER2SIM);
#else
    return QString(); // built without the simulated instrument
#endif
}

bool SimulatorProcess::start(int patienceMs, QString *error)
{
    // An earlier run is killed and its parsed output dropped, so none of its lines can satisfy the
    // waits of the new run.
    kill();
    m_partial.clear();
    m_lines.clear();
    m_received.clear();
    m_outputPort.clear();
    m_inputPort.clear();
    m_closed = false;
    // Its complaints (JACK's among them) go to the test's output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child before exec: the kernel sends it SIGKILL when its parent dies.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(programPath(), m_arguments);
    if (!m_process.waitForStarted(patienceMs)) {
        if (error)
            *error = QStringLiteral("ver2sim did not start: ") + m_process.errorString();
        return false;
    }
    if (!waitForLine(PortsLine, patienceMs)) {
        if (error)
            *error = QStringLiteral("ver2sim did not open its ports");
        return false;
    }
    return true;
}

bool SimulatorProcess::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

void SimulatorProcess::beginClose()
{
    if (isRunning())
        ::kill(pid_t(m_process.processId()), SIGTERM);
}

bool SimulatorProcess::waitForEnd(int patienceMs)
{
    // The test's event loop runs meanwhile, as the program it tests goes on running while an
    // instrument closes.
    return QTest::qWaitFor(
        [&] {
            readReport();
            // waitForFinished(0) lets QProcess notice an exit it has not yet processed, so the
            // wait does not depend on the finished notification arriving first.
            return !isRunning() || m_process.waitForFinished(0);
        },
        patienceMs);
}

bool SimulatorProcess::closedItsClients()
{
    readReport();
    return m_closed;
}

void SimulatorProcess::kill()
{
    if (!isRunning())
        return;
    m_process.kill();
    m_process.waitForFinished(30000);
}

// The same SIGUSR1 toggles the ports both ways, so which line is awaited decides the direction;
// sent in the wrong state, the wait times out.
bool SimulatorProcess::unregisterPorts(int patienceMs)
{
    ::kill(pid_t(m_process.processId()), SIGUSR1);
    return waitForLine(PortsGoneLine, patienceMs);
}

bool SimulatorProcess::registerPortsAgain(int patienceMs)
{
    ::kill(pid_t(m_process.processId()), SIGUSR1);
    return waitForLine(PortsLine, patienceMs);
}

bool SimulatorProcess::portsGoAndComeBackUnseen(int patienceMs)
{
    ::kill(pid_t(m_process.processId()), SIGUSR1);
    if (!waitForLineBlocking(PortsGoneLine, patienceMs))
        return false;
    ::kill(pid_t(m_process.processId()), SIGUSR1);
    return waitForLineBlocking(PortsLine, patienceMs);
}

QList<QByteArray> SimulatorProcess::received()
{
    readReport();
    return m_received;
}

void SimulatorProcess::forgetReceived()
{
    readReport();
    m_received.clear();
}

void SimulatorProcess::readReport()
{
    // What waits in the pipe is taken here, not only when the event loop hands it over: on a
    // loaded machine the report was seen waiting in the pipe, unread, for twenty seconds while
    // the test looked for it.
    while (m_process.state() == QProcess::Running && m_process.waitForReadyRead(0)) {
    }
    m_partial += m_process.readAllStandardOutput();
    // A trailing piece without a newline stays in m_partial for the next read. For example,
    // "received 903c40\nver" gives the message bytes 90 3c 40 and keeps "ver".
    for (qsizetype end = m_partial.indexOf('\n'); end >= 0; end = m_partial.indexOf('\n')) {
        const QByteArray line = m_partial.left(end);
        m_partial.remove(0, end + 1);
        if (line.startsWith(ReceivedLine)) {
            m_received << QByteArray::fromHex(line.mid(ReceivedLine.size()));
            // Received messages go only to m_received and are never queued as lines to wait for.
            continue;
        }
        if (line == ClosedLine)
            m_closed = true;
        // For "ver2sim: ports a:out and b:in" the words split at the first "and", giving output
        // "a:out" and input "b:in". Words are rejoined, so names containing spaces survive.
        // Without an "and" after the first word, the names stay as they were.
        if (line.startsWith(PortsLine) && line != PortsGoneLine) {
            // "ver2sim: ports <output> and <input>"
            const QList<QByteArray> names = line.mid(PortsLine.size()).split(' ');
            const qsizetype between = names.indexOf("and");
            if (between > 0) {
                m_outputPort = QString::fromUtf8(names.mid(0, between).join(' '));
                m_inputPort = QString::fromUtf8(names.mid(between + 1).join(' '));
            }
        }
        m_lines << line;
    }
}

bool SimulatorProcess::takeLine(const QByteArray &prefix)
{
    readReport();
    for (qsizetype n = 0; n < m_lines.size(); ++n) {
        if (m_lines.at(n).startsWith(prefix) && (prefix != PortsLine || m_lines.at(n) != PortsGoneLine)) {
            // Every line before the match is dropped along with it, so a later wait cannot find an
            // older line.
            m_lines.remove(0, n + 1);
            return true;
        }
    }
    return false;
}

bool SimulatorProcess::waitForLine(const QByteArray &prefix, int patienceMs)
{
    return QTest::qWaitFor([&] { return takeLine(prefix); }, patienceMs);
}

bool SimulatorProcess::waitForLineBlocking(const QByteArray &prefix, int patienceMs)
{
    const QDeadlineTimer deadline(patienceMs);
    while (!takeLine(prefix)) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running)
            return false;
        // The wait is at least 1 ms. A remaining time of 0 would poll without waiting, and -1,
        // which a never-expiring deadline reports, would wait with no limit.
        static_cast<void>(m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))));
    }
    return true;
}
