/*
 * Makes a track the current one and refreshes the poly sequencer window's track controls when that
 * window is open.
 */
#include "sequencer/Sequen_Module.h"

#include "core/app/Seqen_Module.h"
#include "core/model/SequencerWindows.h"

namespace Sequen_Module {

void SetCurTrack(qint64 track)
{
    Cur_Track() = track;
    // Cur_Track is written even while the window is closed.
    if (!Seqen_Module::SeqWin_P_ON())
        return;
    if (SequencerWindows *windows = SequencerWindows::installed()) {
        windows->SetCurTrackButtons();
        windows->SetTracks();
    }
}

} // namespace Sequen_Module
