/*
 * Swaps two programs of the store's banks. The callers first set sources A and B.
 * is_Exchange_Ready requires all four numbers to be set, the two slots to differ, and both to lie
 * in the store. Exchange_Execute keeps copies of both programs in EXCH_PROG_A and EXCH_PROG_B and
 * swaps the slots. It then sets EXCH_ENA and writes each copy to its new place on the instrument.
 * Finally it clears the sources, so each exchange needs both to be chosen again.
 */
#include "app/core/Bank_Module.h"

#include "app/core/Declaration_Module.h"
#include "midi/ZZZZZ_ProgramSend.h"
#include "model/ProgramLayout.h"
#include "model/V2_program.h"

namespace Bank_Module {

std::unique_ptr<V2_program> EXCH_PROG_A;
std::unique_ptr<V2_program> EXCH_PROG_B;

namespace {

// A slot of the eight banks of the store: a source anywhere else is never exchanged.
bool inStore(int bank, int program)
{
    return bank >= 0 && bank < ProgramLayout::Banks && program >= 0 && program < ProgramLayout::ProgramsPerBank;
}

V2_program &slot(int bank, int program)
{
    return Declaration_Module::V2_PROG[size_t(bank)][size_t(program)];
}

} // namespace

void Exchange_SetSource_A(int bank, int program)
{
    Exch_Bn_A = bank;
    Exch_Pr_A = program;
}

void Exchange_SetSource_B(int bank, int program)
{
    Exch_Bn_B = bank;
    Exch_Pr_B = program;
}

bool is_Exchange_Ready()
{
    if (Exch_Bn_A < 0 || Exch_Bn_B < 0 || Exch_Pr_A < 0 || Exch_Pr_B < 0)
        return false;
    // Choosing the same slot twice also clears EXCH_ENA.
    if (Exch_Bn_A == Exch_Bn_B && Exch_Pr_A == Exch_Pr_B) {
        EXCH_ENA = false;
        return false;
    }
    return inStore(Exch_Bn_A, Exch_Pr_A) && inStore(Exch_Bn_B, Exch_Pr_B);
}

QString ExchangeTwoProgNames()
{
    if (!is_Exchange_Ready())
        return {};
    return QStringLiteral("Exchange ") + slot(Exch_Bn_A, Exch_Pr_A).trimName() + QStringLiteral(" <-> ")
        + slot(Exch_Bn_B, Exch_Pr_B).trimName();
}

void Exchange_Execute()
{
    if (!is_Exchange_Ready())
        return;
    const int bankA = Exch_Bn_A;
    const int progA = Exch_Pr_A;
    const int bankB = Exch_Bn_B;
    const int progB = Exch_Pr_B;
    // Both are copied before either slot is overwritten; a direct copy of B into A would lose A.
    // The copies outlive the call in the module globals.
    EXCH_PROG_A = std::make_unique<V2_program>();
    EXCH_PROG_A->CopyFrom(slot(bankA, progA));
    EXCH_PROG_B = std::make_unique<V2_program>();
    EXCH_PROG_B->CopyFrom(slot(bankB, progB));
    slot(bankA, progA).CopyFrom(*EXCH_PROG_B);
    slot(bankB, progB).CopyFrom(*EXCH_PROG_A);
    if (StartExchangeTimer)
        StartExchangeTimer();
    EXCH_ENA = true;
    // The former A program goes to B's place and the former B to A's: A at 0/3 and B at 2/7 send
    // A's program to 2/7.
    ZZZZZ::Send_Write_Program(*EXCH_PROG_A, bankB, progB, true);
    ZZZZZ::Send_Write_Program(*EXCH_PROG_B, bankA, progA, true);
    // Clearing the sources makes is_Exchange_Ready false until both are set again.
    Exch_Bn_A = Exch_Bn_B = Exch_Pr_A = Exch_Pr_B = -1;
}

} // namespace Bank_Module
