#pragma once

#include "core/model/SequencerWindows.h"

#include <QObject>

// The program's gated and poly sequencer windows behind SequencerWindows. The start-up installs
// one, held by the main window.
class AppSequencerWindows final : public QObject, public SequencerWindows
{
public:
    // Made installed; takes itself away when it goes (the ones before are put back).
    AppSequencerWindows() = default;
    AppSequencerWindows(const AppSequencerWindows &) = delete;
    AppSequencerWindows &operator=(const AppSequencerWindows &) = delete;

    void ShowGatedSequencer(Layer layer) override;
    void ShowPolySequencer(Layer layer) override;
    // Reloads the whole shown track and its caption and tie rows, so that received rests and
    // ties show too; the view keeps its place.
    void PolySequenceReceived(Layer layer) override;
    // The three below do nothing while the poly sequencer window is not open.
    void SetCurTrackButtons() override;
    void SetTracks() override;
    void ShowStepsSelected() override;

private:
    SequencerWindowsInstallation m_installed{this};
};
