#pragma once

#include "core/app/Registration.h"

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

// The bank lists' refresh: every list that shows a bank (the main window's bank list, the bank
// manager's program list) registers here and is redrawn when that bank's data changed.
// The list view mode: the row height every program list uses.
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

// The program commands' copy buffer (ModPop::ProgramListMenu), that of PLIB: a copy of the
// program alone; its first program into the edit buffer; its programs into the bank from
// program on. Each does nothing while there is no library. (The copy of the edit buffer,
// which the main window waits on, is the library window folder's copyEditProgram.)
void copyOneProgram(const V2_program &program);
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

// The default name of a category: 0 to 25 are the program categories; any other number
// gives the empty string.
QString Default_Category(qint64 category);

// The Send window's runs (SendWindow), each through the installed window and doing nothing
// while none is. The bank is the target bank (CurrentBank: session().slot.Cur_SBn).
inline constexpr int CurrentBank = -1;
// The copy buffer's programs 0, 1, ... into slots first to last.
void EXE_PasteToProgramBank(qint64 first, qint64 last, const QString &title, const QString &question,
                            int bank = CurrentBank);
// The library records at rows 0, 1, ... of the category into slots first to last.
void EXE_WriteProgramsFromLib(qint64 first, qint64 last, qint64 category, const QString &title,
                              const QString &question, const QList<qint64> &rows, int bank = CurrentBank);
// The initial program into each of the slots.
void EXE_Initialize_Programs_In_Bank(int bank, const QString &title, const QString &question,
                                     const QList<qint64> &slotNumbers);

// The lists registered for redraws and view modes, the running session's
// (session().listRegistries).
struct ListRegistries;

// A list's registration, taken away when it goes (or is reset). It is kept in the session it was
// made in: a registration that outlives that session takes nothing from a later one.
using ListRegistration = Registration;

// Redraws every list that shows the bank (0-7). Sends nothing and changes no data.
void UpdateProgramBanks(int bank);

// A list registers its redraw for as long as it holds the registration.
using BankListRefresher = std::function<void(int bank)>;
[[nodiscard]] ListRegistration addBankListRefresher(BankListRefresher refresher);

// The row heights of the three list view modes.
inline constexpr int ExpandedRowsHeight = 48;   // mode 0, "Expanded"
inline constexpr int NamesRowsHeight = 20;      // mode 1, "Names only "
inline constexpr int CategoriesRowsHeight = 32; // any other mode, "Names and Categories"

struct Lists
{
    // The row height of the program lists; a list takes it when it opens.
    int RowsHeight = ExpandedRowsHeight;
};
// The running session's (session().lists).
int &RowsHeight();

// The row height of a view mode: 48 for 0, 20 for 1, 32 for any other mode.
int rowsHeightOfMode(int mode);

// Sets RowsHeight for the mode and gives it to every program list that registered.
void Change_List_View_Mode(int mode);

// A list registers its change of view mode for as long as it holds the registration.
using ViewModeListener = std::function<void(int mode)>;
[[nodiscard]] ListRegistration addViewModeListener(ViewModeListener listener);

} // namespace NewLibrary_Module
