/*
 * Keeps the two exchange sources in the session's Exchange, checks them, and swaps the two store
 * slots. The setters only record a bank and a program. is_Exchange_Ready guards both the menu text
 * and the swap, so Exchange_Execute only ever acts on two different slots inside the store. The
 * swap copies both programs aside first, writes each copy into the other slot, arms the echo guard
 * and timer, then sends both dumps and resets the sources.
 */
#include "core/app/Bank_Module.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

namespace Bank_Module {

Exchange::Exchange() = default;
Exchange::~Exchange() = default;

namespace {

// A slot of the eight banks of the store: a source anywhere else is never exchanged.
bool inStore(int bank, int program)
{
    return bank >= 0 && bank < ProgramLayout::Banks && program >= 0 && program < ProgramLayout::ProgramsPerBank;
}

V2_program &slot(int bank, int program)
{
    return Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)];
}

} // namespace

bool &dragprg_OBJ() { return session().pickerDrag.dragprg_OBJ; }

void Exchange_SetSource_A(int bank, int program)
{
    Exchange &x = session().exchange;
    x.Exch_Bn_A = bank;
    x.Exch_Pr_A = program;
}

void Exchange_SetSource_B(int bank, int program)
{
    Exchange &x = session().exchange;
    x.Exch_Bn_B = bank;
    x.Exch_Pr_B = program;
}

bool is_Exchange_Ready()
{
    Exchange &x = session().exchange;
    // A bank of -1, as at start or after the last exchange, leaves a source unset even though its
    // program defaults to 0.
    if (x.Exch_Bn_A < 0 || x.Exch_Bn_B < 0 || x.Exch_Pr_A < 0 || x.Exch_Pr_B < 0)
        return false;
    // The same slot twice is no exchange, and any pending echo guard is dropped too.
    if (x.Exch_Bn_A == x.Exch_Bn_B && x.Exch_Pr_A == x.Exch_Pr_B) {
        x.EXCH_ENA = false;
        return false;
    }
    return inStore(x.Exch_Bn_A, x.Exch_Pr_A) && inStore(x.Exch_Bn_B, x.Exch_Pr_B);
}

QString ExchangeTwoProgNames()
{
    if (!is_Exchange_Ready())
        return {};
    const Exchange &x = session().exchange;
    return QStringLiteral("Exchange ") + slot(x.Exch_Bn_A, x.Exch_Pr_A).trimName() + QStringLiteral(" <-> ")
        + slot(x.Exch_Bn_B, x.Exch_Pr_B).trimName();
}

void Exchange_Execute()
{
    if (!is_Exchange_Ready())
        return;
    Exchange &x = session().exchange;
    const int bankA = x.Exch_Bn_A;
    const int progA = x.Exch_Pr_A;
    const int bankB = x.Exch_Bn_B;
    const int progB = x.Exch_Pr_B;
    // Both copies are taken before either slot is written, so the second write copies the original
    // program and not the first write's result.
    x.EXCH_PROG_A = std::make_unique<V2_program>();
    x.EXCH_PROG_A->CopyFrom(slot(bankA, progA));
    x.EXCH_PROG_B = std::make_unique<V2_program>();
    x.EXCH_PROG_B->CopyFrom(slot(bankB, progB));
    slot(bankA, progA).CopyFrom(*x.EXCH_PROG_B);
    slot(bankB, progB).CopyFrom(*x.EXCH_PROG_A);
    if (x.exchangeTimer)
        x.exchangeTimer->start(ExchangeEchoMs);
    // The guard is armed before either dump is sent.
    x.EXCH_ENA = true;
    ZZZZZ::Send_Write_Program(*x.EXCH_PROG_A, bankB, progB, true);
    ZZZZZ::Send_Write_Program(*x.EXCH_PROG_B, bankA, progA, true);
    // With every source back at -1, a repeated Execute does nothing until both sources are set
    // again.
    x.Exch_Bn_A = x.Exch_Bn_B = x.Exch_Pr_A = x.Exch_Pr_B = -1;
}

} // namespace Bank_Module
