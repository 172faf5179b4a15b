#pragma once

#include "core/app/MenuTree.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTableWidget>

#include <array>
#include <vector>

// The phantom bank store: up to 1001 banks of 128 programs kept only on the computer, each a
// raw bank image of 262,144 bytes with a name. It reads "ver2phantombanks.dat" from the
// preferences folder when it is made and writes it back at quit; in between everything lives
// in memory. The store is bound to one pair of lists at a time (the pair last given to
// populate): a bank list (column 0 the number and ".", column 1 the name) and a program list
// (column 0 "001".."128", column 1 the name, column 2 the category). The store follows the
// bound bank list's selection itself (Select_Bank); the lists' owners need not.
class PhantomClass
{
public:
    static constexpr int MaxBanks = 1001;
    static constexpr int Programs = ProgramLayout::ProgramsPerBank;
    static constexpr qsizetype BankBytes = qsizetype(Programs) * ProgramLayout::ImageSize; // 262,144

    // Reads the phantom bank file at the path (normally Path_PhantomData()). When there is none,
    // or it is refused, the store holds one bank "INITIAL PROGRAMS" of initial programs. A
    // refused file that is not empty is first kept as a backup and the user told; when it
    // cannot be kept, it is left where it is and never written over in this run.
    explicit PhantomClass(const QString &path = Path_PhantomData());
    PhantomClass(const PhantomClass &) = delete;
    PhantomClass &operator=(const PhantomClass &) = delete;
    ~PhantomClass();

    // ---- Data ----
    qint64 uCount = -1;                 // index of the last bank; -1 = no bank
    std::vector<QByteArray> DATA;       // MaxBanks slots; 0..uCount hold a bank each
    QByteArray NEW_LINE = QByteArrayLiteral("\r\n");
    std::vector<QByteArray> BANK_NAME;  // MaxBanks slots, the names as bytes
    QPointer<QTableWidget> LIST_PROG;   // the bound program list; null when unbound or gone
    QPointer<QTableWidget> LIST_BANK;   // the bound bank list
    bool ACTIVE = false;                // true: phantom banks shown; false: a factory bank
    std::array<V2_program, Programs> PHAN_P; // the programs of the bank on display
    bool WRITE_TYPE = false;            // the Write Program dialog writes into a phantom bank
    qint64 phan_BANK = -1;              // the selected bank, -1 none
    qint64 phan_PROG = -1;              // the selected program (the lowest selected row), -1 none
    qint64 FactBank = -1;               // the factory bank (0-3) shown in factory mode, -1 none

    // ---- The file ----
    // The preferences folder + "ver2phantombanks.dat".
    static QString Path_PhantomData();
    // Writes every bank and name to the path, atomically. With no bank nothing is written and
    // true returned. A failed write is reported to the user; false then.
    [[nodiscard]] bool PreSave_PHANTOM(const QString &path);
    // Replaces the banks and names by those of the file when it is accepted; a refused file
    // changes nothing and gives false.
    bool PreLoad_PHANTOM(const QString &path);
    // The save at quit into Path_PhantomData(). False when it failed, or when a damaged file
    // could not be kept as a backup at start (it is then left alone).
    [[nodiscard]] bool saveAtQuit();
    // True when a damaged file could not be moved aside at start.
    bool fileHeld() const { return m_fileHeld; }

    // ---- Banks and slots ----
    // Appends a bank of exactly 262,144 bytes (any other length adds nothing). A name shorter
    // than 3 bytes is replaced by the bank's number. A full store adds nothing and says so.
    // With a bank list bound, its row is added and selected, and program row 0 selected.
    bool add_Bank(const QByteArray &data, const QByteArray &name);
    // One bank of 128 initial programs named "INITIAL PROGRAMS", added last.
    void EXE_AddInitializedBank();
    QByteArray get_prgData(qint64 bank, qint64 prog) const;
    void set_prgData(qint64 bank, qint64 prog, const QByteArray &image);
    QByteArray export_Str(qint64 bank) const;
    // The bank's bytes to write into; an empty scratch array for a bank not in the store.
    QByteArray &export_Mem(qint64 bank);
    // The names and images of banks 0..uCount.
    QList<QByteArray> banks() const;
    QList<QByteArray> names() const;

