#pragma once

#include "controls/MenuBarApp.h"
#include "controls/MesQ.h"
#include "controls/PopupMenus.h"
#include "controls/YesNoBox.h"

#include <QHash>
#include <QString>

#include <memory>

// The shared controls' part of the running session: the actions every default menu bar shares,
// the category menu's handlers and names, and the hooks through which tests answer the question
// boxes. It is made with the session's first use of it and goes with the session, so nothing of
// one test's boxes and menus reaches the next.
struct SharedControls
{
    // Answer a question box (ZZZZZ::MOKBox) and a Yes/No box in place of a person.
    ZZZZZ::MOKBoxHook questionBoxHook;
    App::YesNoHook yesNoHook;
    // The actions every default menu bar shares (MenuBarApp::instance), made on first use.
    std::unique_ptr<MenuBarApp> menuBar;
    // The handler of each mode of the category menu ("WR", "RN", "BN").
    QHash<QString, Declaration_Module::CategoryHandler> categoryHandlers;
    // Where the category menu takes its names (Declaration_Module::installCategoryNames).
    const Declaration_Module::CategoryNames *categoryNames = nullptr;
};

// The running session's (session().sharedControls), made on first use.
SharedControls &sharedControls();
