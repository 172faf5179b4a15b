#include "JackServer.h"

#include <jack/jack.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

std::atomic<int> g_serial{0};

void quietJack(const char *) {}

} // namespace

JackTestLock::JackTestLock()
{
    const QByteArray path = QDir::temp().filePath(QStringLiteral("corvanel-jack-tests.lock")).toLocal8Bit();
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

JackTestLock::~JackTestLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

JackServer::JackServer()
    : m_name(QStringLiteral("corvanel-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++g_serial))
{
    m_hadOldServer = qEnvironmentVariableIsSet("JACK_DEFAULT_SERVER");
    m_oldServer = qgetenv("JACK_DEFAULT_SERVER");
    qputenv("JACK_DEFAULT_SERVER", m_name.toUtf8());
    // Clients must never start a server of their own behind our back.
    qputenv("JACK_NO_START_SERVER", "1");
    jack_set_error_function(quietJack);
    jack_set_info_function(quietJack);

    const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
    if (jackd.isEmpty()) {
        m_error = QStringLiteral("jackd is not installed (scripts/setup.sh installs jackd2)");
        return;
    }
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Its chatter is not read: a full pipe would stall the server.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    // Synchronous mode: each cycle waits for every client, so a client that is late under load
    // still reads the MIDI of that cycle instead of losing it. The server waits for a cycle at
    // most ten times the client time-out; a client that never finishes its cycle (its process
    // killed, or an active client that JACK never runs) holds every other client, and every
    // activation and close, that long. Two seconds (twenty per stalled cycle) are far more
    // than a cycle takes on a loaded machine; JACK 2 throws no client out for being late.
    m_process.start(jackd, {QStringLiteral("--no-realtime"), QStringLiteral("-S"), QStringLiteral("-t"), QStringLiteral("2000"),
                            QStringLiteral("-n"), m_name, QStringLiteral("-d"),
                            QStringLiteral("dummy"), QStringLiteral("-r"), QString::number(Rate),
                            QStringLiteral("-p"), QString::number(Period)});
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("jackd did not start: ") + m_process.errorString();
        return;
    }
    m_running = waitUntilReady(30000);
    if (!m_running)
        m_error = QStringLiteral("jackd did not accept clients (server %1)").arg(m_name);
}

JackServer::~JackServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    if (m_hadOldServer)
        qputenv("JACK_DEFAULT_SERVER", m_oldServer);
    else
        qunsetenv("JACK_DEFAULT_SERVER");
}

bool JackServer::waitUntilReady(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    const QByteArray server = m_name.toUtf8();
    while (clock.elapsed() < timeoutMs) {
        if (m_process.state() == QProcess::NotRunning)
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
