#pragma once

#include "core/model/Ver_2_Module_Switches.h"
#include "support/InstalledFake.h"

#include <functional>

// Switch hooks for tests, installed while the object lives (InstalledFake): each entry runs its
// on... function (onStartRunner for startRunner) when one is set, else passes on to the hooks
// installed before.
class FakeSwitchHooks final
    : public InstalledFake<Ver_2_Module::SwitchHooks, Ver_2_Module::SwitchHooksInstallation, UnsetEntries::PassOn>
{
public:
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
};
