#pragma once

#include <QtGlobal>

namespace Key_Piano_Module {

// The one MIDI channel (0-15) of every channel message and NRPN we send,
// and of the incoming notes shown on the on-screen keyboard.
inline int MIDI_CH = 0;

// True while the "V-Piano" on-screen keyboard window is open.
inline bool VPiano_Win = false;

// Note velocity (1-127) of the on-screen and computer keyboards; 100 from start-up on.
inline qint64 MIDIVolume = 0;

// Base note of computer-keyboard playing; 48 from start-up on.
inline qint64 octave = 0;

} // namespace Key_Piano_Module
