#pragma once

namespace Gate_Module {

// True while the gated sequencer's "Sequencer Edit" step editor window is open.
inline bool SeqEdit_Win = false;

} // namespace Gate_Module
