/*
 * Copies the editor's banks into staging banks and sends them through the Transmit window (M_TRN).
 * Each Write_* call first copies into staging with CopyFromBank. It then calls ShowAndSend with a
 * kind (0-4) and the source and destination bank lists. When the window starts a bank, it calls
 * Transmit_Start. Transmit_Start sets send_To_Bank, resets INCR to 0 and writes program 0; each
 * Transmit_Prog call writes one program, arms the window's tick and advances INCR. Once past
 * program 127, Transmit_End arms the window's close timer.
 */
#include "banks/BankClass.h"

#include "core/app/Declaration_Module.h"
#include "banks/M_TRN.h"
#include "banks/Transmit_Support.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/ZZZZZ_ProgramSend.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The index of the last program in a bank, 127 when a bank holds 128.
constexpr int LastProgram = BankClass::Programs - 1;

// An inclusive list of numbers: range(4, 7) gives {4, 5, 6, 7}. A first number greater than the
// last gives an empty list.
QList<int> range(int first, int last)
{
    QList<int> banks;
    for (int b = first; b <= last; ++b)
        banks.append(b);
    return banks;
}

} // namespace

BankClass::BankClass(int bank) : bank_Index(bank) {}

QString BankClass::get_Prog_Format(int program) const
{
    return Declaration_Module::FormatPrg(bank_Index, program);
}

void BankClass::CopyFromBank(int bank)
{
    // A bank outside the staging range is ignored, and nothing is copied.
    if (bank < 0 || bank >= Transmit_Support::StagingBanks)
        return;
    // The bank's own number copies into this object; any other number puts a new staging bank at
    // that position and fills it.
    BankClass &target = bank == bank_Index ? *this : Transmit_Support::newStagingBank(bank);
    for (int p = 0; p < Programs; ++p)
        target.PRG[size_t(p)].CopyFrom(Declaration_Module::V2_PROG()[size_t(bank)][size_t(p)]);
}

void BankClass::Send_Bank(int dest, bool autostart, const TimerService &timers)
{
    // Transmit_Start sets send_To_Bank again when the window starts the bank.
    send_To_Bank = dest;
    M_TRN::ShowAndSend(0, {bank_Index}, {dest}, autostart, timers);
}

void BankClass::Send_Selected(const QList<int> &sources, const QList<int> &dests, bool autostart, const TimerService &timers)
{
    // Sources and dests are paired by position: sources {2, 5} with dests {0, 1} send staging 2
    // into bank 0 and staging 5 into bank 1.
    M_TRN::ShowAndSend(4, sources, dests, autostart, timers);
}

void BankClass::Send_Banks_ALL(bool autostart, const TimerService &timers)
{
    M_TRN::ShowAndSend(3, range(0, 7), range(0, 7), autostart, timers);
}

void BankClass::Write_Bank(int dest, bool autostart, const TimerService &timers)
{
    // bank_Index equals this bank's number, so the editor's bank is copied into this object
    // itself.
    CopyFromBank(bank_Index);
    Send_Bank(dest, autostart, timers);
}

void BankClass::Write_Banks_USER(bool autostart, const TimerService &timers)
{
    for (int b = 0; b <= 3; ++b)
        CopyFromBank(b);
    M_TRN::ShowAndSend(1, range(0, 3), range(0, 3), autostart, timers);
}

void BankClass::Write_Banks_FACTORY(bool autostart, const TimerService &timers)
{
    for (int b = 4; b <= 7; ++b)
        CopyFromBank(b);
    M_TRN::ShowAndSend(2, range(4, 7), range(4, 7), autostart, timers);
}

void BankClass::Write_Banks_ALL(bool autostart, const TimerService &timers)
{
    for (int b = 0; b <= 7; ++b)
        CopyFromBank(b);
    M_TRN::ShowAndSend(3, range(0, 7), range(0, 7), autostart, timers);
}

void BankClass::Write_Bank_Phantom(int bank, const std::array<V2_program, Programs> &shown, bool autostart,
                                   const TimerService &timers)
{
    if (bank < 0 || bank >= Transmit_Support::StagingBanks)
        return;
    BankClass &target = bank == bank_Index ? *this : Transmit_Support::newStagingBank(bank);
    for (int p = 0; p < Programs; ++p) {
        // A program whose image is null is left out, and the staging slot keeps what it held
        // before.
        if (!shown[size_t(p)].image().isNull())
            target.PRG[size_t(p)].CopyFrom(shown[size_t(p)]);
    }
    // The bank is sent from target, so the transmission's INCR and send_To_Bank live on that
    // staging bank.
    target.Send_Bank(bank, autostart, timers);
}

void BankClass::Transmit_Start(int dest)
{
    send_To_Bank = dest;
    // INCR is reset before the first write, so a bank sent earlier starts again at program 0.
    INCR = 0;
    Transmit_Prog();
    // With no Transmit window open, the writes still go out but nothing is shown.
    if (M_TRN *window = M_TRN::existing()) {
        window->PBar->setValue(0);
        window->StartCom->setEnabled(false);
    }
}

void BankClass::Transmit_Prog()
{
    M_TRN *window = M_TRN::existing();
    // INCR reaches 128 after program 127 has been handled, and then the bank ends instead of
    // writing.
    if (INCR > LastProgram) {
        Transmit_End();
        return;
    }
    V2_program &program = PRG[size_t(INCR)];
    QString status;
    // A program that is not OK is skipped and shows "..."; the tick is still armed and INCR still
    // moves on.
    if (program.OK()) {
        ZZZZZ::Send_Write_Program(program, send_To_Bank, INCR, false);
        status = QStringLiteral("Writing  to: ") + Declaration_Module::FormatPrg(send_To_Bank, INCR)
            + QStringLiteral("   ") + program.trimName();
    } else {
        status = QStringLiteral("...");
    }
    if (window) {
        window->showProgress(status, INCR);
        window->TimerFire().start(window->TimerSpoolPeriod);
    }
    // The increment comes after the write, so the call from Transmit_Start writes program 0.
    ++INCR;
}

void BankClass::Transmit_End()
{
    // Ends through the window's close timer, not directly; with no window open, nothing happens.
    if (M_TRN *window = M_TRN::existing())
        window->TimerClose().start(M_TRN::ClosePeriod);
}
