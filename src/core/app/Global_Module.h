#pragma once

#include <QtGlobal>

// The instrument's global MIDI channel as the MIDI setup window's channel box chooses it (the
// global dump and the panel's changes are in Global_Module_Panel.h).
namespace Global_Module {

// NRPN of the global "MIDI Channel" (0 all channels, 1-16).
inline constexpr int MidiChannelNrpn = 4098;

// The MIDI setup window's channel box chose a channel (0 = all channels, 1-16): sends it to the
// instrument as the MIDI channel global, on the current channel, then moves the editor to it
// (channel - 1; channel 0 for all channels). Neither the stored global values nor the global
// settings panel change; they follow the next global dump.
void SetMidiChan(qint64 channel);

// The editor's MIDI channel (0-15) for a global MIDI channel value: value - 1 for 1-16, 0 for
// "All Channels" (0). A value outside 0-16 keeps the current channel.
int EditorChannel(qint64 value, int current);

} // namespace Global_Module
