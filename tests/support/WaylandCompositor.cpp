/*
 * Runs a headless weston compositor as a child process for tests, with its own runtime folder.
 * serverProgram checks that Qt's Wayland platform plugin and weston are both present. start
 * launches weston with that folder as XDG_RUNTIME_DIR and waits until its socket appears.
 * environment then gives what a client process needs to reach that socket, and its values name a
 * running server only after start has succeeded.
 */
#include "WaylandCompositor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTest>

namespace {

// The socket in the compositor's own runtime folder.
constexpr char CompositorSocket[] = "wayland-corvanel-test";

} // namespace

QString WaylandCompositor::serverProgram()
{
    // Without Qt's Wayland platform plugin a client could not connect, so weston alone is not
    // enough.
    const QString platform = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqwayland-generic.so");
    if (!QFileInfo::exists(platform))
        return QString();
    // Empty when weston is not on the PATH; start treats empty as not installed.
    return QStandardPaths::findExecutable(QStringLiteral("weston"));
}

bool WaylandCompositor::start(QString *error)
{
    const QString program = serverProgram();
    if (program.isEmpty())
        return startFailed(error, QStringLiteral("weston or Qt's Wayland platform is not installed"));
    // The folder is made accessible to its owner only.
    if (!m_runtime.isValid() || !QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return startFailed(error, QStringLiteral("no runtime folder"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // The display variables are removed, so the server sees no other display from the test's
    // environment.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    m_server.setProcessEnvironment(env);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // All of weston's output goes to this log, which is read back when no socket appears.
    m_server.setStandardOutputFile(m_runtime.filePath(QStringLiteral("weston.log")));
    m_server.start(program, {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + QLatin1String(CompositorSocket),
                             QStringLiteral("--idle-time=0")});
    if (!m_server.waitForStarted(StartPatienceMs))
        return startFailed(error, QStringLiteral("weston did not start"));
    const QString socket = m_runtime.filePath(QLatin1String(CompositorSocket));
    // The wait also ends when weston exits, so a crash does not use up the patience; the second
    // check tells a socket from an exit.
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(socket) || m_server.state() == QProcess::NotRunning; }, StartPatienceMs)
        || !QFileInfo::exists(socket)) {
        QFile log(m_runtime.filePath(QStringLiteral("weston.log")));
        return startFailed(error, QStringLiteral("weston made no socket: ")
                    + QString::fromLocal8Bit(log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray()));
    }
    return true;
}

QProcessEnvironment WaylandCompositor::environment() const
{
    // Holds only these three entries, not the rest of the system environment.
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QLatin1String(CompositorSocket));
    return env;
}
