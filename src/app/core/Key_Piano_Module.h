#pragma once

namespace Key_Piano_Module {

// The one MIDI channel (0-15) of every channel message and NRPN we send,
// and of the incoming notes shown on the on-screen keyboard.
inline int MIDI_CH = 0;

// True while the "V-Piano" on-screen keyboard window is open.
inline bool VPiano_Win = false;

} // namespace Key_Piano_Module
