#pragma once

#include "controls/MainWindowViews.h"

#include <QObject>

// The main window's banks, genetics and morpher views, as the program has them. The start-up
// makes one, which the main window holds.
class AppMainWindowViews final : public QObject, public MainWindowViews
{
public:
    // Made installed; takes itself away when it goes (the one before is put back).
    AppMainWindowViews() = default;
    AppMainWindowViews(const AppMainWindowViews &) = delete;
    AppMainWindowViews &operator=(const AppMainWindowViews &) = delete;

    QWidget *makeBanksView(QWidget *area, const TimerService &timers) override;
    // File > Quit while the genetics view holds the focus hides the view first.
    QWidget *makeGeneticsView(QWidget *area) override;
    QWidget *makeMorpherView(QWidget *area) override;

    // The banks view of the main window that exists, when it has the program's banks view.
    void showSelectedProgram(int bank, int program) override;
    // The main window that exists.
    bool isViewBuilt(const QString &name) const override;

private:
    MainWindowViewsInstallation m_installed{this};
};
