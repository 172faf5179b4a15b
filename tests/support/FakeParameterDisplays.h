#pragma once

#include "core/model/ParameterDisplays.h"
#include "support/InstalledFake.h"

#include <functional>

// Parameter displays for tests, installed while the object lives (InstalledFake): each entry
// runs the function named after it with "on" in front (onGroupSetValue for groupSetValue) when
// one is set, else passes on to the displays installed before (no gated window when there were
// none).
class FakeParameterDisplays final
    : public InstalledFake<ParameterDisplays::Panels, ParameterDisplays::PanelsInstallation, UnsetEntries::PassOn>
{
public:
    std::function<void(Layer, qint64, qint64, qint64)> onGroupSetValue;
    std::function<void(Layer, qint64, qint64, qint64)> onEnvelopeSetValue;
    std::function<void(qint64, qint64)> onKeyZone;
    std::function<void(Layer)> onSequencerGroupRedraw;
    std::function<void(qint64, qint64)> onArpEditSetValue;
    std::function<std::optional<Layer>()> onGatedWindowLayer;
    std::function<void(qint64, qint64, qint64)> onGatedPanelSetValue;
    std::function<void(Layer, qint64, qint64)> onGatedSetSeqSlider;

    void groupSetValue(Layer layer, qint64 group, qint64 index, qint64 value) override
    {
        run(onGroupSetValue, &Panels::groupSetValue, layer, group, index, value);
    }
    void envelopeSetValue(Layer layer, qint64 group, qint64 stage, qint64 value) override
    {
        run(onEnvelopeSetValue, &Panels::envelopeSetValue, layer, group, stage, value);
    }
    void keyZone(qint64 low, qint64 high) override { run(onKeyZone, &Panels::keyZone, low, high); }
    void sequencerGroupRedraw(Layer layer) override
    {
        run(onSequencerGroupRedraw, &Panels::sequencerGroupRedraw, layer);
    }
    void arpEditSetValue(qint64 index, qint64 value) override
    {
        run(onArpEditSetValue, &Panels::arpEditSetValue, index, value);
    }
    std::optional<Layer> gatedWindowLayer() override { return run(onGatedWindowLayer, &Panels::gatedWindowLayer); }
    void gatedPanelSetValue(qint64 panel, qint64 index, qint64 value) override
    {
        run(onGatedPanelSetValue, &Panels::gatedPanelSetValue, panel, index, value);
    }
    void gatedSetSeqSlider(Layer layer, qint64 track, qint64 step) override
    {
        run(onGatedSetSeqSlider, &Panels::gatedSetSeqSlider, layer, track, step);
    }
};
