#pragma once

// MIDI status bytes and the controller numbers the editor sends and reads.
namespace MidiCc {

// Status bytes have the top bit set: every byte below FirstStatus is a data byte.
inline constexpr int FirstStatus = 0x80;

// Channel-message kinds: the high nibble of the status byte (KindMask keeps it), the low nibble
// carries the channel (ChannelMask keeps it).
inline constexpr int KindMask = 0xF0;
inline constexpr int ChannelMask = 0x0F;
inline constexpr int NoteOff = 0x80;
inline constexpr int NoteOn = 0x90;
inline constexpr int PolyPressure = 0xA0;
inline constexpr int ControlChange = 0xB0;
inline constexpr int ProgramChange = 0xC0;
inline constexpr int ChannelPressure = 0xD0;
inline constexpr int PitchBend = 0xE0;

// System messages: status bytes 0xF0-0xFF, with no channel. SysexStart is also the kind of all
// of them under KindMask.
inline constexpr int SysexStart = 0xF0;
inline constexpr int TimeCodeQuarterFrame = 0xF1;
inline constexpr int SongPosition = 0xF2;
inline constexpr int SongSelect = 0xF3;
inline constexpr int TuneRequest = 0xF6;
inline constexpr int SysexEnd = 0xF7;
// Real-time messages, one byte each, 0xF8-0xFF, may come anywhere, even inside a SysEx message.
inline constexpr int FirstRealTime = 0xF8;
inline constexpr int ClockTick = 0xF8;

// Controller numbers.
inline constexpr int BankSelectMsb = 0;
inline constexpr int Modulation = 1;
inline constexpr int DataEntryMsb = 6;
inline constexpr int BankSelectLsb = 32;
inline constexpr int DataEntryLsb = 38;
inline constexpr int NrpnNumberLsb = 98;
inline constexpr int NrpnNumberMsb = 99;
inline constexpr int AllNotesOff = 123;

} // namespace MidiCc
