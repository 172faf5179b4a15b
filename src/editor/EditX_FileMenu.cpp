#include "editor/EditX.h"

#include "editor/V2_FunctionsModule.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Window_Menus.h"
#include "core/files/File_Manager.h"
#include "core/files/Files_Module.h"

// File menu. The loads that end in the Bank Loader wait for its loaders; the bank windows and
// the importer wait for their windows' targets, Program Banks for the banks panel.
void EditX::AddMenuHandlers_File()
{
    bindCommand(QStringLiteral("FileQuit"), [this] { return _FileQuit_Action(); });
    bindCommand(QStringLiteral("FilePreferences"), [this] { return _FilePreferences_Action(); });
    bindWhenViewBuilt(QStringLiteral("FileProgramBanks"), QStringLiteral("PRBK"),
                      [this] { return _FileProgramBanks_Action(); });
    bindWhenInstalled(QStringLiteral("FileLoadAllvr2Data"), QStringLiteral("FileServices::loadBanksToBanks"),
                      [this] { return _FileLoadAllvr2Data_Action(); });
    bindCommand(QStringLiteral("FileSaveAllvr2Data"), [this] { return _FileSaveAllvr2Data_Action(); });
    bindWhenInstalled(QStringLiteral("FileLoadSysexFile"), QStringLiteral("FileServices::loadSysexToBanks"),
                      [this] { return _FileLoadSysexFile_Action(); });
    bindCommand(QStringLiteral("FileSaveAllDataasSysexfile"), [this] { return _FileSaveAllDataasSysexfile_Action(); });
    bindCommand(QStringLiteral("ProgramLoadSingleProgram"), [this] { return _ProgramLoadSingleProgram_Action(); });
    bindCommand(QStringLiteral("ProgramSaveSingleProgram"), [this] { return _ProgramSaveSingleProgram_Action(); });
    bindIndexedWhenInstalled(QStringLiteral("LoadProgramBankToProgramBank"), QStringLiteral("FileServices::loadSysexToBanks"),
                             [this](int index) { return _LoadProgramBankToProgramBank_Action(index); });
    bindIndexedCommand(QStringLiteral("SaveProgramBankProgramBank"),
                       [this](int index) { return _SaveProgramBankProgramBank_Action(index); });
    bindWhenInstalled(QStringLiteral("FileVr208BankManagerLibrarian"), QStringLiteral("CommandTargets::ShowBankManager"),
                      [this] { return _FileVr208BankManagerLibrarian_Action(); });
    bindWhenInstalled(QStringLiteral("FilePhantomBanks"), QStringLiteral("CommandTargets::ShowPhantomBanks"),
                      [this] { return _FilePhantomBanks_Action(); });
    bindWhenInstalled(QStringLiteral("FileProgramBankNames"), QStringLiteral("CommandTargets::ShowBankNames"),
                      [this] { return _FileProgramBankNames_Action(); });
    bindWhenInstalled(QStringLiteral("FileZarezev08toVER2ProgramConverter"),
                      QStringLiteral("CommandTargets::ShowZ08Importer"),
                      [this] { return _FileZarezev08toVER2ProgramConverter_Action(); });
}

bool EditX::_FileQuit_Action()
{
    // The close box's path: the quit question, the save-all, then the end of the run.
    close();
    return false;
}

bool EditX::_FilePreferences_Action()
{
    if (CommandTargets::Windows *windows = CommandTargets::windows())
        windows->ShowPreferences();
    return true;
}

bool EditX::_FileProgramBanks_Action()
{
    V2_FunctionsModule::OrganizeEdit(MainView::Banks);
    return true;
}

bool EditX::_FileProgramBankNames_Action()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowBankNames();
    return true;
}

bool EditX::_FileLoadAllvr2Data_Action()
{
    Files_Module::F_LOAD(FileKind::AllBanks);
    return true;
}

bool EditX::_FileSaveAllvr2Data_Action()
{
    // A failed write has been reported where it failed; a cancelled dialog ends the command.
    (void)Files_Module::F_SAVE(FileKind::AllBanks);
    return true;
}

bool EditX::_FileLoadSysexFile_Action()
{
    Files_Module::F_LOAD(FileKind::RawSysex, SysexTarget::Banks);
    return true;
}

bool EditX::_FileSaveAllDataasSysexfile_Action()
{
    // A failed write has been reported where it failed; a cancelled dialog ends the command.
    (void)Files_Module::F_SAVE(FileKind::RawSysex);
    return true;
}

bool EditX::_ProgramLoadSingleProgram_Action()
{
    ModPop::ProgramListMenu(ProgramCommand::LoadEdit);
    return false;
}

bool EditX::_ProgramSaveSingleProgram_Action()
{
    // The program is saved as the instrument holds it, once its edit buffer has come in.
    ModPop::ProgramListMenu(ProgramCommand::SaveEdit);
    return false;
}

bool EditX::_LoadProgramBankToProgramBank_Action(int index)
{
    File_Manager::Load_Single_Bank_As(index);
    return false;
}

bool EditX::_SaveProgramBankProgramBank_Action(int index)
{
    // A failed write has been reported; a cancelled dialog ends the command.
    (void)File_Manager::Save_Single_Bank_As(index, Window_Menus::GetSynthBankName(index));
    return false;
}

bool EditX::_FileVr208BankManagerLibrarian_Action()
{
    ModPop::AccessPRO(LibrarianCode::BankManager);
    return true;
}

bool EditX::_FilePhantomBanks_Action()
{
    ModPop::AccessPRO(LibrarianCode::PhantomBanks);
    return true;
}

bool EditX::_FileZarezev08toVER2ProgramConverter_Action()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowZ08Importer();
    return true;
}
