#pragma once

#include "core/model/ProgramDisplayViews.h"

#include <QObject>

// The program's sequencer and template windows behind ProgramDisplayViews::Windows: each entry
// reloads its window from the edit buffer while that window exists, and does nothing while it
// does not. The start-up installs one, held by the main window.
class AppProgramDisplayWindows final : public QObject, public ProgramDisplayViews::Windows
{
public:
    // Made installed; takes itself away when it goes (the ones before are put back).
    AppProgramDisplayWindows() = default;
    AppProgramDisplayWindows(const AppProgramDisplayWindows &) = delete;
    AppProgramDisplayWindows &operator=(const AppProgramDisplayWindows &) = delete;

    void gatedSequencer() override;
    void polySequencer() override;
    void templatePoly() override;
    void templateGated() override;
    void templateArp() override;
    void templateFilter() override;
    void templateFX() override;
    void templateLayer() override;

private:
    ProgramDisplayViews::WindowsInstallation m_installed{this};
};
