#pragma once

#include "core/midi/ZUZ_MIDI_Module_Router.h"

#include <QObject>

// The windows the SysEx router hands global dumps and identity replies to: the global panel and
// the MIDI setup window. The start-up installs one, held by the main window.
class AppSysexRoutes final : public QObject, public ZUZ_MIDI_Module::SysexRoutes
{
public:
    // Made installed; takes itself away when it goes (the ones before are put back).
    AppSysexRoutes() = default;
    AppSysexRoutes(const AppSysexRoutes &) = delete;
    AppSysexRoutes &operator=(const AppSysexRoutes &) = delete;

    // The global panel's values (Global_Module::Main_Dump).
    void Main_Dump(const QByteArray &message) override;
    // The MIDI setup window's status line, while that window exists.
    void SetOnLine() override;
    // The MIDI setup window's status label (the window is made when there is none).
    void ShowDeviceText(const QString &text) override;

private:
    ZUZ_MIDI_Module::SysexRoutesInstallation m_installed{this};
};
