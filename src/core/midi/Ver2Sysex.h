#pragma once

#include "core/midi/MidiCc.h"

#include <QByteArray>

#include <optional>

// Byte layouts of the Ver2's SysEx messages: F0 01 2F, command, ..., F7.
namespace Ver2Sysex {

// Bytes 1 and 2 of every Ver2 message: the maker ZUZ and the Ver2's model number.
inline constexpr quint8 Manufacturer = 0x01;
inline constexpr quint8 Model = 0x2F;
// The three bytes every Ver2 message begins with (Declarations::QHEAD holds them as bytes).
inline constexpr char Header[] = {char(MidiCc::SysexStart), char(Manufacturer), char(Model)};

// Command bytes (byte 3).
inline constexpr quint8 ProgramDump = 0x02;
inline constexpr quint8 EditBufferDump = 0x03;
inline constexpr quint8 ProgramRequest = 0x05;
inline constexpr quint8 EditBufferRequest = 0x06;
inline constexpr quint8 GlobalRequest = 0x0E;
inline constexpr quint8 GlobalDump = 0x0F;

inline constexpr int ProgramDumpSize = 2346;
inline constexpr int EditBufferDumpSize = 2344;

// Program dump: header, 02, bank, program, packed image, F7 (2346 bytes for a 2048-byte
// image). Bank and program are written as the single bytes given (0-7, 0-127).
QByteArray programDump(int bank, int program, const QByteArray &image);
// Edit-buffer dump: header, 03, packed image, F7 (2344 bytes for a 2048-byte image).
QByteArray editBufferDump(const QByteArray &image);

// Requests: F0 01 2F 05 bank program F7; F0 01 2F 06 F7; F0 01 2F 0E F7.
QByteArray programRequest(int bank, int program);
QByteArray editBufferRequest();
QByteArray globalRequest();

// Byte 3 of a message, the byte the receive router dispatches on; -1 when too short.
int command(const QByteArray &message);

struct ReceivedProgram
{
    int bank;     // byte 4 as received: the caller checks it is 0-7
    int program;  // byte 5 as received: the caller checks it is 0-127
    QByteArray image;
};
// A program dump is accepted by its exact length (2346) alone.
std::optional<ReceivedProgram> parseProgramDump(const QByteArray &message);
// An edit-buffer dump is accepted by its exact length (2344) alone.
std::optional<QByteArray> parseEditBufferDump(const QByteArray &message);

// The global parameter values of a global dump (0F): byte 4 up to the byte before the last
// (the closing F7); the dump's length is the instrument's. Empty when there are none.
QByteArray globalDumpValues(const QByteArray &message);

// Identity reply of a general-information device inquiry (F0 7E dev 06 02 ...).
inline constexpr quint8 FamilyKeyboard = Model;
inline constexpr quint8 FamilyModule = 0x4C;

struct IdentityReply
{
    int family;        // byte 6: 2F keyboard, 4C desktop module, else another device
    int mainMajor;     // byte 10, high four bits
    int mainMinor;     // byte 10, low four bits
    int voiceMajor;    // byte 12
    int voiceMinor;    // byte 11
};
// True for byte 1 = 7E and byte 3 = 06, the two bytes that mark an identity reply.
bool isIdentityReply(const QByteArray &message);
// The fields of an identity reply; nothing when it is too short to hold them.
std::optional<IdentityReply> parseIdentityReply(const QByteArray &message);

} // namespace Ver2Sysex
