#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// A display server of the tests' own that the real program runs on (an X server or a Wayland
// compositor), and that a test can end under it. It runs for the lifetime of the object.
class DisplayServer
{
public:
    // A loaded machine with a sanitized build may take seconds to start a server; an end takes
    // a moment.
    static constexpr int StartPatienceMs = 20000;
    static constexpr int EndPatienceMs = 5000;

    DisplayServer() = default;
    virtual ~DisplayServer();
    DisplayServer(const DisplayServer &) = delete;
    DisplayServer &operator=(const DisplayServer &) = delete;

    // Starts the server and waits until it takes clients; false (with the reason in *error) when
    // it did not.
    virtual bool start(QString *error = nullptr) = 0;
    // What the program runs with to use it (Qt's platform and where the server is).
    virtual QProcessEnvironment environment() const = 0;
    qint64 pid() const;
    bool isRunning() const;
    // Ends the server with the signal and waits until it has gone; false when it had not gone
    // within a few seconds.
    bool end(int signal);

protected:
    // A start that failed: the reason goes to *error, and a server that runs is killed.
    bool startFailed(QString *error, const QString &why);

    QProcess m_server;
};
