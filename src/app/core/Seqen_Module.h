#pragma once

// State of the sequencer windows shared with the program model.
namespace Seqen_Module {

// True while the gated sequencer window is open.
inline bool SeqWin_G_ON = false;
// True while the poly sequencer window is open.
inline bool SeqWin_P_ON = false;

} // namespace Seqen_Module
