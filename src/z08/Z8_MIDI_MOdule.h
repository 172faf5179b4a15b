#pragma once

#include <QByteArray>

// The Zarezev '08's SysEx messages: the header every message begins with and the packing of a
// program image into the 7-bit data of a dump. A program dump is F0 01 23 02, bank, program,
// 439 packed bytes, F7 (446 bytes); an edit-buffer dump F0 01 23 03, 439 packed bytes, F7.
namespace Z8_MIDI_MOdule {

inline constexpr int ProgramDumpBytes = 446;
inline constexpr int EditDumpBytes = 444;
inline constexpr int PackedBytes = 439;

// F0 01 23.
QByteArray Z8_QHEAD();

// Groups of a high-bit byte and seven data bytes: a 400-byte image packs its bytes 0-383 (and
// bit 7 of byte 384) into 439 bytes, 256 bytes into 293, 192 into 220. Any other length gives
// an empty result. Every packed byte has bit 7 clear.
QByteArray Z8_PackData(const QByteArray &image);

// The 446-byte program dump of a 400-byte image for that bank and program number.
QByteArray Z8_ProgramDump(const QByteArray &image, int bank, int program);

} // namespace Z8_MIDI_MOdule