    // ---- Lists ----
    // Binds the pair and fills the bank list; the program list fills when a bank row is
    // selected. A null list binds nothing for that side.
    void populate(QTableWidget *bankList, QTableWidget *progList);
    // Shows the bank selected in the bound bank list in the program list.
    void Select_Bank();
    // Factory mode: shows factory bank 0-3 of the factory data in the program list.
    void Change_FactoryList(qint64 bank);
    // Refreshes phan_BANK and phan_PROG from the bound lists (in factory mode the bank is the
    // factory bank shown, phan_BANK stays); a list no longer there keeps its recorded value.
    // True when a bank and a program are selected.
    bool assert_BP();
    // The selected program rows, ascending; empty when nothing is selected.
    QList<int> get_Selected();
    // Writes PHAN_P(row) back into the selected phantom bank and redraws its row. In factory
    // mode only the row is redrawn: no phantom bank changes.
    void Update_Row(qint64 row);
    // The selected program to the instrument's edit buffer, shown in the editor's voice view.
    void Send_and_edit();
    static QString formatPH(qint64 i);  // "001".."128"
    static QString FormatPhan(qint64 i); // "1".."128"

    // ---- Editing (changes act in phantom mode only; copying works in both) ----
    // Nothing calls it: the window's menu item has its own handler.
    bool _EditAddCurrentProgram_Action() { return false; }
    // Writes the edit buffer, given this name and category, into the selected slot (the
    // recorded selection). With ask: "No banks avaiable!" without banks, "Select program
    // destination." without a slot, and "Replace <name>?" unless the slot holds the initial
    // program's name (letter case counted). True when written.
    bool EXE_AddCurrentProg(const QByteArray &name, qint64 category, bool ask);
    // Asks the instrument for its edit buffer; its arrival runs EXE_AddCurrentProg with ask.
    void menu_EditAddCurrentProgram();
    void EXE_InitializePhantom();
    void menu_EditInitialize();
    // The program takes the text of its name cell (cut to 20 bytes); stored in phantom mode.
    void EXE_renamePhantomRow(qint64 row);
    void EXE_ChangeCategory();
    void EXE_CopyFromPhantom();
    void menu_EditCopyX();
    void EXE_PasteToPhantom();
    void menu_EditPaste();
    // "5  Name", "5  Name and 6  Other", "5  Name... to 10  Other" (rows clamped to 0-127).
    QString String_PhantomRange(qint64 first, qint64 last) const;
    // Removes the selected bank; the banks after it move down.
    void menu_EditClearBank();
    // The bank takes the text of its name cell.
    void EXE_renamePhantomBank(qint64 row);
    void menu_EditAddIntializedbank();

    // ---- The program list's context menu ----
    // The menu for the selection (empty when nothing is selected): tags 5 add the current
    // program, 1 copy, 2 paste (only with programs copied), 4 initialize.
    MenuNode PROG_Popmenu();
    // Shows that menu at the screen point and runs the choice.
    void construct_PROG_Popmenu(int x, int y);
    void EXE_PROG_menu(int tag);

    // ---- Collections and loads (phantom mode only) ----
    void menu_FileSaveBankCollectionFile();
    // Asks for a file and writes the collection into it. True when it was written.
    [[nodiscard]] bool File_Save_Set();
    void menu_EditNewCollection();
    void menu_FileLoadBankCollectionFile();
    void menu_LoadBankFromFromFile();
    void menu_LoadFromProgramBank(int bank);
    void menu_LoadFromGeneticsTopOffSpring();
    // The images of PHAN_P(0..127) joined.
    QByteArray collectPhantomBank() const;

    // ---- Export and dump of the bank on display ----
    void menu_ExportBank(int bank);
    void Format_PhProgram_Bank(int bank, bool reset);
    void menu_MIDIDumpBanktoBank(int bank);
    // The suggested file name of an export addressed to instrument bank n.
    QString exportName(int bank) const;

private:
    bool loadAtStart(const QString &path);
    void apply(const QList<QByteArray> &banks, const QList<QByteArray> &names);
    void bindBankList(QTableWidget *list);
    void fillProgramRows();
    // Shows PHAN_P(row) in its row and, in phantom mode, stores it into bank phan_BANK.
    void writeRow(qint64 row);
    // phan_BANK and phan_PROG from the lists still there.
    void readSelectionBack();
    bool bankInStore(qint64 bank) const { return bank >= 0 && bank <= uCount; }

    bool m_fileHeld = false;
    QString m_path;
    QMetaObject::Connection m_bankSelection;
    // What export_Mem hands out for a bank not in the store, emptied on each such call.
    QByteArray m_noBank;
};
