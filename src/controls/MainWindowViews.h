#pragma once

class QWidget;
class TimerService;

// The views of the main window that other windows' code builds: the banks view, the genetics
// view and the morpher view. The shell gives the main window one set when it makes it; each
// maker returns the view as a child of the window's content area (area), which the main window
// then places, hides and switches to. A main window made without them holds a placeholder panel
// in each view's place.
class MainWindowViews
{
public:
    virtual ~MainWindowViews() = default;

    // The banks view, its timers from timers.
    virtual QWidget *makeBanksView(QWidget *area, const TimerService &timers) = 0;
    // "Program Genetics".
    virtual QWidget *makeGeneticsView(QWidget *area) = 0;
    // The morpher.
    virtual QWidget *makeMorpherView(QWidget *area) = 0;
};
