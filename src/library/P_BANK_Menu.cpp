// The bank manager's menu bar: binding the items to the window's commands, the captions that
// follow the current bank, and the 45 commands.
#include "core/app/Session.h"
#include "library/P_BANK.h"

#include "core/app/HookProbe.h"
#include "controls/MesQ.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/MenuBank_Items.h"
#include "core/app/NewLibrary_Module.h"
#include "controls/BankListHooks.h"
#include "library/ListBox_Prog_Class.h"
#include "controls/MainWindowViews.h"
#include "controls/Splach_Support_Link.h"
#include "core/files/FactoryData.h"
#include "core/files/FileServices.h"
#include "core/files/File_Manager.h"
#include "core/files/Files_Module.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZUZ_FileL_Module_OsUpdate.h"
#include "core/files/Library_Class.h"
#include "library/Menu_Bank.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/Program_Module.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QAction>
#include <QMenu>

namespace {

// This builds a need that holds once the named hook is installed; the name is captured by value,
// so each call checks afresh.
std::function<bool()> hook(const char *name)
{
    const QString hookName = QString::fromLatin1(name);
    return [hookName] { return HookProbe::isInstalled(hookName); };
}

// This builds a need that holds once the main window's views are installed and the named view is
// built, checked afresh on each call.
std::function<bool()> view(const char *name)
{
    const QString viewName = QString::fromLatin1(name);
    return [viewName] {
        const MainWindowViews *views = MainWindowViews::installed();
        return views && views->isViewBuilt(viewName);
    };
}

// The same URL serves as the need of Help_HelpOnLine and as the target of its command, so the item
// is enabled only while that URL is valid.
QUrl helpPage() { return Splach_Support::WebPageUrl(Splach_Support::HelpPage()); }

} // namespace

Menu_Bank *P_BANK::menu() const { return Menu_Bank::instance(); }

QAction *P_BANK::menuEntry(const QString &name) const
{
    Menu_Bank *bar = menu();
    // The lookup by name is left to the bar; with no bar there is no entry.
    return bar ? bar->item(name) : nullptr;
}

