#pragma once

#include "core/model/Ver_2_Module_Switches.h"

#include <QObject>

// The program's followers of the switches behind Ver_2_Module::SwitchHooks: the layer panels'
// layer selector and sequencer buttons, and each layer's clock runner. The start-up installs
// one, held by the main window.
class AppSwitchHooks final : public QObject, public Ver_2_Module::SwitchHooks
{
public:
    // Made installed; takes itself away when it goes (the ones before are put back).
    AppSwitchHooks() = default;
    AppSwitchHooks(const AppSwitchHooks &) = delete;
    AppSwitchHooks &operator=(const AppSwitchHooks &) = delete;

    // These two do nothing while no layer panel is bound to the layer.
    void showCurrentLayer(Layer layer) override;
    void showSequencerButton(Layer layer, qint64 state) override;
    void startRunner(Layer layer) override;
    void stopRunner(Layer layer) override;

private:
    Ver_2_Module::SwitchHooksInstallation m_installed{this};
};
