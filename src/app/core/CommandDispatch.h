#pragma once

#include "app/core/CommandCodes.h"

#include <QString>
#include <QtGlobal>

#include <functional>

#include "model/Layer.h"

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

// Work behind the dispatch entries that belongs to windows. Each is empty until the window's
// code installs it.
namespace CommandTargets {

// Switches the main window to a view.
inline std::function<void(MainView view)> OrganizeEdit;
// Shows the main editor window and brings it to the front.
inline std::function<void()> ShowMainWindow;
// "V-Piano" window: shown, or centred on the first screen when it is not open.
inline std::function<void()> ShowPiano;
// "X-Y Pad" window.
inline std::function<void()> ShowXYPad;
// "Program Bank Manager" window.
inline std::function<void()> ShowBankManager;
// "Snapshots" window.
inline std::function<void()> ShowSnapshots;
// "Phantom Banks" window.
inline std::function<void()> ShowPhantomBanks;
// The sequencer window of a layer.
inline std::function<void(Layer layer)> ShowSequencer;
// "Split Point" window: its width (the window is made on first use), and showing it with its
// top-left corner at (left, top).
inline std::function<qint64()> SplitWindowWidth;
inline std::function<void(qint64 left, qint64 top)> ShowSplitWindow;
// Developer window "Sequencer Note List", shown and filled.
inline std::function<void()> ShowSequencerNoteList;

// The program library's copy buffer: a copy of the program alone; a copy of the edit buffer
// alone (and the instrument's edit buffer asked for); its first program into the edit buffer;
// its programs into the current bank from program on.
inline std::function<void(const V2_program &program)> CopyOneProgram;
inline std::function<void()> CopyEditProgram;
inline std::function<void()> PasteToEdit;
inline std::function<void(qint64 bank, qint64 program)> PasteToBank;
// The Rename window on a bank slot.
inline std::function<void(qint64 bank, qint64 program)> RenameBankProgram;
// "Program Bank Names" window: shown (made when none is open) and brought to the front.
inline std::function<void()> ShowBankNames;

// Bank transfers with the instrument: one editor bank (0-7) transmitted after a question, the
// four user banks, the factory data into F1-F4 and out (after its own question); the Receive
// window for a kind of receive.
inline std::function<void(int bank0to7)> TransmitBank;
inline std::function<void()> TransmitAllUser;
inline std::function<void()> TransmitAllFactoryCategorized;
inline std::function<void(ReceiveKind receiveType)> ReceiveBank;
// "Zarezev~8 Program Importer" window.
inline std::function<void()> ShowZ08Importer;
// "Patch Maker" window.
inline std::function<void()> ShowPatchMaker;
// The template window of a kind.
inline std::function<void(TemplateKind kind)> ShowTemplateWindow;
// "Copy Layers from other Programs" window.
inline std::function<void()> ShowLayerLibrary;
// The OS update window, shown modally: returns when it has closed.
inline std::function<void()> ShowOSUpdater;
// The "Add To Librarian" dialog on a copy of the program.
inline std::function<void(const V2_program &program)> AddToLibrarian;

} // namespace CommandTargets
