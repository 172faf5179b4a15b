#pragma once

#include "app/QuitApp.h"
#include "core/app/Additions_Module.h"
#include "core/app/Session.h"

#include <QObject>

// The program's quit behind the main window's close request: the question, then the save-all
// (App::Event_CancelClose). The start-up installs one, held by the main window.
class AppQuit final : public QObject, public Additions_Module::Quit
{
public:
    // Made installed; takes itself away when it goes.
    AppQuit() { Additions_Module::installQuit(this); }
    ~AppQuit() override
    {
        if (hasSession() && session().quitting.quit == this)
            Additions_Module::installQuit(nullptr);
    }
    AppQuit(const AppQuit &) = delete;
    AppQuit &operator=(const AppQuit &) = delete;

    bool cancelClose() override { return App::Event_CancelClose(); }
};