void P_BANK::AddMenuHandlers()
{
    using P = P_BANK;
    // A default-constructed std::function is empty, and bindWaitingItems treats an empty need as
    // met, so these items bind on the first pass.
    const std::function<bool()> always;
    // What each command needs before it can run; an empty need is always met.
    const std::vector<std::tuple<const char *, std::function<bool()>, bool (P::*)()>> table{
        {"File_LoadAll", hook("FileServices::loadBanksToBanks"), &P::_File_LoadAll_Action},
        {"File_SaveAll", always, &P::_File_SaveAll_Action},
        {"File_LoadSysexFile", hook("FileServices::loadSysexToBanks"), &P::_File_LoadSysexFile_Action},
        {"File_SaveAllBanksasSysexFile", always, &P::_File_SaveAllBanksasSysexFile_Action},
        {"File_LoadFactoryPresets", hook("FileServices::loadBanksToBanks"), &P::_File_LoadFactoryPresets_Action},
        {"File_ProgramBanks", hook("CommandTargets::OrganizeEdit"), &P::_File_ProgramBanks_Action},
        {"File_PhantomProgramBanks", hook("CommandTargets::ShowPhantomBanks"), &P::_File_PhantomProgramBanks_Action},
        {"FileProgramBankNames", hook("CommandTargets::ShowBankNames"), &P::_FileProgramBankNames_Action},
        {"File_Quit", always, &P::_File_Quit_Action},
        {"Bank_Copy", always, &P::_Bank_Copy_Action},
        {"Bank_Paste", always, &P::_Bank_Paste_Action},
        {"Bank_Rename", always, &P::_Bank_Rename_Action},
        {"Bank_Initialize", always, &P::_Bank_Initialize_Action},
        {"Bank_EditProgramFromBank", always, &P::_Bank_EditProgramFromBank_Action},
        {"Bank_NewBank", always, &P::_Bank_NewBank_Action},
        {"Bank_LoadUserBank", hook("FileServices::loadSysexToBanks"), &P::_Bank_LoadUserBank_Action},
        {"Bank_SaveUserBank", always, &P::_Bank_SaveUserBank_Action},
        {"Bank_Search", hook("BankListHooks::ShowProgSearch"), &P::_Bank_Search_Action},
        {"Librarian_Copy", always, &P::_Librarian_Copy_Action},
        {"Librarian_Paste", always, &P::_Librarian_Paste_Action},
        {"Librarian_Cut", always, &P::_Librarian_Cut_Action},
        {"Librarian_Delete", always, &P::_Librarian_Delete_Action},
        {"Librarian_EditProgramFromLib", always, &P::_Librarian_EditProgramFromLib_Action},
        {"Librarian_Rename", always, &P::_Librarian_Rename_Action},
        {"Librarian_New", always, &P::_Librarian_New_Action},
        {"Librarian_ClearCategory", always, &P::_Librarian_ClearCategory_Action},
        {"Librarian_LoadFile", always, &P::_Librarian_LoadFile_Action},
        {"Librarian_Save", always, &P::_Librarian_Save_Action},
        {"Librarian_LoadSingleProgram", always, &P::_Librarian_LoadSingleProgram_Action},
        {"Librarian_LoadFromUserBank", always, &P::_Librarian_LoadFromUserBank_Action},
        {"Librarian_AddTopOffspring", always, &P::_Librarian_AddTopOffspring_Action},
        {"MIDI_MidiSetup", hook("CommandTargets::ShowMidiSetup"), &P::_MIDI_MidiSetup_Action},
        {"MIDI_GlobalSettings", view("GlbC"), &P::_MIDI_GlobalSettings_Action},
        {"MIDI_ReceiveUserBank", hook("CommandTargets::ReceiveBank"), &P::_MIDI_ReceiveUserBank_Action},
        {"MIDI_TransmitUserBank", hook("CommandTargets::TransmitBank"), &P::_MIDI_TransmitUserBank_Action},
        {"Generator_Genetics", view("SndMut"), &P::_Generator_Genetics_Action},
        {"Generator_Morpher", view("Morpher"), &P::_Generator_Morpher_Action},
        {"Options_Piano", hook("CommandTargets::ShowPiano"), &P::_Options_Piano_Action},
        {"Options_XYPad", hook("CommandTargets::ShowXYPad"), &P::_Options_XYPad_Action},
        {"ViewExpanded", always, &P::_ViewExpanded_Action},
        {"ViewNameOnly", always, &P::_ViewNameOnly_Action},
        {"ViewNamesandCategory", always, &P::_ViewNamesandCategory_Action},
        {"Help_About", hook("Splach_Support::IntroPanel"), &P::_Help_About_Action},
        {"Help_HelpOnLine", [] { return helpPage().isValid(); }, &P::_Help_HelpOnLine_Action},
        {"Help_OSUpdate", hook("CommandTargets::ShowOSUpdater"), &P::_Help_OSUpdate_Action},
    };
    // Without a bar the call returns before clearing, so m_waiting and m_commands keep whatever an
    // earlier call left in them.
    Menu_Bank *bar = menu();
    if (!bar)
        return;
    // Every item starts greyed; binding its name enables it. The one without a command stays so.
    for (QAction *item : bar->commandItems())
        item->setEnabled(false);
    // Clearing first makes a repeated call rebuild both tables instead of adding duplicate waiting
    // items.
    m_waiting.clear();
    m_commands.clear();
    for (const auto &[name, ready, command] : table)
        m_waiting.push_back({QString::fromLatin1(name), ready, command, false});
    bindWaitingItems();
    // Every choice from the bar goes through runMenuCommand by the item's name; the int argument
    // is ignored.
    bar->chosen = [this](const QString &name, int) { runMenuCommand(name); };
    // Each top-level menu retries the waiting items just before it opens, so an item whose window
    // or hook has come since is enabled by the time it is seen.
    for (QAction *title : bar->actions()) {
        if (QMenu *m = title->menu())
            connect(m, &QMenu::aboutToShow, this, &P_BANK::bindWaitingItems);
    }
}

void P_BANK::bindWaitingItems()
{
    Menu_Bank *bar = menu();
    for (WaitingItem &item : m_waiting) {
        // Bound items are skipped, so each name is inserted once; an item whose need is unmet
        // stays waiting for a later call.
        if (item.bound || (item.ready && !item.ready()))
            continue;
        item.bound = true;
        // Keys are lower-cased here and in runMenuCommand, so "file_quit" and "File_Quit" find the
        // same command.
        m_commands.insert(item.name.toLower(), item.command);
        if (bar) {
            // An item with no matching entry in the bar is still bound and can be run by its name.
            if (QAction *action = bar->item(item.name))
                action->setEnabled(true);
        }
    }
}

bool P_BANK::runMenuCommand(const QString &name)
{
    // value() gives a null member pointer for an unknown or still-waiting name, so such a name
    // returns false without running anything.
    const auto command = m_commands.value(name.toLower());
    return command && (this->*command)();
}

// --- File ------------------------------------------------------------------------------------

bool P_BANK::_File_LoadAll_Action()
{
    // Every command here returns true, so runMenuCommand reports false only for a name with no
    // bound command.
    NewLibrary_Module::ProgLib_Load_ALL_Data();
    return true;
}

bool P_BANK::_File_SaveAll_Action()
{
    // A failed write has been reported where it failed; a cancelled dialog ends the command.
    (void)Files_Module::F_SAVE(FileKind::AllBanks);
    return true;
}

