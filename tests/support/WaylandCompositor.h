#pragma once

#include "DisplayServer.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A private Wayland compositor (weston, headless) for the lifetime of the object, its socket in
// a runtime folder of its own. The real program runs on it with Qt's Wayland platform (the
// settings of environment(), for ProgramProcess::setEnvironment). The compositor can be ended
// under a running program, as a compositor that crashes or a session that ends ends it.
class WaylandCompositor final : public DisplayServer
{
public:
    // Where the compositor lies; empty when weston or Qt's Wayland platform is not installed.
    static QString serverProgram();

    // Starts the compositor and waits until its socket is there; false (with the reason in
    // *error) when it did not come.
    bool start(QString *error = nullptr) override;
    QProcessEnvironment environment() const override;

private:
    QTemporaryDir m_runtime;
};
