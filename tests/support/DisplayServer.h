#pragma once

#include <QProcessEnvironment>
#include <QString>

// A display server of the tests' own that the real program runs on (an X server or a Wayland
// compositor), and that a test can end under it.
class DisplayServer
{
public:
    // A loaded machine with a sanitized build may take seconds to start a server; an end takes
    // a moment.
    static constexpr int StartPatienceMs = 20000;
    static constexpr int EndPatienceMs = 5000;

    virtual ~DisplayServer() = default;

    // Starts the server and waits until it takes clients; false (with the reason in *error) when
    // it did not.
    virtual bool start(QString *error = nullptr) = 0;
    // What the program runs with to use it (Qt's platform and where the server is).
    virtual QProcessEnvironment environment() const = 0;
    virtual qint64 pid() const = 0;
    // Ends the server with the signal and waits until it has gone; false when it had not gone
    // within a few seconds.
    virtual bool end(int signal) = 0;
};
