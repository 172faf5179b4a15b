#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace Additions_Module {

// A name fit to be offered as a file name: each of / \ | . , : ; becomes a blank, every
// other byte passes unchanged, and white space is trimmed from both ends.
QString checkFileName(const QString &text);

// One step of the save-all, named for what it writes. A step returns false when it failed.
// A step that writes a file can tell the folder it goes to (ending in "/"), so that a failure
// tells the user where the file is; the other steps leave it unset.
struct SaveStep
{
    QString name;
    std::function<bool()> run;
    std::function<QString()> folder;
};

// A step of a window made during the run (a tool window's settings file), run after the
// library and before the settings files. A window adds its step when it is made; a step named
// as one added before is not added again, so a window made anew keeps its one step. The steps
// are the running session's: a window made in an earlier session adds nothing to a later one.
void addSaveStep(SaveStep step);
// The steps the windows added, in the order they were added.
const std::vector<SaveStep> &addedSaveSteps();

// The program's quit as the main window reaches it: the shell asks the user and saves
// everything. The start-up installs it.
class Quit
{
public:
    virtual ~Quit() = default;
    // The main window's close request. True keeps the program (and the window) open; false lets
    // the close go on.
    virtual bool cancelClose() = 0;
};

struct Quitting
{
    // Set once the user has confirmed quitting (or a termination signal arrived): from then on
    // a close or quit request passes without asking and without saving again.
    bool QUITED = false;
    // The installed quit; nullptr while none is.
    Quit *quit = nullptr;
    // The steps the windows made in this run added (addSaveStep).
    std::vector<SaveStep> addedSteps;
};
// The running session's (session().quitting).
bool &QUITED();

// Installs the quit (nullptr: none) and returns the one installed before.
Quit *installQuit(Quit *quit);
// What the installed quit answers to the main window's close request; false (the close goes on)
// while none is installed.
bool cancelClose();

} // namespace Additions_Module
