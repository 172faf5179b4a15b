#pragma once

#include "core/model/SequencerWindows.h"
#include "support/InstalledFake.h"

#include <functional>

// Sequencer windows for tests, installed while the object lives (InstalledFake): each entry runs
// the function of the same name in lower case when one is set, else passes on to the windows
// installed before.
class FakeSequencerWindows final
    : public InstalledFake<SequencerWindows, SequencerWindowsInstallation, UnsetEntries::PassOn>
{
public:
    std::function<void(Layer)> showGatedSequencer;
    std::function<void(Layer)> showPolySequencer;
    std::function<void(Layer)> polySequenceReceived;
    std::function<void()> setCurTrackButtons;
    std::function<void()> setTracks;
    std::function<void()> showStepsSelected;

    void ShowGatedSequencer(Layer layer) override
    {
        run(showGatedSequencer, &SequencerWindows::ShowGatedSequencer, layer);
    }
    void ShowPolySequencer(Layer layer) override
    {
        run(showPolySequencer, &SequencerWindows::ShowPolySequencer, layer);
    }
    void PolySequenceReceived(Layer layer) override
    {
        run(polySequenceReceived, &SequencerWindows::PolySequenceReceived, layer);
    }
    void SetCurTrackButtons() override { run(setCurTrackButtons, &SequencerWindows::SetCurTrackButtons); }
    void SetTracks() override { run(setTracks, &SequencerWindows::SetTracks); }
    void ShowStepsSelected() override { run(showStepsSelected, &SequencerWindows::ShowStepsSelected); }
};