bool P_BANK::_File_LoadSysexFile_Action()
{
    // The raw sysex file is loaded into the banks; its item waits for the loadSysexToBanks hook.
    Files_Module::F_LOAD(FileKind::RawSysex, SysexTarget::Banks);
    return true;
}

bool P_BANK::_File_SaveAllBanksasSysexFile_Action()
{
    // A failed write has been reported where it failed; a cancelled dialog ends the command.
    (void)Files_Module::F_SAVE(FileKind::RawSysex);
    return true;
}

bool P_BANK::_File_LoadFactoryPresets_Action()
{
    // Its item shares the need of File_LoadAll, the loadBanksToBanks hook.
    NewLibrary_Module::ProgLib_Load_Factory_Presets();
    return true;
}

bool P_BANK::_File_ProgramBanks_Action()
{
    // With no window registry the command does nothing but still counts as run.
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->OrganizeEdit(MainView::Banks);
    return true;
}

bool P_BANK::_File_PhantomProgramBanks_Action()
{
    ModPop::AccessPRO(LibrarianCode::PhantomBanks);
    return true;
}

bool P_BANK::_FileProgramBankNames_Action()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowBankNames();
    return true;
}

bool P_BANK::_File_Quit_Action()
{
    // Only this window goes: a close request hides it.
    close();
    return true;
}

// --- Bank ------------------------------------------------------------------------------------

bool P_BANK::_Bank_Copy_Action()
{
    m_PrgGrid->EXE_CopyFromBank();
    return true;
}

bool P_BANK::_Bank_Paste_Action()
{
    m_PrgGrid->EXE_PasteToBank();
    return true;
}

bool P_BANK::_Bank_Rename_Action()
{
    // A rename runs only with a selection, and it acts on the current bank and slot from the
    // session.
    if (m_PrgGrid->assertSelected())
        ModPop::ProgramListMenu(ProgramCommand::RenameSlot, session().slot.Cur_SBn, session().slot.Cur_SPr);
    return true;
}

bool P_BANK::_Bank_Initialize_Action()
{
    const int bank = session().slot.Cur_SBn;
    const int slot = session().slot.Cur_SPr;
    // A current bank or slot out of range does nothing; otherwise a freshly initialized program is
    // written to that slot through ZZZZZ::Send_Write_Program.
    if (bank < 0 || bank >= ProgramLayout::Banks || slot < 0 || slot >= ProgramLayout::ProgramsPerBank)
        return true;
    V2_program initial;
    initial.INITIALIZE();
    ZZZZZ::Send_Write_Program(initial, bank, slot, true);
    return true;
}

bool P_BANK::_Bank_EditProgramFromBank_Action()
{
    ModPop::ProgramListMenu(ProgramCommand::EditCurrentSlot, session().slot.Cur_SBn, session().slot.Cur_SPr);
    return true;
}

bool P_BANK::_Bank_NewBank_Action()
{
    const int bank = session().slot.Cur_SBn;
    if (bank < 0 || bank >= ProgramLayout::Banks)
        return true;
    // A three-button question: Bank_Warning turns OK into a save first, NO into going on, and
    // Cancel into a stop.
    const ZZZZZ::Answer answer = ZZZZZ::MOKBox(QStringLiteral("Would you like to save changes to the  ")
                                                   + NewLibrary_Module::SYNTH_NAME + QStringLiteral("  Bank?"),
                                               true, true, true);
    // Only a bank that was saved, or that the user chose not to save, is replaced.
    if (!Bank_Warning(answer))
        return true;
    // Every slot of the current bank is reset in place, then this list is redrawn and the other
    // bank views are updated for that bank.
    for (int slot = 0; slot < ProgramLayout::ProgramsPerBank; ++slot)
        Declaration_Module::V2_PROG()[size_t(bank)][size_t(slot)].INITIALIZE();
    DISPLAY_BANK();
    NewLibrary_Module::UpdateProgramBanks(bank);
    return true;
}

bool P_BANK::_Bank_LoadUserBank_Action()
{
    // This runs the same load as the bank Load button, on the current bank.
    NewLibrary_Module::ProgLib_Load_Bank(session().slot.Cur_SBn);
    return true;
}

bool P_BANK::_Bank_SaveUserBank_Action()
{
    NewLibrary_Module::ProgLib_Save_Bank(session().slot.Cur_SBn);
    return true;
}

bool P_BANK::_Bank_Search_Action()
{
    BankListHooks::ShowProgSearch();
    return true;
}

// --- Librarian -------------------------------------------------------------------------------

bool P_BANK::_Librarian_Copy_Action()
{
    m_LibGrid->fun_CopyProgramsFromLib();
    return true;
}

