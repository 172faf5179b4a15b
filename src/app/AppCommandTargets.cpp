/*
 * Carries out each command, librarian and program-list entry by handing it to the window or module
 * that does the work, so the dispatchers never reach those windows directly. The entries that run
 * timed work (bank transmits and receives, the patch maker, the OS updater and the sequencer data
 * view) pass on the timer service held from construction, and the others take none. Registration
 * comes from the m_installed member built with this object.
 */
#include "app/AppCommandTargets.h"

#include "app/PrefWin.h"
#include "app/SNAP.h"
#include "banks/BankPreview.h"
#include "banks/CatBankCont.h"
#include "banks/M_REC.h"
#include "banks/Window_Menus_Transmit.h"
#include "banks/renwin.h"
#include "editor/EditX.h"
#include "editor/MIDI_IO.h"
#include "editor/Splach_Support.h"
#include "editor/V2_FunctionsModule.h"
#include "generator/AddToWin.h"
#include "library/NewLibrary_Module.h"
#include "library/ListBox_ProgLib_Class.h"
#include "library/P_BANK.h"
#include "core/model/newUpdateModule_Sequencer.h"
#include "phantom/PhanSnd.h"
#include "tools/ADOSUP.h"
#include "tools/DebSeq.h"
#include "tools/DebugSeq.h"
#include "tools/Layer_Lib_Win.h"
#include "tools/MousePad.h"
#include "tools/PatchMaker.h"
#include "tools/SplitW.h"
#include "tools/TemplateWindow.h"
#include "tools/VPiano.h"
#include "z08/Z8_Export.h"

// m_timers is a reference, so the timer service given here must outlive this object.
AppCommandTargets::AppCommandTargets(const TimerService &timers) : m_timers(timers) {}

void AppCommandTargets::OrganizeEdit(MainView view)
{
    // With no main window the view change is dropped rather than passed on.
    if (EditX::existing())
        V2_FunctionsModule::OrganizeEdit(view);
}

void AppCommandTargets::ShowMainWindow()
{
    // The existing main window is brought forward and never created here.
    if (EditX *main = EditX::existing())
        EditX::bringToFront(main);
}

void AppCommandTargets::ShowPiano() { VPiano::ShowPiano(); }
void AppCommandTargets::ShowXYPad() { MousePad::showPad(); }
void AppCommandTargets::ShowBankManager() { P_BANK::ShowMe(); }
void AppCommandTargets::ShowSnapshots() { SNAP::showSnapshots(); }
void AppCommandTargets::ShowPhantomBanks() { PhanSnd::showPhantomBanks(); }
void AppCommandTargets::ShowSequencer(Layer layer) { newUpdateModule::ShowSequencer(layer); }
// Answers with the Split Point strip's current widget width.
qint64 AppCommandTargets::SplitWindowWidth() { return SplitW::instance()->width(); }
void AppCommandTargets::ShowSplitWindow(qint64 left, qint64 top) { SplitW::showAt(left, top); }
void AppCommandTargets::ShowSequencerNoteList() { DebSeq::showAndFill(); }
void AppCommandTargets::ShowSequencerData() { DebugSeq::showEditBuffer(m_timers); }
void AppCommandTargets::CopyOneProgram(const V2_program &program) { NewLibrary_Module::copyOneProgram(program); }
void AppCommandTargets::CopyEditProgram() { NewLibrary_Module::copyEditProgram(); }
void AppCommandTargets::PasteToEdit() { NewLibrary_Module::pasteToEdit(); }
void AppCommandTargets::PasteToBank(qint64 bank, qint64 program) { NewLibrary_Module::pasteToBank(bank, program); }
void AppCommandTargets::RenameBankProgram(qint64 bank, qint64 program) { renwin::renameBankProgram(bank, program); }

// This only loads the program into the rename window. Unlike RenameLibraryItem, it does not show
// the window.
void AppCommandTargets::RenameProgram(V2_program &program, qint64 bank, qint64 number, const QString &kind)
{
    renwin::instance()->Set_Rename(program, bank, number, kind);
}

void AppCommandTargets::RenameLibraryItem(qint64 category, qint64 item)
{
    // Library items are set up with the kind tag "LL", and the rename window is shown right after.
    renwin *window = renwin::instance();
    window->Set_RenameLib(category, item, QStringLiteral("LL"));
    window->show();
}
void AppCommandTargets::ShowBankNames() { BankPreview::showWindow(); }
// The bank number is passed on unchanged, and no range check is made here.
void AppCommandTargets::TransmitBank(int bank0to7) { Window_Menus::Menu_Transmit_Bank(bank0to7, m_timers); }
void AppCommandTargets::TransmitAllUser() { Window_Menus::Menu_Transmit_All_user(m_timers); }
void AppCommandTargets::TransmitAllFactoryCategorized() { Window_Menus::Menu_Transmit_All_Factory_Banks_Categorized(m_timers); }
// The receive kind reaches M_REC as its integer value. Template kinds are passed the same way
// below.
void AppCommandTargets::ReceiveBank(ReceiveKind receiveType) { M_REC::ShowMe(int(receiveType), m_timers); }
void AppCommandTargets::ShowZ08Importer() { Z8_Export::showWindow(); }
void AppCommandTargets::ShowPatchMaker() { PatchMaker::instance(m_timers)->ShowMe(); }
void AppCommandTargets::ShowTemplateWindow(TemplateKind kind) { TemplateWindow::showWindow(int(kind)); }
void AppCommandTargets::ShowLayerLibrary() { Layer_Lib_Win::showWindow(); }
void AppCommandTargets::ShowOSUpdater() { ADOSUP::ShowModal(m_timers); }
void AppCommandTargets::AddToLibrarian(const V2_program &program) { AddToWin::instance()->AddToLib(program); }

void AppCommandTargets::ShowPreferences() { PrefWin::showPreferences(); }
void AppCommandTargets::ShowMidiSetup() { MIDI_IO::Show(); }
void AppCommandTargets::ShowAbout() { Splach_Support::ShowAbout(); }
// The record goes through P_BANK::instance() into the bank manager's library grid under the given
// category.
void AppCommandTargets::FileInLibrary(const QByteArray &record, qint64 category)
{
    P_BANK::instance()->LibGrid()->fun_Add_Program(record, category);
}

void AppCommandTargets::RenameCategoryButton(int index, const QString &name) { CatBankCont::RenameCategoryButton(index, name); }

void AppCommandTargets::WaitForEditCopy()
{
    // This starts the main window's expect-copy timer with a 1000 ms interval. With no main
    // window, nothing is started.
    if (EditX *main = EditX::existing())
        main->TimerExpectCopy().start(1000);
}
