#include "JackServer.h"
#include "JackLeftovers.h"

#include <jack/jack.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Every test server's name starts so; the rest is unique to the server.
const QString NamePrefix = QStringLiteral("corvanel-test-");

// JACK's errors go to the test's output, so that a client that does not open, or a server that
// does not start, says why. Its information messages are chatter.
void quietJack(const char *) {}
void tellJackError(const char *message)
{
    std::fprintf(stderr, "JACK: %s\n", message);
}

// True when text matches a GoogleTest filter's pattern: '*' stands for any run of characters,
// '?' for any one.
bool matchesPattern(std::string_view text, std::string_view pattern)
{
    size_t t = 0, p = 0, starAt = std::string_view::npos, starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starText = t;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// The test running now, "Suite.Name"; empty outside a test.
std::string runningTestName()
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info)
        return {};
    return std::string(info->test_suite_name()) + '.' + info->name();
}

// The most ports a test server holds: the program's three, the instrument's two, a test's own
// client, the dummy driver's four, and the MIDI setup benchmark's 40 pairs of extra ports, with
// room to spare. JACK's default (2048) makes every
// start lay out shared memory for that many, a good part of the start's time.
constexpr int PortMax = 256;

// The environment of a test server: its add-on folders in `folder`, holding only the dummy
// driver and no internal client. A server looks at every add-on of its folders as it starts
// (it loads each, with the sound libraries they need), which costs more than the rest of the
// start. Where the dummy driver is not where JACK's package puts it, the server uses JACK's own
// folders.
QProcessEnvironment serverEnvironment(const QTemporaryDir &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString dummy = QStringLiteral(CORVANEL_JACK_DUMMY_DRIVER);
    const QString drivers = folder.filePath(QStringLiteral("drivers"));
    const QString internals = folder.filePath(QStringLiteral("internals"));
    if (!folder.isValid() || !QFile::exists(dummy) || !QDir().mkpath(drivers) || !QDir().mkpath(internals)
        || !QFile::link(dummy, drivers + QStringLiteral("/jack_dummy.so")))
        return environment;
    environment.insert(QStringLiteral("JACK_DRIVER_DIR"), drivers);
    environment.insert(QStringLiteral("JACK_INTERNAL_DIR"), internals);
    return environment;
}

// A server of the given name with the dummy driver at JackServer::Rate and `period` frames per
// cycle, dying with this process.
bool startJackd(QProcess &process, const QString &jackd, const QProcessEnvironment &environment, const QString &name,
                int period, JackServer::Cycles cycles = JackServer::Cycles::Synchronous)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.setProcessEnvironment(environment);
    // Its chatter is not read: a full pipe would stall the server.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Synchronous mode (unless asked otherwise): each cycle waits for every client, so a client that is late under load
    // still reads the MIDI of that cycle instead of losing it. The server waits for a cycle at
    // most ten times the client time-out; a client that never finishes its cycle (its process
    // killed, or an active client that JACK never runs) holds every other client, and every
    // activation and close, that long. Two seconds (twenty per stalled cycle) are far more
    // than a cycle takes on a loaded machine; JACK 2 throws no client out for being late.
    QStringList arguments = {QStringLiteral("--no-realtime"), QStringLiteral("-t"), QStringLiteral("2000"),
                             QStringLiteral("--port-max"), QString::number(PortMax), QStringLiteral("-n"), name,
                             QStringLiteral("-d"), QStringLiteral("dummy"), QStringLiteral("-r"),
                             QString::number(JackServer::Rate), QStringLiteral("-p"), QString::number(period)};
    if (cycles == JackServer::Cycles::Synchronous)
        arguments.insert(1, QStringLiteral("-S"));
    process.start(jackd, arguments);
    return process.waitForStarted(5000);
}

