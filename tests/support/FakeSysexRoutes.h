#pragma once

#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "support/InstalledFake.h"

#include <functional>

// SysEx routes for tests, installed while the object lives (InstalledFake): each entry runs the
// function of the same name in lower camel case when one is set, else passes on to the routes
// installed before.
class FakeSysexRoutes final
    : public InstalledFake<ZUZ_MIDI_Module::SysexRoutes, ZUZ_MIDI_Module::SysexRoutesInstallation, UnsetEntries::PassOn>
{
public:
    std::function<void(const QByteArray &)> mainDump;
    std::function<void()> setOnLine;
    std::function<void(const QString &)> showDeviceText;

    void Main_Dump(const QByteArray &message) override { run(mainDump, &SysexRoutes::Main_Dump, message); }
    void SetOnLine() override { run(setOnLine, &SysexRoutes::SetOnLine); }
    void ShowDeviceText(const QString &text) override { run(showDeviceText, &SysexRoutes::ShowDeviceText, text); }
};
