#include "WaylandCompositor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

namespace {

// The socket in the compositor's own runtime folder.
constexpr char CompositorSocket[] = "wayland-corvanel-test";

} // namespace

QString WaylandCompositor::serverProgram()
{
    const QString platform = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqwayland-generic.so");
    if (!QFileInfo::exists(platform))
        return QString();
    return QStandardPaths::findExecutable(QStringLiteral("weston"));
}

WaylandCompositor::WaylandCompositor() = default;

WaylandCompositor::~WaylandCompositor()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(EndPatienceMs)) {
            m_server.kill();
            m_server.waitForFinished(EndPatienceMs);
        }
    }
}

bool WaylandCompositor::start(QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished(EndPatienceMs);
        }
        return false;
    };
    const QString program = serverProgram();
    if (program.isEmpty())
        return fail(QStringLiteral("weston or Qt's Wayland platform is not installed"));
    if (!m_runtime.isValid() || !QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return fail(QStringLiteral("no runtime folder"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    m_server.setProcessEnvironment(env);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.setStandardOutputFile(m_runtime.filePath(QStringLiteral("weston.log")));
    m_server.start(program, {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + QLatin1String(CompositorSocket),
                             QStringLiteral("--idle-time=0")});
    if (!m_server.waitForStarted(StartPatienceMs))
        return fail(QStringLiteral("weston did not start"));
    const QString socket = m_runtime.filePath(QLatin1String(CompositorSocket));
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(socket) || m_server.state() == QProcess::NotRunning; }, StartPatienceMs)
        || !QFileInfo::exists(socket)) {
        QFile log(m_runtime.filePath(QStringLiteral("weston.log")));
        return fail(QStringLiteral("weston made no socket: ")
                    + QString::fromLocal8Bit(log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray()));
    }
    return true;
}

QProcessEnvironment WaylandCompositor::environment() const
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QLatin1String(CompositorSocket));
    return env;
}

qint64 WaylandCompositor::pid() const
{
    return m_server.processId();
}

bool WaylandCompositor::end(int signal)
{
    if (m_server.state() == QProcess::NotRunning)
        return true;
    ::kill(pid_t(m_server.processId()), signal);
    return m_server.waitForFinished(EndPatienceMs);
}
