// The program command codes of the menus, the program lists and the bank manager.
#include "core/app/CommandDispatch.h"
#include "core/app/Session.h"

#include "core/app/Declaration_Module.h"
#include "core/files/File_Manager.h"
#include "core/midi/Program_Module.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

namespace {

// The eight banks of the store (the scratch bank 8 and program 128 are not program slots).
bool validSlot(qint64 bank, qint64 program)
{
    return bank >= 0 && bank < ProgramLayout::Banks && program >= 0 && program < ProgramLayout::ProgramsPerBank;
}

V2_program &slot(qint64 bank, qint64 program)
{
    return Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)];
}

V2_program initialProgram()
{
    V2_program fresh;
    fresh.INITIALIZE();
    return fresh;
}

} // namespace

namespace ModPop {

void ProgramListMenu(ProgramCommand code, qint64 bank, qint64 program)
{
    // The callers pass a bank slot; one that is not in the store is refused before the store
    // is indexed.
    const bool inStore = validSlot(bank, program);
    switch (code) {
    case ProgramCommand::CopySlot:
        if (CommandTargets::Windows *targets = CommandTargets::windows(); inStore && targets)
            targets->CopyOneProgram(slot(bank, program));
        break;
    case ProgramCommand::CopyEdit:
        if (CommandTargets::Windows *targets = CommandTargets::windows())
            targets->CopyEditProgram();
        break;
    case ProgramCommand::PasteToEdit:
        if (CommandTargets::Windows *targets = CommandTargets::windows())
            targets->PasteToEdit();
        break;
    case ProgramCommand::PasteToBank:
        if (CommandTargets::Windows *targets = CommandTargets::windows(); inStore && targets)
            targets->PasteToBank(bank, program);
        break;
    case ProgramCommand::SaveSlot:
        if (inStore)
            // A failed write has been reported; a cancelled dialog ends the command.
            (void)File_Manager::Save_Single_Program_As(slot(bank, program));
        break;
    case ProgramCommand::LoadSlot:
        if (inStore)
            File_Manager::Load_ROM_Program_As(int(bank), int(program));
        break;
    case ProgramCommand::InitializeSlot:
        if (inStore)
            ZZZZZ::Send_Write_Program(initialProgram(), int(bank), int(program), true);
        break;
    case ProgramCommand::InitializeEdit:
        // A send that failed, or a damaged program, has been reported by the sender.
        (void)ZZZZZ::Send_Edit_Program(initialProgram(), true);
        break;
    case ProgramCommand::RenameSlot:
        if (CommandTargets::Windows *targets = CommandTargets::windows(); inStore && targets)
            targets->RenameBankProgram(bank, program);
        break;
    case ProgramCommand::EditCurrentSlot:
        if (validSlot(session().slot.Cur_SBn, session().slot.Cur_SPr))
            // A send that failed, or a damaged program, has been reported by the sender.
            (void)ZZZZZ::Send_Edit_Program(slot(session().slot.Cur_SBn, session().slot.Cur_SPr), true);
        break;
    case ProgramCommand::SaveEdit:
        ZUZ_MIDI_Module::req_DUMP_toSAVE();
        break;
    case ProgramCommand::LoadEdit:
        File_Manager::Load_RAM_Program_As();
        break;
    }
}

} // namespace ModPop
