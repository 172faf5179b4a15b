#pragma once

// MIDI status kinds and the controller numbers the editor sends and reads.
namespace MidiCc {

// Channel-message kinds (the low nibble carries the channel).
inline constexpr int NoteOff = 0x80;
inline constexpr int NoteOn = 0x90;
inline constexpr int ControlChange = 0xB0;

// Controller numbers.
inline constexpr int BankSelectMsb = 0;
inline constexpr int DataEntryMsb = 6;
inline constexpr int BankSelectLsb = 32;
inline constexpr int DataEntryLsb = 38;
inline constexpr int NrpnNumberLsb = 98;
inline constexpr int NrpnNumberMsb = 99;
inline constexpr int AllNotesOff = 123;

} // namespace MidiCc