bool P_BANK::_Librarian_Paste_Action()
{
    if (const Library_Class *library = NewLibrary_Module::PLIB().get())
        m_LibGrid->fun_Add_FromCopyToLib(library->Current_Cat);
    return true;
}

bool P_BANK::_Librarian_Cut_Action()
{
    // A cut needs a selection; without one neither the copy nor the delete runs, so the copy
    // buffer keeps its old contents.
    if (!m_LibGrid->Assert())
        return true;
    m_LibGrid->fun_CopyProgramsFromLib();
    m_LibGrid->fun_DeleteSelected();
    return true;
}

bool P_BANK::_Librarian_Delete_Action()
{
    m_LibGrid->fun_DeleteSelected();
    return true;
}

bool P_BANK::_Librarian_EditProgramFromLib_Action()
{
    // This works like the library Edit button but skips OrganizeEdit, so the main window shows
    // whatever view it already had.
    const qint64 row = m_LibGrid->selectedRow();
    if (m_LibGrid->notAsserted(row))
        return true;
    m_LibGrid->SEND(row);
    hide();
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowMainWindow();
    return true;
}

bool P_BANK::_Librarian_Rename_Action()
{
    m_LibGrid->RenameItem();
    return true;
}

bool P_BANK::_Librarian_New_Action()
{
    m_LibGrid->fun_New_Library();
    return true;
}

bool P_BANK::_Librarian_ClearCategory_Action()
{
    // This clears the current category through the list, not through CatBox_PopUpChoice's Clear.
    m_LibGrid->fun_DeleteCurrentCat();
    return true;
}

bool P_BANK::_Librarian_LoadFile_Action()
{
    // This runs the same loader as the library Import button, not the one behind the Load button.
    m_LibGrid->Load_LibraryPrg_Import_As();
    return true;
}

bool P_BANK::_Librarian_Save_Action()
{
    if (Library_Class *library = NewLibrary_Module::PLIB().get())
        // A failed write has been reported; a cancelled dialog ends the command.
        (void)library->file_Save_Library_As(QString());
    return true;
}

bool P_BANK::_Librarian_LoadSingleProgram_Action()
{
    File_Manager::Load_RAM_Program_As();
    return true;
}

bool P_BANK::_Librarian_LoadFromUserBank_Action()
{
    m_LibGrid->fun_Add_BankToLib();
    return true;
}

bool P_BANK::_Librarian_AddTopOffspring_Action()
{
    CopyFromTopToLib();
    return true;
}

// --- MIDI, generators, options, view, help -------------------------------------------------------

bool P_BANK::_MIDI_MidiSetup_Action()
{
    // Its item waits for the ShowMidiSetup hook, and the command then calls MIDI_Module directly.
    MIDI_Module::Show_MIDI_Setup();
    return true;
}

bool P_BANK::_MIDI_GlobalSettings_Action()
{
    // Global settings open as the Globals view of the main window; the item waits until the GlbC
    // view is built.
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->OrganizeEdit(MainView::Globals);
    return true;
}

bool P_BANK::_MIDI_ReceiveUserBank_Action()
{
    NewLibrary_Module::ProgLib_Receive_Bank();
    return true;
}

bool P_BANK::_MIDI_TransmitUserBank_Action()
{
    NewLibrary_Module::ProgLib_Transmit_Bank();
    return true;
}

bool P_BANK::_Generator_Genetics_Action()
{
    ModPop::AccessPRO(LibrarianCode::Genetics);
    return true;
}

bool P_BANK::_Generator_Morpher_Action()
{
    // The item waits for the Morpher view to be built before this can run.
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->OrganizeEdit(MainView::Morpher);
    return true;
}

bool P_BANK::_Options_Piano_Action()
{
    ModPop::EditorsListMenu(QStringLiteral("Piano"));
    return true;
}

bool P_BANK::_Options_XYPad_Action()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowXYPad();
    return true;
}

bool P_BANK::_ViewExpanded_Action()
{
    // Modes 0, 1 and 2 follow the three View items in order: expanded, name only, and names and
    // category.
    NewLibrary_Module::Change_List_View_Mode(0);
    return true;
}

bool P_BANK::_ViewNameOnly_Action()
{
    NewLibrary_Module::Change_List_View_Mode(1);
    return true;
}

bool P_BANK::_ViewNamesandCategory_Action()
{
    NewLibrary_Module::Change_List_View_Mode(2);
    return true;
}

bool P_BANK::_Help_About_Action()
{
    if (CommandTargets::Windows *windows = CommandTargets::windows())
        windows->ShowAbout();
    return true;
}

bool P_BANK::_Help_HelpOnLine_Action()
{
    // This opens the same URL whose validity enabled the item.
    Splach_Support::OpenWebPage(helpPage());
    return true;
}

bool P_BANK::_Help_OSUpdate_Action()
{
    ZUZ_FileL_Module::OSUPDATER();
    return true;
}
