#pragma once

#include "core/model/ParameterDisplays.h"

#include <functional>

// Parameter displays for tests, installed for as long as the object lives (the ones before are
// put back after): each entry runs the function named after it with "on" in front
// (onGroupSetValue for groupSetValue) when one is set, else passes on to the displays installed
// before (nothing, or no gated window, when there were none).
class FakeParameterDisplays final : public ParameterDisplays::Panels
{
public:
    FakeParameterDisplays() = default;
    FakeParameterDisplays(const FakeParameterDisplays &) = delete;
    FakeParameterDisplays &operator=(const FakeParameterDisplays &) = delete;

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
    void sequencerGroupRedraw(Layer layer) override { run(onSequencerGroupRedraw, &Panels::sequencerGroupRedraw, layer); }
    void arpEditSetValue(qint64 index, qint64 value) override { run(onArpEditSetValue, &Panels::arpEditSetValue, index, value); }
    std::optional<Layer> gatedWindowLayer() override
    {
        if (onGatedWindowLayer)
            return onGatedWindowLayer();
        Panels *before = m_installed.before();
        return before ? before->gatedWindowLayer() : std::nullopt;
    }
    void gatedPanelSetValue(qint64 panel, qint64 index, qint64 value) override
    {
        run(onGatedPanelSetValue, &Panels::gatedPanelSetValue, panel, index, value);
    }
    void gatedSetSeqSlider(Layer layer, qint64 track, qint64 step) override
    {
        run(onGatedSetSeqSlider, &Panels::gatedSetSeqSlider, layer, track, step);
    }

private:
    template <typename F, typename Entry, typename... Args>
    void run(const F &work, Entry entry, const Args &...args)
    {
        if (work)
            work(args...);
        else if (Panels *before = m_installed.before())
            (before->*entry)(args...);
    }

    ParameterDisplays::PanelsInstallation m_installed{this};
};
