#pragma once

#include "app/MenuBarApp.h"
#include "app/MesQ.h"
#include "app/PopupMenus.h"
#include "app/QuitApp.h"
#include "app/YesNoBox.h"
#include "core/app/Session.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace App {

// The window layer's part of the running session: the menu bar's shared actions, the category
// menu's handlers, what the quit keeps, and the hooks through which tests answer the question
// boxes. It is made with the session's first use of it and goes with the session, so nothing of
// one test's windows reaches the next.
struct WindowSession
{
    // Answer a question box (ZZZZZ::MOKBox) and a Yes/No box in place of a person.
    ZZZZZ::MOKBoxHook questionBoxHook;
    YesNoHook yesNoHook;
    // The handler of each mode of the category menu ("WR", "RN", "BN").
    QHash<QString, Declaration_Module::CategoryHandler> categoryHandlers;
    // The main window whose bounds the quit stores, and what the last save-all did.
    QPointer<QWidget> mainWindow;
    Additions_Module::SaveAllReport lastSaveAll;
    // The actions every default menu bar shares (MenuBarApp::instance), made on first use.
    std::unique_ptr<MenuBarApp> menuBar;
    // A start-up that left the MIDI connection for after the first paint and has not run it.
    bool midiPending = false;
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
