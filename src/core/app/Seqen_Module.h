#pragma once

// State of the sequencer windows shared with the program model.
namespace Seqen_Module {

struct Windows
{
    // True while the gated sequencer window is open.
    bool SeqWin_G_ON = false;
    // True while the poly sequencer window is open.
    bool SeqWin_P_ON = false;
};

// The running session's (session().sequencerWindows).
bool &SeqWin_G_ON();
bool &SeqWin_P_ON();

} // namespace Seqen_Module
