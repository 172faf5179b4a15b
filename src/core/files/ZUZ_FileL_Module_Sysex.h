#pragma once

#include "core/midi/Ver2Sysex.h"

#include <QByteArray>
#include <QList>
#include <QString>

// SysEx files and single-program files: cutting a file into its SysEx messages, the
// all-banks SysEx file of the user banks, and reading a single program from a file.
namespace ZUZ_FileL_Module {

struct SysexFile
{
    // The SysEx messages of the text last cut by SortSysexFile, each from its F0 to its F7.
    QList<QByteArray> SysexCol;
};

inline constexpr qsizetype ProgramDumpBytes = Ver2Sysex::ProgramDumpSize;
inline constexpr qsizetype EditDumpBytes = Ver2Sysex::EditBufferDumpSize;

// The messages of the text, in order. A message runs from an F0 to the first F7 after it;
// bytes outside messages are skipped, an F0 before that F7 does not start a message of its own,
// and an F0 without any F7 behind it gives nothing.
QList<QByteArray> SysexMessages(const QByteArray &text);
// Replaces SysexCol with SysexMessages(text) and returns their number.
qsizetype SortSysexFile(const QByteArray &text);

// A program dump found in SysexCol, with the slot its own bank and program bytes name.
struct SysexProgramDump
{
    int bank = 0;
    int program = 0;
    QByteArray image; // 2048 bytes
};

// Every message of SysexCol that is exactly a program dump and names a store slot (bank 0-7,
// program 0-127), unpacked, in file order. Dumps naming any other slot are left out, so a
// caller can place each one by its bank and program without checking them again.
QList<SysexProgramDump> SysexProgramDumps();

// Cuts the text and, when it holds a program dump naming a store slot, opens the Bank Loader
// on those dumps under FILEMANFileName with no destination chosen; otherwise tells the user
// "No VER 2 Programs Data found in this file!". The bank store is not changed.
void LoadSysexFileToBanks(const QByteArray &text);

// The program dumps of store banks 0-3, bank by bank, programs 0-127 (1,201,152 bytes).
// Empty when a slot does not hold a whole image (the user is told which).
QByteArray SaveAllBanksasSysexFile();

// The single-program file lengths the load commands accept.
bool isSingleProgramFileLength(qsizetype length);

// The program image a single-program file holds: a 2048-byte image, a 2049-byte file without
// its first byte, or the first SysEx message of the file when it is an edit-buffer dump or a
// program dump. Empty when the text holds none of these.
QByteArray SingleProgramImage(const QByteArray &text);

// Reads a single-program file. Without toSlot the program goes into the edit buffer and to
// the instrument's edit buffer; with toSlot into slot (bank, program) of the bank store and of
// the instrument. False when the text holds no program (nothing changes then).
bool Load_Program_Single_File(const QByteArray &text, int bank, int program, bool toSlot);

} // namespace ZUZ_FileL_Module
