#include "editor/EditX.h"

#include "app/PrefWin.h"
#include "editor/V2_FunctionsModule.h"
#include "app/core/CommandDispatch.h"
#include "app/core/Window_Menus.h"
#include "files/File_Manager.h"
#include "files/Files_Module.h"

// File menu. Commands of windows that are not in the program yet stay unbound, so their items
// are greyed: Bank Manager/Librarian, Phantom Program Banks and the Zarezev '08 converter.
// Program Bank Names is bound once its window's opener is installed.
void EditX::AddMenuHandlers_File()
{
    bindCommand(QStringLiteral("FileQuit"), [this] { return _FileQuit_Action(); });
    bindCommand(QStringLiteral("FilePreferences"), [this] { return _FilePreferences_Action(); });
    bindCommand(QStringLiteral("FileProgramBanks"), [this] { return _FileProgramBanks_Action(); });
    if (CommandTargets::ShowBankNames)
        bindCommand(QStringLiteral("FileProgramBankNames"), [this] { return _FileProgramBankNames_Action(); });
    bindCommand(QStringLiteral("FileLoadAllvr2Data"), [this] { return _FileLoadAllvr2Data_Action(); });
    bindCommand(QStringLiteral("FileSaveAllvr2Data"), [this] { return _FileSaveAllvr2Data_Action(); });
    bindCommand(QStringLiteral("FileLoadSysexFile"), [this] { return _FileLoadSysexFile_Action(); });
    bindCommand(QStringLiteral("FileSaveAllDataasSysexfile"), [this] { return _FileSaveAllDataasSysexfile_Action(); });
    bindCommand(QStringLiteral("ProgramLoadSingleProgram"), [this] { return _ProgramLoadSingleProgram_Action(); });
    bindCommand(QStringLiteral("ProgramSaveSingleProgram"), [this] { return _ProgramSaveSingleProgram_Action(); });
    bindIndexedCommand(QStringLiteral("LoadProgramBankToProgramBank"),
                       [this](int index) { return _LoadProgramBankToProgramBank_Action(index); });
    bindIndexedCommand(QStringLiteral("SaveProgramBankProgramBank"),
                       [this](int index) { return _SaveProgramBankProgramBank_Action(index); });
}

bool EditX::_FileQuit_Action()
{
    // The close box's path: the quit question, the save-all, then the end of the run.
    close();
    return false;
}

bool EditX::_FilePreferences_Action()
{
    PrefWin::showPreferences();
    return true;
}

bool EditX::_FileProgramBanks_Action()
{
    V2_FunctionsModule::OrganizeEdit(1, 0);
    return true;
}

bool EditX::_FileProgramBankNames_Action()
{
    if (CommandTargets::ShowBankNames)
        CommandTargets::ShowBankNames();
    return true;
}

bool EditX::_FileLoadAllvr2Data_Action()
{
    Files_Module::F_LOAD(6, QString(), 0);
    return true;
}

bool EditX::_FileSaveAllvr2Data_Action()
{
    Files_Module::F_SAVE(6, QString(), 0, QString(), QString());
    return true;
}

bool EditX::_FileLoadSysexFile_Action()
{
    Files_Module::F_LOAD(15, QString(), 98);
    return true;
}

bool EditX::_FileSaveAllDataasSysexfile_Action()
{
    Files_Module::F_SAVE(15, QString(), 98, QString(), QString());
    return true;
}

bool EditX::_ProgramLoadSingleProgram_Action()
{
    ModPop::ProgramListMenu(15, 0, 0);
    return false;
}

bool EditX::_ProgramSaveSingleProgram_Action()
{
    // The program is saved as the instrument holds it, once its edit buffer has come in.
    ModPop::ProgramListMenu(12, 0, 0);
    return false;
}

bool EditX::_LoadProgramBankToProgramBank_Action(int index)
{
    File_Manager::Load_Single_Bank_As(index);
    return false;
}

bool EditX::_SaveProgramBankProgramBank_Action(int index)
{
    File_Manager::Save_Single_Bank_As(index, Window_Menus::GetSynthBankName(index));
    return false;
}
