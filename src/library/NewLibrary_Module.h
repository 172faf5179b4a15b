#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class Library_Class;
class V2_program;

namespace DragTargets {
class LibraryRecords;
}

namespace NewLibrary_Module {

// The library of a run, held by the program's Session (made on first use).
struct LibraryState
{
    LibraryState();
    ~LibraryState();
    LibraryState(const LibraryState &) = delete;
    LibraryState &operator=(const LibraryState &) = delete;

    // The program library, made once at start-up; empty until then.
    std::unique_ptr<Library_Class> PLIB;
    // True from a copy of the edit buffer until the main window's wait for the instrument's
    // reply ends.
    bool Expected_PROG_Copy = false;
    // The view of PLIB through which the program drags reach its records.
    std::unique_ptr<DragTargets::LibraryRecords> records;
};
// The running session's (session().library).
std::unique_ptr<Library_Class> &PLIB();
bool &Expected_PROG_Copy();
// The library's records as the program drags reach them; nullptr while there is no library.
DragTargets::LibraryRecords *libraryRecords();

// The bank manager's transmit of the current bank (session().slot.Cur_SBn): the Transmit Bank
// command for that bank, through the installed window targets.
void ProgLib_Transmit_Bank();
// The bank manager's receive of the current bank: the Receive window for kind Cur_SBn + 1,
// through the installed window targets.
void ProgLib_Receive_Bank();
// The bank's file: a bank file read into the Bank Loader with the bank as its destination
// (nothing is written into the bank store here), and the bank saved as 128 program dumps under
// the suggested name SYNTH_NAME + " Bank " + the bank's short name.
void ProgLib_Load_Bank(int bank);
void ProgLib_Save_Bank(int bank);
// An all-banks file chosen in the open dialog, into the Bank Loader.
void ProgLib_Load_ALL_Data();
// The factory data of the program's resources, into the Bank Loader titled "Factory Presets".
void ProgLib_Load_Factory_Presets();

// The program commands' copy buffer (ModPop::ProgramListMenu), that of PLIB: a copy of the
// program alone; a copy of the edit buffer alone; its first program into the edit buffer; its
// programs into the bank from program on. Each does nothing while there is no library.
void copyOneProgram(const V2_program &program);
void copyEditProgram();
void pasteToEdit();
void pasteToBank(qint64 bank, qint64 program);

// The instrument's model name, used in dialog titles and suggested file names.
inline const QString SYNTH_NAME = QStringLiteral("Zarezev VER2");

// "U 1" to "U 4" for banks 0-3, "F 1" to "F 4" for banks 4-7.
QString Bank_Name_Short(qint64 bank);
// "User 1" to "User 4", "Factory 1" to "Factory 4".
QString Bank_Name_Long(qint64 bank);
// The slot's label, as Declaration_Module::FormatPrg gives it.
QString Format_BankProg(qint64 bank, qint64 program);

// Makes the library and starts reading its autosave file on a thread of its own (its records and
// names reach the lists when the read is over); the drops into the library reach it from then on.
void makeLibrary();

// The default name of a category: 0 to 25 are the program categories; any other number
// gives the empty string.
QString Default_Category(qint64 category);

} // namespace NewLibrary_Module
