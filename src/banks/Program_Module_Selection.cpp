/*
 * Makes a bank and program the current slot. It checks the range, records the slot in the session
 * and moves the main window's bank-list highlight to that one program. Unless
 * Declarations::GONOT() holds, it then sends a bank select and a program change on the keyboard's
 * MIDI channel and asks the instrument for a dump of that program.
 */
#include "banks/Program_Module_Selection.h"

#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Session.h"
#include "banks/BankLista_cont.h"
#include "banks/PRBK_cont.h"
#include "editor/EditX.h"
#include "core/midi/MidiCc.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/Program_Module.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/model/ProgramLayout.h"

namespace Program_Module {

namespace {

// The banks panel of the main window, when there is one.
BankLista_cont *banksPanel()
{
    EditX *window = EditX::existing();
    auto *banks = window ? qobject_cast<PRBK_cont *>(window->PRBK()) : nullptr;
    return banks ? banks->BankHolder() : nullptr;
}

} // namespace

void SelectBankProgram(int bank, int program)
{
    // A program of -1 means no selection and leaves everything as it was; any other value out of
    // range is dropped by the check below.
    if (program == -1)
        return;
    if (bank < 0 || bank >= ProgramLayout::Banks || program < 0 || program >= ProgramLayout::ProgramsPerBank)
        return;
    session().slot.Cur_SBn = bank;
    session().slot.Cur_SPr = program;
    if (BankLista_cont *panel = banksPanel()) {
        for (int i = 0; i < BankLista_cont::ListCount; ++i) {
            List_Box_Class *list = panel->PgGrid(i);
            // Only lists that show a selection are cleared, so every other bank loses its
            // highlight before the chosen bank's list takes the program.
            if (i != bank && list->ListIndex() >= 0)
                list->setListindex(-1);
        }
        panel->PgGrid(bank)->setListindex(program);
    }
    if (Declarations::GONOT())
        return;
    // The channel is added to each status value, so both messages go out on the keyboard's
    // channel.
    const int ch = Key_Piano_Module::MIDI_CH();
    MIDI_Module::Send_CC(MidiCc::ControlChange + ch, MidiCc::BankSelectLsb, bank);
    MIDI_Module::Send_PR(MidiCc::ProgramChange + ch, program);
    // A request that did not leave has been reported by the sender.
    (void)ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestProgram, bank, program);
}

} // namespace Program_Module
