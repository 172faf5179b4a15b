#pragma once

#include "core/app/Installed.h"
#include "core/model/Layer.h"

// The sequencer windows as the program model reaches them: opened for a layer, told of received
// sequence changes, and the open poly sequencer editor's track display. The start-up installs the
// program's windows once; while none are installed nothing opens and nothing is told.
class SequencerWindows
{
public:
    virtual ~SequencerWindows() = default;

    // The gated / the poly sequencer window shown for a layer (made when none is open).
    virtual void ShowGatedSequencer(Layer layer) = 0;
    virtual void ShowPolySequencer(Layer layer) = 0;
    // A drain of received parameter changes altered the layer's poly sequence: called once per
    // drain and layer. The open poly editor reloads when it shows that layer; the editor's own
    // edits never come here.
    virtual void PolySequenceReceived(Layer layer) = 0;

    // The open poly sequencer editor; its callers reach these only while the poly sequencer
    // window is open (Seqen_Module::SeqWin_P_ON).
    // Lights the current track's button and darkens the other five.
    virtual void SetCurTrackButtons() = 0;
    // Shows the current track in the velocity lane, its captions and the tie row.
    virtual void SetTracks() = 0;
    // Has the note surface highlight the functions' step range and repaint.
    virtual void ShowStepsSelected() = 0;

    // The installed windows, the running session's (session().installedSequencerWindows), or nullptr.
    static SequencerWindows *installed();
    // Installs windows (nullptr: none) and returns the ones installed before.
    static SequencerWindows *install(SequencerWindows *windows);
};

// Sequencer windows installed for as long as it lives (the ones before are put back after).
using SequencerWindowsInstallation =
    Installed<SequencerWindows, &SequencerWindows::install, &SequencerWindows::installed>;
