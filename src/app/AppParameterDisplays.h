#pragma once

#include "core/model/ParameterDisplays.h"

#include <QObject>

// The program's displays of a parameter change behind ParameterDisplays::Panels: the main
// window's layer edit panels, the arpeggiator editor and the gated sequencer window, each while
// it is there (nothing shows on one that is not). The start-up installs one, held by the main
// window.
class AppParameterDisplays final : public QObject, public ParameterDisplays::Panels
{
public:
    // Made installed; takes itself away when it goes (the ones before are put back).
    AppParameterDisplays() = default;
    AppParameterDisplays(const AppParameterDisplays &) = delete;
    AppParameterDisplays &operator=(const AppParameterDisplays &) = delete;

    // The layer's edit panel once it is bound to the layer.
    void groupSetValue(Layer layer, qint64 group, qint64 index, qint64 value) override;
    void envelopeSetValue(Layer layer, qint64 group, qint64 stage, qint64 value) override;
    void keyZone(qint64 low, qint64 high) override;
    void sequencerGroupRedraw(Layer layer) override;
    // The open arpeggiator editor.
    void arpEditSetValue(qint64 index, qint64 value) override;
    // The open gated sequencer window.
    std::optional<Layer> gatedWindowLayer() override;
    void gatedPanelSetValue(qint64 panel, qint64 index, qint64 value) override;
    void gatedSetSeqSlider(Layer layer, qint64 track, qint64 step) override;

private:
    ParameterDisplays::PanelsInstallation m_installed{this};
};
