#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// A private JACK server with the dummy driver for the lifetime of the object. Its name is
// unique per process (tests run in parallel processes), and JACK_DEFAULT_SERVER points at it
// meanwhile, so every JACK client this process opens meets only this server.
class JackServer
{
public:
    JackServer();
    ~JackServer();
    JackServer(const JackServer &) = delete;
    JackServer &operator=(const JackServer &) = delete;

    // True once the server accepts clients.
    bool isRunning() const;
    QString name() const;
    // Why the server did not start (empty when it runs).
    QString error() const;

private:
    bool waitUntilReady(int timeoutMs);

    QProcess m_process;
    QString m_name;
    QString m_error;
    QByteArray m_oldServer;
    bool m_hadOldServer = false;
    bool m_running = false;
};
