#pragma once

#include "core/midi/ZUZ_MIDI_Module_Router.h"

#include <functional>

// SysEx routes for tests, installed for as long as the object lives (the ones before are put back
// after): each entry runs the function of the same name in lower camel case when one is set, else
// passes on to the routes installed before (nothing when there were none).
class FakeSysexRoutes final : public ZUZ_MIDI_Module::SysexRoutes
{
public:
    FakeSysexRoutes() = default;
    FakeSysexRoutes(const FakeSysexRoutes &) = delete;
    FakeSysexRoutes &operator=(const FakeSysexRoutes &) = delete;

    std::function<void(const QByteArray &)> mainDump;
    std::function<void()> setOnLine;
    std::function<void(const QString &)> showDeviceText;

    void Main_Dump(const QByteArray &message) override { run(mainDump, &SysexRoutes::Main_Dump, message); }
    void SetOnLine() override { run(setOnLine, &SysexRoutes::SetOnLine); }
    void ShowDeviceText(const QString &text) override { run(showDeviceText, &SysexRoutes::ShowDeviceText, text); }

    // The routes installed before these.
    SysexRoutes *before() const { return m_installed.before(); }

private:
    template <typename F, typename Entry, typename... Args>
    void run(const F &work, Entry entry, const Args &...args)
    {
        if (work)
            work(args...);
        else if (SysexRoutes *before = m_installed.before())
            (before->*entry)(args...);
    }

    ZUZ_MIDI_Module::SysexRoutesInstallation m_installed{this};
};
