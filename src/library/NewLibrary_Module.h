#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class Library_Class;

namespace NewLibrary_Module {

// The program library, made once at start-up; empty until then.
extern std::unique_ptr<Library_Class> PLIB;

// True from a copy of the edit buffer until the main window's wait for the instrument's
// reply ends.
inline bool Expected_PROG_Copy = false;

// The program-write window: asks (title, question) and, confirmed, writes the copy buffer's
// programs into the current bank's slots first to last, paced, returning when it has closed.
// Does nothing while that window has not installed itself in PasteWindow.
void EXE_PasteToProgramBank(qint64 first, qint64 last, const QString &title, const QString &question);
inline std::function<void(qint64 first, qint64 last, const QString &title, const QString &question)> PasteWindow;

// The bank manager window redraws its library side (the list of the current category, its
// label and the category boxes) after a library item was renamed. Empty until that window
// installs it.
inline std::function<void()> DISPLAY_CATS;

// The bank manager's transmit of the current bank (Program_Module::Cur_SBn): the Transmit Bank
// command for that bank, through CommandTargets::TransmitBank.
void ProgLib_Transmit_Bank();
// The bank manager's receive of the current bank: the Receive window for kind Cur_SBn + 1,
// through CommandTargets::ReceiveBank.
void ProgLib_Receive_Bank();

// Connects the program commands (ModPop::ProgramListMenu) to the copy buffer of PLIB.
void installCommandTargets();

// The instrument's model name, used in dialog titles and suggested file names.
inline const QString SYNTH_NAME = QStringLiteral("Zarezev VER2");
// True while the bank manager window is open.
inline bool Win_Lib_prg = false;

// "U 1" to "U 4" for banks 0-3, "F 1" to "F 4" for banks 4-7.
QString Bank_Name_Short(qint64 bank);
// "User 1" to "User 4", "Factory 1" to "Factory 4".
QString Bank_Name_Long(qint64 bank);
// The slot's label, as Declaration_Module::FormatPrg gives it.
QString Format_BankProg(qint64 bank, qint64 program);

// Makes the library and reads its autosave file; the drops into the library reach it from then on.
void makeLibrary();

// The default name of a category: 0 to 25 are the program categories; any other number
// gives the empty string.
QString Default_Category(qint64 category);

} // namespace NewLibrary_Module
