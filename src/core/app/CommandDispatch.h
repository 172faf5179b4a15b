#pragma once

#include "core/app/CommandCodes.h"
#include "core/app/Installed.h"

#include <QString>
#include <QtGlobal>

#include "core/model/Layer.h"

class V2_program;

// The three dispatchers that buttons, menu items and panels hand a number or a name to:
// command codes, librarian-window codes and action names. The work behind an entry that
// needs a window is done by a target that the window's code installs; an entry whose target
// is not installed yet does nothing.
namespace ModuleNew {

// Performs the action of a command (a drawn button's command, a fixed code of a handler).
void SendCommandMessage(CommandCode code);

} // namespace ModuleNew

namespace ModPop {

// Librarian-side windows and views: bank manager, genetics view, morpher view, snapshots
// window, phantom banks window, and a snapshot of the edit buffer.
void AccessPRO(LibrarianCode code);

// Actions chosen by name ("Receive", "Send", "Global", ...); an unknown name does nothing.
void EditorsListMenu(const QString &name);

// Program commands on the bank slot (bank 0-7, program 0-127) or on the edit buffer (see
// ProgramCommand). A slot command with a bank or program out of range does nothing; the
// commands on the edit buffer and EditCurrentSlot do not read the slot.
void ProgramListMenu(ProgramCommand code, qint64 bank = 0, qint64 program = 0);

} // namespace ModPop

// Work behind the dispatch entries that belongs to windows: one set of them, which the upper
// layer implements and installs at start-up. Until it is installed the entries do nothing.
namespace CommandTargets {

class Windows
{
public:
    virtual ~Windows() = default;

    // Switches the main window to a view.
    virtual void OrganizeEdit(MainView view) = 0;
    // Shows the main editor window and brings it to the front.
    virtual void ShowMainWindow() = 0;
    // "V-Piano" window: shown, or centred on the first screen when it is not open.
    virtual void ShowPiano() = 0;
    // "X-Y Pad" window.
    virtual void ShowXYPad() = 0;
    // "Program Bank Manager" window.
    virtual void ShowBankManager() = 0;
    // "Snapshots" window.
    virtual void ShowSnapshots() = 0;
    // "Phantom Banks" window.
    virtual void ShowPhantomBanks() = 0;
    // The sequencer window of a layer.
    virtual void ShowSequencer(Layer layer) = 0;
    // "Split Point" window: its width (the window is made on first use), and showing it with its
    // top-left corner at (left, top).
    virtual qint64 SplitWindowWidth() = 0;
    virtual void ShowSplitWindow(qint64 left, qint64 top) = 0;
    // Developer window "Sequencer Note List", shown and filled.
    virtual void ShowSequencerNoteList() = 0;
    // Developer window of the edit buffer's sequencer bytes, shown and filled.
    virtual void ShowSequencerData() = 0;

    // The program library's copy buffer: a copy of the program alone; a copy of the edit buffer
    // alone (and the instrument's edit buffer asked for); its first program into the edit buffer;
    // its programs into the current bank from program on.
    virtual void CopyOneProgram(const V2_program &program) = 0;
    virtual void CopyEditProgram() = 0;
    virtual void PasteToEdit() = 0;
    virtual void PasteToBank(qint64 bank, qint64 program) = 0;
    // The Rename window on a bank slot.
    virtual void RenameBankProgram(qint64 bank, qint64 program) = 0;
    // The Rename window on a program shown by a program display: kind "ED" renames the program,
    // "LR" its layer B.
    virtual void RenameProgram(V2_program &program, qint64 bank, qint64 number, const QString &kind) = 0;
    // The Rename window on the program library's item at position item of the category.
    virtual void RenameLibraryItem(qint64 category, qint64 item) = 0;
    // "Program Bank Names" window: shown (made when none is open) and brought to the front.
    virtual void ShowBankNames() = 0;

    // Bank transfers with the instrument: one editor bank (0-7) transmitted after a question, the
    // four user banks, the factory data into F1-F4 and out (after its own question); the Receive
    // window for a kind of receive.
    virtual void TransmitBank(int bank0to7) = 0;
    virtual void TransmitAllUser() = 0;
    virtual void TransmitAllFactoryCategorized() = 0;
    virtual void ReceiveBank(ReceiveKind receiveType) = 0;
    // "Zarezev~8 Program Importer" window.
    virtual void ShowZ08Importer() = 0;
    // "Patch Maker" window.
    virtual void ShowPatchMaker() = 0;
    // The template window of a kind.
    virtual void ShowTemplateWindow(TemplateKind kind) = 0;
    // "Copy Layers from other Programs" window.
    virtual void ShowLayerLibrary() = 0;
    // The OS update window, shown modally: returns when it has closed.
    virtual void ShowOSUpdater() = 0;
    // The "Add To Librarian" dialog on a copy of the program.
    virtual void AddToLibrarian(const V2_program &program) = 0;
    // The Preferences window: shown (made when none is open) and brought to the front.
    virtual void ShowPreferences() = 0;
    // The "MIDI Setup" window: shown (made when none is open) and brought to the front.
    virtual void ShowMidiSetup() = 0;
    // The About view on the main window's intro panel; nothing without a panel.
    virtual void ShowAbout() = 0;
    // The program library files a copy of the record at the end of the category (0-25) and the
    // bank manager, opened when it is closed, shows that category.
    virtual void FileInLibrary(const QByteArray &record, qint64 category) = 0;
    // A library category (0-25) got a new name: the category button of that index of every
    // category view of the banks shows it.
    virtual void RenameCategoryButton(int index, const QString &name) = 0;
    // The main window's wait (1000 ms) for the instrument's edit buffer asked for after a copy of
    // the edit buffer; nothing without a main window.
    virtual void WaitForEditCopy() = 0;
};

// The installed windows, the running session's (session().commandTargets); nullptr while none are.
Windows *windows();

// Installs those windows (nullptr: none) and returns the ones installed before.
Windows *install(Windows *targets);

// Windows installed for as long as it lives (the ones before are put back after).
using Installation = Installed<Windows, &install, &windows>;

} // namespace CommandTargets
