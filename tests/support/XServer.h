#pragma once

#include "DisplayServer.h"

#include <QString>

// A private X server (Xvfb) for the lifetime of the object, on a display number the server
// chooses itself among the free ones (-displayfd), so test processes never meet each other's.
// The real program runs on it with the xcb platform (setEnvironment of ProgramProcess:
// QT_QPA_PLATFORM=xcb, DISPLAY=display(): environment()). The server can be ended under a
// running program, as a crashed X server or a logout without a session manager ends it.
class XServer final : public DisplayServer
{
public:
    // Where the server program lies; empty when Xvfb is not installed.
    static QString serverProgram();

    // Starts the server and waits until it takes connections; false (with the reason in
    // *error) when it did not.
    bool start(QString *error = nullptr) override;
    // ":N" once started.
    QString display() const { return m_display; }
    QProcessEnvironment environment() const override;

private:
    QString m_display;
};
