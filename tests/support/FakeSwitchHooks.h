#pragma once

#include "core/model/Ver_2_Module_Switches.h"

#include <functional>

// Switch hooks for tests, installed for as long as the object lives (the ones before are put
// back after): each entry runs its on... function (onStartRunner for startRunner) when one is
// set, else passes on to the hooks installed before (nothing when there were none).
class FakeSwitchHooks final : public Ver_2_Module::SwitchHooks
{
public:
    FakeSwitchHooks() = default;
    FakeSwitchHooks(const FakeSwitchHooks &) = delete;
    FakeSwitchHooks &operator=(const FakeSwitchHooks &) = delete;

    std::function<void(Layer)> onShowCurrentLayer;
    std::function<void(Layer, qint64)> onShowSequencerButton;
    std::function<void(Layer)> onStartRunner;
    std::function<void(Layer)> onStopRunner;

    void showCurrentLayer(Layer layer) override { run(onShowCurrentLayer, &SwitchHooks::showCurrentLayer, layer); }
    void showSequencerButton(Layer layer, qint64 state) override
    {
        run(onShowSequencerButton, &SwitchHooks::showSequencerButton, layer, state);
    }
    void startRunner(Layer layer) override { run(onStartRunner, &SwitchHooks::startRunner, layer); }
    void stopRunner(Layer layer) override { run(onStopRunner, &SwitchHooks::stopRunner, layer); }

    // The hooks installed before these.
    SwitchHooks *before() const { return m_installed.before(); }

private:
    template <typename F, typename Entry, typename... Args>
    void run(const F &work, Entry entry, const Args &...args)
    {
        if (work)
            work(args...);
        else if (SwitchHooks *before = m_installed.before())
            (before->*entry)(args...);
    }

    Ver_2_Module::SwitchHooksInstallation m_installed{this};
};
