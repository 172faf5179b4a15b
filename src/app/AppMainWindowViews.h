#pragma once

#include "controls/MainWindowViews.h"

// The main window's banks, genetics and morpher views, as the program has them.
class AppMainWindowViews final : public MainWindowViews
{
public:
    QWidget *makeBanksView(QWidget *area, const TimerService &timers) override;
    // File > Quit while the genetics view holds the focus hides the view first.
    QWidget *makeGeneticsView(QWidget *area) override;
    QWidget *makeMorpherView(QWidget *area) override;
};
