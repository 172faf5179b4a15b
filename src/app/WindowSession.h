#pragma once

#include "app/QuitApp.h"
#include "app/SingleInstance.h"
#include "core/app/Session.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace App {

// The window layer's part of the running session: what the quit keeps. It is made with the
// session's first use of it and goes with the session, so nothing of one test's windows
// reaches the next.
struct WindowSession
{
    // The main window whose bounds the quit stores, and what the last save-all did.
    QPointer<QWidget> mainWindow;
    Additions_Module::SaveAllReport lastSaveAll;
    // A start-up that left the MIDI connection for after the first paint and has not run it.
    bool midiPending = false;
    // The start-up could not finish (its last step failed): the run ends without saving.
    bool startUpFailed = false;
    // The lock this copy holds, which a termination signal's quick exit lets go of itself (a
    // normal quit lets go of it as the run ends).
    QPointer<SingleInstance> instance;
};

// The running session's (session().windowSession), made on first use. The core holds it
// without knowing its type; only this function makes it.
inline WindowSession &windowSession()
{
    std::shared_ptr<void> &held = session().windowSession;
    if (!held)
        held = std::make_shared<WindowSession>();
    return *static_cast<WindowSession *>(held.get());
}

} // namespace App