// True once the server accepts a client, false when it ended or timeoutMs passed first.
bool waitUntilReady(const QProcess &process, const QString &name, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    const QByteArray server = name.toUtf8();
    // The probes fail until the server listens: JACK's complaints about them say nothing.
    jack_set_error_function(quietJack);
    const auto tellErrorsAgain = qScopeGuard([] { jack_set_error_function(tellJackError); });
    while (clock.elapsed() < timeoutMs) {
        if (process.state() == QProcess::NotRunning)
            return false;
        jack_status_t status;
        jack_client_t *probe = jack_client_open("probe", jack_options_t(JackNoStartServer | JackServerName), &status,
                                                server.constData());
        if (probe) {
            jack_client_close(probe);
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

// Waits until the server has ended every removal of a client it has begun: a client killed or
// closed just before (a test's instrument killed in its tear-down). The server removes a client
// in the thread that serves every client's requests, and a removal waits for a cycle to take the
// client out of the graph; stopped meanwhile, the server runs no more cycles, and that wait ran
// out only after ten client time-outs (twenty seconds) before the server ended. A client of a
// process of its own (jack_lsp, from JACK's package) is served only after the removals the
// server saw before it; its end says they are over. A process of its own, not a client of this
// one: JACK's client library of a test process may be in the middle of a close of its own.
void waitForClientRemovals(const QString &name)
{
    const QString lister = QStandardPaths::findExecutable(QStringLiteral("jack_lsp"));
    if (lister.isEmpty())
        return;
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("JACK_NO_START_SERVER"), QStringLiteral("1"));
    probe.setProcessEnvironment(environment);
    probe.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    probe.setStandardOutputFile(QProcess::nullDevice());
    probe.setStandardErrorFile(QProcess::nullDevice());
    probe.start(lister, {QStringLiteral("--server"), name});
    // A removal waits for ten client time-outs at most (startJackd); a probe still waiting
    // after three times that is given up, and the stop goes on.
    if (probe.waitForStarted(5000) && !probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished(5000);
    }
}

// Stops the server with SIGTERM, so that it leaves JACK's registry and shared memory, and waits
// for it to end. Only a server that is stuck for a minute is killed; the next test server's
// start reclaims what it leaves behind.
void stopJackd(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Hands back the registry entries of test servers that ended without cleaning up (see
// JackLeftovers), so that they cannot fill JACK's few server slots. A server started with the
// same name takes the entry over; stopped with SIGTERM, it gives it back.
void reclaimLeftovers(const QString &jackd, const QProcessEnvironment &environment)
{
    const QStringList dead = JackLeftovers::deadServers(JackLeftovers::readRegistry(), ::getuid(), NamePrefix,
                                                        JackLeftovers::processExists);
    for (const QString &name : dead) {
        QProcess process;
        if (startJackd(process, jackd, environment, name, JackServer::Period))
            waitUntilReady(process, name, 30000);
        stopJackd(process);
    }
}

} // namespace

bool JackTestLock::isJackTestName(std::string_view name)
{
    std::string_view patterns = CORVANEL_JACK_TESTS;
    while (!patterns.empty()) {
        const size_t end = std::min(patterns.find(':'), patterns.size());
        if (matchesPattern(name, patterns.substr(0, end)))
            return true;
        patterns.remove_prefix(std::min(end + 1, patterns.size()));
    }
    return false;
}

const char *JackTestLock::path()
{
    return "/tmp/corvanel-jack-tests.lock";
}

JackTestLock::JackTestLock()
{
    // ctest runs the tests named so one at a time and others beside them; a JACK test under
    // another name would wait here for the lock in a slot of its own, or hold it while a JACK test
    // does.
    const std::string test = runningTestName();
    if (!test.empty() && !isJackTestName(test))
        ADD_FAILURE() << test << " opens JACK, but its name does not say so: name its suite ...OverJack "
                      << "(the JACK tests' names: " << CORVANEL_JACK_TESTS << " in tests/CMakeLists.txt)";
    m_fd = ::open(path(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

JackTestLock::~JackTestLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

JackServer::JackServer(int period, Cycles cycles)
    : m_name(NamePrefix
             + QStringLiteral("%1-%2")
                   .arg(QCoreApplication::applicationPid())
                   .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))),
      m_period(period), m_cycles(cycles)
{
    m_hadOldServer = qEnvironmentVariableIsSet("JACK_DEFAULT_SERVER");
    m_oldServer = qgetenv("JACK_DEFAULT_SERVER");
    qputenv("JACK_DEFAULT_SERVER", m_name.toUtf8());
    // Clients must never start a server of their own behind our back.
    qputenv("JACK_NO_START_SERVER", "1");
    jack_set_error_function(tellJackError);
    jack_set_info_function(quietJack);

    const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
    if (!jackd.isEmpty()) {
        const QTemporaryDir addOns;
        reclaimLeftovers(jackd, serverEnvironment(addOns));
    }
    start();
}

bool JackServer::start()
{
    stop();
    m_error.clear();
    const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
    if (jackd.isEmpty()) {
        m_error = QStringLiteral("jackd is not installed (scripts/setup.sh installs jackd2)");
        return false;
    }
    // Once the server accepts clients it has loaded its driver: the folder can go with this call.
    const QTemporaryDir addOns;
    const QProcessEnvironment environment = serverEnvironment(addOns);
    if (!startJackd(m_process, jackd, environment, m_name, m_period, m_cycles)) {
        m_error = QStringLiteral("jackd did not start: ") + m_process.errorString();
        return false;
    }
    m_running = waitUntilReady(m_process, m_name, 30000);
    if (!m_running)
        m_error = QStringLiteral("jackd did not accept clients (server %1)").arg(m_name);
    return m_running;
}

void JackServer::stop()
{
    stopJackd(m_process);
    m_running = false;
}

JackServer::~JackServer()
{
    // The test is over: what its last steps began (a client killed, closed) ends before the
    // server does. stop() leaves that out, as a user stops a server in the middle of a test.
    if (m_process.state() != QProcess::NotRunning)
        waitForClientRemovals(m_name);
    stopJackd(m_process);
    if (m_hadOldServer)
        qputenv("JACK_DEFAULT_SERVER", m_oldServer);
    else
        qunsetenv("JACK_DEFAULT_SERVER");
}

bool JackServer::isRunning() const
{
    return m_running;
}

QString JackServer::name() const
{
    return m_name;
}

QString JackServer::error() const
{
    return m_error;
}
