/*
 * Records a bank slot as the current program in the session and shows it in the main window's
 * views when any are installed. It then sends bank select, program change and a program dump
 * request on the keyboard's MIDI channel.
 */
#include "controls/Program_Module_Selection.h"

#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Session.h"
#include "controls/MainWindowViews.h"
#include "core/midi/MidiCc.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/Program_Module.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/model/ProgramLayout.h"

namespace Program_Module {

void SelectBankProgram(int bank, int program)
{
    if (program == -1)
        return;
    if (bank < 0 || bank >= ProgramLayout::Banks || program < 0 || program >= ProgramLayout::ProgramsPerBank)
        return;
    session().slot.Cur_SBn = bank;
    session().slot.Cur_SPr = program;
    if (MainWindowViews *views = MainWindowViews::installed())
        views->showSelectedProgram(bank, program);
    // Checked only after the session and views change, so the selection shows even when nothing
    // goes out.
    if (Declarations::GONOT())
        return;
    const int ch = Key_Piano_Module::MIDI_CH();
    MIDI_Module::Send_CC(MidiCc::ControlChange + ch, MidiCc::BankSelectLsb, bank);
    MIDI_Module::Send_PR(MidiCc::ProgramChange + ch, program);
    // A request that did not leave has been reported by the sender.
    (void)ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestProgram, bank, program);
}

} // namespace Program_Module
