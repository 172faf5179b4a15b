#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "core/model/ProgramLayout.h"

#include <array>
#include <memory>

class BankClass;

namespace ZUZ_FileL_Module {
struct SysexProgramDump;
}

// Staging banks: banks of 128 programs held apart from the bank store. Every transmission of
// whole banks sends staging banks; the bank loader keeps what it loaded in them.
namespace Transmit_Support {

inline constexpr int StagingPositions = 11; // 0-7 used, 8-10 stay empty
inline constexpr int StagingBanks = ProgramLayout::Banks;
inline constexpr int RawBankBytes = ProgramLayout::ProgramsPerBank * ProgramLayout::ImageSize;

// The staging banks of a run, held by the program's Session (made on first use).
struct Staging
{
    Staging();
    ~Staging();
    Staging(const Staging &) = delete;
    Staging &operator=(const Staging &) = delete;

    // The store of staging banks, by bank number: 0-3 U1-U4, 4-7 F1-F4. A filled position is
    // only ever replaced, never emptied.
    std::array<std::unique_ptr<BankClass>, StagingPositions> S5_Bank;
};
// The running session's store of staging banks (session().staging).
std::array<std::unique_ptr<BankClass>, StagingPositions> &S5_Bank();

// A new, empty staging bank for the bank (0-7) put at its position; returns it.
BankClass &newStagingBank(int bank);

// Raw bank data (banks of 262,144 bytes, one after another) into staging banks 0-7: less than
// one complete bank changes nothing; otherwise all eight are replaced, the first ones filled.
// Bytes after the last complete bank and banks after the eighth are ignored.
void LoadBankColection(const QByteArray &data);

// The program dumps of the message collection of the last SysEx file into new staging banks
// 0-7, each into the slot its own bank and program bytes name. Dumps naming no slot are left out.
void LoadSysexColection();
// The same for dumps already read: new staging banks 0-7, each dump into its slot (a dump
// naming no slot 0-7 / 0-127, or without a 2048-byte image, is left out), counted per bank.
void LoadSysexDumps(const QList<ZUZ_FileL_Module::SysexProgramDump> &dumps);

// Replaces staging banks 0-7 with new, empty ones.
void renewStagingBanks();

// Names of an instrument bank (0-7): "Bank User 1" / "Bank Factory 1", " U:1" / " F:1",
// "Bank U: 1" / "Bank F: 1".
QString get_BankDest_Format(int bank);
QString get_BankDest_Format_sm(int bank);
QString get_BankDest_Format_Ext(int bank);

} // namespace Transmit_Support
