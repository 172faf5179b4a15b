#pragma once

#include "core/app/Installed.h"

class QString;
class QWidget;
class TimerService;

// The views of the main window that other windows' code builds: the banks view, the genetics
// view and the morpher view. The shell gives the main window one set when it makes it; each
// maker returns the view as a child of the window's content area (area), which the main window
// then places, hides and switches to. A main window made without them holds a placeholder panel
// in each view's place.
//
// The start-up also installs its set (install), through which other windows reach the views the
// main window holds.
class MainWindowViews
{
public:
    virtual ~MainWindowViews() = default;

    // The installed set, the running session's (session().mainWindowViews); nullptr while none is
    // (or no session is).
    static MainWindowViews *installed();
    // Installs a set (nullptr: none) and returns the one installed before.
    static MainWindowViews *install(MainWindowViews *views);

    // The banks view, its timers from timers.
    virtual QWidget *makeBanksView(QWidget *area, const TimerService &timers) = 0;
    // "Program Genetics".
    virtual QWidget *makeGeneticsView(QWidget *area) = 0;
    // The morpher.
    virtual QWidget *makeMorpherView(QWidget *area) = 0;

    // The main window's banks view shows the slot (bank 0-7, program 0-127) as the one selected
    // row of its eight lists; nothing while the main window has no banks view.
    virtual void showSelectedProgram(int bank, int program) = 0;
    // True when the main window has built the view of that name ("SndMut", "Morpher", "PRBK",
    // "GlbC"), not a placeholder; false while there is no main window.
    virtual bool isViewBuilt(const QString &name) const = 0;
};

// A set installed for as long as it lives (the one installed before is put back after).
using MainWindowViewsInstallation =
    Installed<MainWindowViews, &MainWindowViews::install, &MainWindowViews::installed>;
