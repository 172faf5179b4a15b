#pragma once

#include "core/app/Installed.h"

#include <QString>

// How code without windows tells the user something: the application installs a presenter that
// shows a message box; tests install one that records the texts. Without a presenter the text
// goes to the warning log.
namespace UserMessage {

// Shows the text through the installed presenter, or writes it to the warning log when none is.
void show(const QString &text);

// What shows the texts to the user: the application's message box, or a stand-in of a test or
// of the quit (which logs or collects them).
class Presenter
{
public:
    virtual ~Presenter() = default;

    virtual void show(const QString &text) = 0;

    // The installed presenter, the running session's (session().userMessage), or nullptr.
    static Presenter *installed();
    // Installs a presenter (nullptr: none) and returns the one installed before.
    static Presenter *install(Presenter *presenter);
};

// A presenter installed for as long as it lives (the one before is put back after).
using PresenterInstallation = Installed<Presenter, &Presenter::install, &Presenter::installed>;

} // namespace UserMessage
