#pragma once

#include "core/model/SequencerWindows.h"

#include <functional>

// Sequencer windows for tests, installed for as long as the object lives (the ones before are put
// back after): each entry runs the function of the same name in lower case when one is set, else
// passes on to the windows installed before (nothing when there were none).
class FakeSequencerWindows final : public SequencerWindows
{
public:
    FakeSequencerWindows() = default;
    FakeSequencerWindows(const FakeSequencerWindows &) = delete;
    FakeSequencerWindows &operator=(const FakeSequencerWindows &) = delete;

    std::function<void(Layer)> showGatedSequencer;
    std::function<void(Layer)> showPolySequencer;
    std::function<void(Layer)> polySequenceReceived;
    std::function<void()> setCurTrackButtons;
    std::function<void()> setTracks;
    std::function<void()> showStepsSelected;

    void ShowGatedSequencer(Layer layer) override { run(showGatedSequencer, &SequencerWindows::ShowGatedSequencer, layer); }
    void ShowPolySequencer(Layer layer) override { run(showPolySequencer, &SequencerWindows::ShowPolySequencer, layer); }
    void PolySequenceReceived(Layer layer) override { run(polySequenceReceived, &SequencerWindows::PolySequenceReceived, layer); }
    void SetCurTrackButtons() override { run(setCurTrackButtons, &SequencerWindows::SetCurTrackButtons); }
    void SetTracks() override { run(setTracks, &SequencerWindows::SetTracks); }
    void ShowStepsSelected() override { run(showStepsSelected, &SequencerWindows::ShowStepsSelected); }

    // The windows installed before this one.
    SequencerWindows *before() const { return m_installed.before(); }

private:
    template <typename F, typename Entry, typename... Args>
    void run(const F &work, Entry entry, const Args &...args)
    {
        if (work)
            work(args...);
        else if (SequencerWindows *before = m_installed.before())
            (before->*entry)(args...);
    }

    SequencerWindowsInstallation m_installed{this};
};
