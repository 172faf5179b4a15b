#pragma once

#include "core/app/Additions_Module.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

// Quitting: one confirmation, then the instrument's sequencers are stopped, MIDI is shut down
// and everything is saved. Whichever close request comes first (the main window's or the
// application's) asks and saves; every later one passes.
namespace Additions_Module {

// What the last save-all did: the steps in the order they ran, the ones that failed, and every
// text for the user (a failed step that said nothing itself gets "Could not save <name>.", the
// name being the file's whole path in quotes when the step names its folder).
struct SaveAllReport
{
    QStringList ran;
    QStringList failed;
    QStringList messages;
};

// What a save-all is for: the program's end, or a save after which it goes on running (a
// session manager's "save yourself", which may yet be cancelled).
enum class SaveKind { Quit, KeepRunning };

// The save-all steps in their order: sequencers off, the MIDI settings file "qlbzuzv2.ini", the
// user and factory banks, the library, the snapshots when they changed, the window bounds,
// "ver2pro.ini", "ver2rf.ini", the phantom banks, then the MIDI client's close, which never
// holds the quit for more than a moment. The steps the windows added (addSaveStep) run after
// the library and before the settings files. A save that keeps the program running leaves the
// instrument's sequencers and the MIDI client as they are.
std::vector<SaveStep> saveSteps(SaveKind kind = SaveKind::Quit);

// Runs every step, even after one failed, and collects what went wrong instead of showing it.
SaveAllReport SaveAll(SaveKind kind = SaveKind::Quit);
const SaveAllReport &lastSaveAll();

// The close request of the application and of the main window. True keeps the application
// (and the window) open; false lets the close or quit go on. When something could not be
// saved the user is told what and may still cancel the quit.
bool QuitApp();

// The quit's box for a save that failed: what could not be saved, and "Quit anyway?". True on
// OK (go on with the end), false on Cancel.
bool quitAnyway(const SaveAllReport &report);

// The box for a save at a session manager's "save yourself" that failed: what could not be
// saved, and "Go on without what could not be saved? Cancel stops a logout.", which fits a
// checkpoint, after which the program runs on, as well as a logout. True on OK (the session goes
// on, knowing what was not saved), false on Cancel.
bool goOnAnyway(const SaveAllReport &report);

// The save-all without asking, for a session that is ending (termination signal). Does
// nothing when the state was saved already. Failures go to the warning log.
void QuitWithoutAsking();

// The main window whose bounds are stored at quit; nullptr when there is none.
void setMainWindow(QWidget *window);

} // namespace Additions_Module

namespace App {

// The application's close request: the result of Additions_Module::QuitApp, false when that
// call fails.
bool Event_CancelClose();

} // namespace App
