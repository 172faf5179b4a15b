#pragma once

#include <QByteArray>
#include <QList>

#include <array>
#include <memory>

class Z8_program;

// The Zarezev '08's SysEx messages: the header every message begins with and the packing of a
// program image into the 7-bit data of a dump. A program dump is F0 01 23 02, bank, program,
// 439 packed bytes, F7 (446 bytes); an edit-buffer dump F0 01 23 03, 439 packed bytes, F7.
namespace Z8_MIDI_MOdule {

// The '08's model number, byte 2 of its messages (byte 1 is the maker's, as for the Ver2).
inline constexpr quint8 Model = 0x23;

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

// ---- The '08 bank transmit ----
// A confirmed transmit leaves a backup of the 128 '08 programs and, in program order, their
// '08 program dumps for the bank with their images beside them. Nothing sends these '08 dumps
// (the Ver2 takes no '08 dump); the bank goes to the instrument converted, as Ver2 programs.
// They are the session's (Z8_Module::Importer); Z8_Receive_TYPE is the bank plus one, 0 before
// the first transmit.
std::array<std::unique_ptr<Z8_program>, 128> &Z8_BCK_PROG();
QList<QByteArray> &Z8_Q_BANK_SYX();
QList<QByteArray> &Z8_Q_BANK_PRG();
int &Z8_Receive_TYPE();

// Asks "This will replace User Bank n. Are you sure?" (Factory Bank for 4-7); on Yes backs up
// and queues the '08 bank, converts its 128 programs (each onto the initial program, with the
// four flags of Z8_Conversion::Convert_Zarezev_08) into the staging bank of that bank, redraws the
// importer's Ver2 list and opens the Transmit window for it (the user starts the sending).
void Z8_Menu_Transmit_Bank(int bank, bool keepEffectsA, bool copyGatedA, bool keepEffectsB, bool copyGatedB);
// With reset the queues start empty; then one dump per program, program i under number i.
void Z8_Format_Program_Bank(const std::array<std::unique_ptr<Z8_program>, 128> &programs, int bank, bool reset);
void Z8_Format_Program_Set(const Z8_program &program, int bank, int number);

} // namespace Z8_MIDI_MOdule
