/*
 * Owns the server process for the object's lifetime. The destructor asks it to terminate and kills
 * it if it has not gone within EndPatienceMs. end sends a chosen signal and waits. startFailed
 * records the reason and kills a half-started server for subclasses' start.
 */
#include "DisplayServer.h"

#include <csignal>

DisplayServer::~DisplayServer()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(EndPatienceMs)) {
            m_server.kill();
            m_server.waitForFinished(EndPatienceMs);
        }
    }
}

qint64 DisplayServer::pid() const
{
    return m_server.processId();
}

bool DisplayServer::isRunning() const
{
    return m_server.state() == QProcess::Running;
}

bool DisplayServer::end(int signal)
{
    if (m_server.state() == QProcess::NotRunning)
        return true;
    ::kill(pid_t(m_server.processId()), signal);
    return m_server.waitForFinished(EndPatienceMs);
}

bool DisplayServer::startFailed(QString *error, const QString &why)
{
    if (error)
        *error = why;
    if (m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        m_server.waitForFinished(EndPatienceMs);
    }
    return false;
}
