/*
 * Keeps the session's staging banks and fills them. S5_Bank creates the Staging store the first
 * time it finds none, and newStagingBank replaces one position with a fresh bank. The two loaders
 * first renew banks 0-7, then write program images into them, from raw bank bytes or from SysEx
 * program dumps. The three formatters turn a bank number into a user or factory label.
 */
#include "banks/Transmit_Support.h"

#include "banks/BankClass.h"
#include "core/app/Session.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"

namespace Transmit_Support {

Staging::Staging() = default;
Staging::~Staging() = default;

std::array<std::unique_ptr<BankClass>, StagingPositions> &S5_Bank()
{
    // The store is created only when session().staging is empty, and later calls return the same
    // array.
    std::shared_ptr<Staging> &staging = session().staging;
    if (!staging)
        staging = std::make_shared<Staging>();
    return staging->S5_Bank;
}

BankClass &newStagingBank(int bank)
{
    // Assigning the unique_ptr destroys whatever bank held this position, so a reference taken to
    // it earlier no longer refers to a live bank.
    S5_Bank()[size_t(bank)] = std::make_unique<BankClass>(bank);
    return *S5_Bank()[size_t(bank)];
}

void renewStagingBanks()
{
    for (int n = 0; n < StagingBanks; ++n)
        newStagingBank(n);
}

void LoadBankColection(const QByteArray &data)
{
    // Integer division drops a trailing partial bank. For example, 600,000 bytes give 2 banks, and
    // the last 75,712 bytes are never read.
    const qsizetype banks = data.size() / RawBankBytes;
    if (banks == 0)
        return;
    renewStagingBanks();
    // The bytes of one program image, 262,144 / 128 = 2048.
    constexpr int ImageBytes = RawBankBytes / BankClass::Programs;
    for (int b = 0; b < banks && b < StagingBanks; ++b) {
        BankClass &staging = *S5_Bank()[size_t(b)];
        for (int p = 0; p < BankClass::Programs; ++p) {
            V2_program program;
            // Bank b, program p starts at b*262,144 + p*2048, so bank 1, program 3 begins at byte
            // 268,288.
            program.SetData(data.mid(qsizetype(b) * RawBankBytes + qsizetype(p) * ImageBytes, ImageBytes));
            staging.PRG[size_t(p)] = std::move(program);
            staging.Bank_OK = true;
            ++staging.NumberOfProg;
        }
    }
}

void LoadSysexColection()
{
    LoadSysexDumps(ZUZ_FileL_Module::SysexProgramDumps());
}

void LoadSysexDumps(const QList<ZUZ_FileL_Module::SysexProgramDump> &dumps)
{
    // All eight banks are renewed before any dump is looked at, so an empty or entirely unusable
    // list still leaves eight new, empty banks.
    renewStagingBanks();
    for (const auto &dump : dumps) {
        if (dump.bank < 0 || dump.bank >= StagingBanks || dump.program < 0 || dump.program >= BankClass::Programs
            || dump.image.size() != RawBankBytes / BankClass::Programs)
            continue;
        BankClass &staging = *S5_Bank()[size_t(dump.bank)];
        staging.PRG[size_t(dump.program)].SetData(dump.image);
        staging.Bank_OK = true;
        // Every accepted dump counts, including one for a slot already filled, whose image
        // replaces the earlier one.
        ++staging.NumberOfProg;
    }
}

QString get_BankDest_Format(int bank)
{
    // Banks 0-3 are user banks and the rest are factory banks, each numbered from 1. For example,
    // bank 5 gives "Bank Factory 2".
    return bank < 4 ? QStringLiteral("Bank User ") + QString::number(bank + 1)
                    : QStringLiteral("Bank Factory ") + QString::number(bank - 3);
}

QString get_BankDest_Format_sm(int bank)
{
    return bank < 4 ? QStringLiteral(" U:") + QString::number(bank + 1) : QStringLiteral(" F:") + QString::number(bank - 3);
}

QString get_BankDest_Format_Ext(int bank)
{
    return bank < 4 ? QStringLiteral("Bank U: ") + QString::number(bank + 1)
                    : QStringLiteral("Bank F: ") + QString::number(bank - 3);
}

} // namespace Transmit_Support
