#include "app/SingleInstance.h"

#include "files/Folders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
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

bool SingleInstance::claim()
{
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // Only a lock whose program is gone is stale, however old it is.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) {
            QLocalSocket socket;
            socket.connectToServer(serverName());
            if (socket.waitForConnected(AnswerMs)) {
                socket.write(RaiseRequest);
                socket.waitForBytesWritten(AnswerMs);
                socket.disconnectFromServer();
            }
            m_lock.reset();
            return false;
        }
        // No lock can be made at all (an unwritable folder): the program runs, as before.
        qWarning("Could not make the lock file %s", qPrintable(lockFilePath()));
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
    return true;
}

void SingleInstance::raiseRequested()
{
    if (m_raise)
        m_raise();
}
