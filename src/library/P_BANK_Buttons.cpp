// The bank manager's buttons and checks: the bank buttons, the bank and library commands, the
// two "Edit" buttons, "Use Loaded Data" and "Auto Audition".
#include "core/app/Session.h"
#include "library/P_BANK.h"

#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "controls/MesQ.h"
#include "controls/LedCheckBox.h"
#include "core/files/File_Manager.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/Program_Module.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"

void P_BANK::ButB_OpenMe(QlbBut &button)
{
    setUpButton(button, NewLibrary_Module::Bank_Name_Short(button.Index));
}

void P_BANK::ButB_Changed(QlbBut &button)
{
    // The bank shown changes; nothing is sent.
    session().slot.Cur_SBn = button.Index;
    DISPLAY_BANK();
}

void P_BANK::but_Bank_LOAD_Changed() { NewLibrary_Module::ProgLib_Load_Bank(session().slot.Cur_SBn); }

void P_BANK::but_Bank_SAVE_Changed() { NewLibrary_Module::ProgLib_Save_Bank(session().slot.Cur_SBn); }

void P_BANK::but_Bank_REC_Changed() { NewLibrary_Module::ProgLib_Receive_Bank(); }

void P_BANK::but_Bank_TRAN_Changed() { NewLibrary_Module::ProgLib_Transmit_Bank(); }

void P_BANK::afterEdit()
{
    // The program is in the editor: the window steps aside for the voice view.
    hide();
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->OrganizeEdit(MainView::Voice);
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowMainWindow();
}

void P_BANK::PushEdB_Changed()
{
    ModPop::ProgramListMenu(ProgramCommand::EditCurrentSlot, session().slot.Cur_SBn, session().slot.Cur_SPr);
    afterEdit();
}

void P_BANK::PushEdL_Changed()
{
    const qint64 row = m_LibGrid->selectedRow();
    if (m_LibGrid->notAsserted(row))
        return;
    m_LibGrid->SEND(row);
    afterEdit();
}

void P_BANK::but_Lib_AddCur_Changed() { ZUZ_MIDI_Module::req_DUMP_toLIB(); }

void P_BANK::but_Lib_NEW_Changed() { m_LibGrid->fun_New_Library(); }

void P_BANK::but_Lib_LOAD_Changed() { m_LibGrid->Load_LibraryPrg_As(); }

void P_BANK::but_Lib_SAVE_Changed()
{
    if (Library_Class *library = NewLibrary_Module::PLIB().get())
        // A failed write has been reported; a cancelled dialog ends the command.
        (void)library->file_Save_Library_As(QString());
}

void P_BANK::but_Lib_IMPORT_Changed() { m_LibGrid->Load_LibraryPrg_Import_As(); }

void P_BANK::AutoLAA_Clicked()
{
    // The send icon of the selected rows comes or goes with the check.
    m_LibGrid->viewport()->update();
}

bool P_BANK::PrgGrid_isAUTO() const { return m_AutoBLD->Value; }

bool P_BANK::LibGrid_isAUTO() const { return m_AutoLAA->Value; }

bool P_BANK::Bank_Warning(ZZZZZ::Answer answer)
{
    switch (answer) {
    case ZZZZZ::Answer::OK:
        return File_Manager::Save_Single_Bank_As(session().slot.Cur_SBn,
                                                 NewLibrary_Module::Bank_Name_Long(session().slot.Cur_SBn));
    case ZZZZZ::Answer::NO:
        return true;
    case ZZZZZ::Answer::Cancel:
        break;
    }
    return false;
}
