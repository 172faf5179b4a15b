#pragma once

#include <QtGlobal>

#include <functional>

// The instrument's global settings: the received global dump, changes made on the global
// settings panel and the global MIDI channel chosen in the MIDI setup window.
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

// The MIDI setup window's channel box shows a global MIDI channel value (0-16) without raising
// a change. Installed by that window's layer; it leaves a closed window closed.
inline std::function<void(qint64 value)> ShowChannelInSetup;

} // namespace Global_Module
