#include "app/SingleInstance.h"

#include "core/app/StaleLock.h"
#include "core/files/Folders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {

// How long a second start waits for the first to take its request.
constexpr int AnswerMs = 2000;
const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");

} // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::lockFilePath()
{
    return app_App_Path() + QStringLiteral("corvanel.lock");
}

QString SingleInstance::serverName()
{
    // Per user and data folder; short, as socket paths are.
    const QByteArray folder = QDir(app_App_Path()).absolutePath().toUtf8();
    return QStringLiteral("corvanel-")
           + QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16));
}

QString SingleInstance::alreadyRunningText()
{
    return QStringLiteral("%1 is already running. Its window has been brought to the front.")
        .arg(QCoreApplication::applicationName());
}

QString SingleInstance::noLockText()
{
    return QStringLiteral("%1 cannot start: its lock file \"%2\" could not be made, so it cannot tell whether another "
                          "copy is running. Check that the folder \"%3\" can be written to and that the disk is not "
                          "full.")
        .arg(QCoreApplication::applicationName(), QDir::toNativeSeparators(lockFilePath()),
             QDir::toNativeSeparators(app_App_Path()));
}

SingleInstance::Claim SingleInstance::claim()
{
    // Without a data folder the lock would land in the working folder.
    if (app_App_Path().isEmpty()) {
        qWarning("There is no data folder for the lock file");
        return Claim::NoLock;
    }
    // Only the lock of a running copy stays; QLockFile then never meets a thing that blocks it,
    // reads it without end or is never stale.
    const StaleLock::Outcome found = StaleLock::clear(
        lockFilePath(), QFileInfo(QCoreApplication::applicationFilePath()).fileName(), QCoreApplication::applicationPid());
    if (found == StaleLock::Outcome::Stuck) {
        qWarning("The lock file %s is in the way and cannot be moved", qPrintable(lockFilePath()));
        return Claim::NoLock;
    }
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // Only a lock whose program is gone is stale, however old it is.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        const QLockFile::LockError error = m_lock->error();
        m_lock.reset();
        if (error != QLockFile::LockFailedError) {
            qWarning("Could not make the lock file %s", qPrintable(lockFilePath()));
            return Claim::NoLock;
        }
        QLocalSocket socket;
        socket.connectToServer(serverName());
        if (socket.waitForConnected(AnswerMs)) {
            socket.write(RaiseRequest);
            socket.waitForBytesWritten(AnswerMs);
            socket.disconnectFromServer();
        }
        return Claim::Running;
    }

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket of that name is left over from a program that died.
    QLocalServer::removeServer(serverName());
    if (!m_server->listen(serverName()))
        qWarning("Could not listen for later starts: %s", qPrintable(m_server->errorString()));
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            const auto read = [this, socket] {
                // Whatever a peer sends, only the one short request does anything.
                if (socket->bytesAvailable() > RaiseRequest.size() * 4) {
                    socket->abort();
                    return;
                }
                if (socket->canReadLine() && socket->readLine() == RaiseRequest)
                    raiseRequested();
            };
            connect(socket, &QLocalSocket::readyRead, this, read);
            if (socket->bytesAvailable() > 0)
                read();
        }
    });
    return Claim::Held;
}

void SingleInstance::release()
{
    if (m_server)
        m_server->close();
    m_lock.reset();
}

void SingleInstance::raiseRequested()
{
    if (m_raise)
        m_raise();
}
