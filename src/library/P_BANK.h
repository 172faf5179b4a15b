#pragma once

#include "controls/SingleWindow.h"
#include "core/app/DragTargets.h"
#include "core/app/NewLibrary_Module.h"
#include "controls/QlbBut.h"
#include "library/CatBox_Class.h"
#include "library/ListBox_ProgLib_Class.h"
#include "core/model/ProgramLayout.h"

#include <QHash>
#include <QMainWindow>

#include <array>
#include <functional>
#include <vector>

class ArrowButton;
namespace ZZZZZ {
enum class Answer;
}
class LedCheckClassLb;
class ListBox_Prog_Class;
class Menu_Bank;
class QAction;
class QLabel;
class QLineEdit;

// The Program Bank Manager: one bank of the instrument beside the program library. At the left
// the bank command buttons, the eight bank buttons and the list of the current bank's 128
// programs; in the middle the two arrows (bank to library, library to bank) and the column of
// the 26 category boxes; at the right the library command buttons, the current category's name
// and the library list of that category.
//
// One window for the run: made on first use, shown; a close only hides it (its state stays), so
// it is destroyed when the program quits. While it is not the active window its lists ignore
// presses, but drops from other windows still land on them.
class P_BANK : public QMainWindow,
               public SingleWindow<P_BANK, WhenMade::Shown>,
               public ListBox_ProgLib_Class::Owner,
               public CatBox_Class::Owner,
               public DragTargets::LibraryView
{
    Q_OBJECT
public:
    // A bank button: its index is its bank (0-3 U1-U4, 4-7 F1-F4).
    class ButB_Class : public QlbBut
    {
    public:
        ButB_Class(int index, P_BANK *owner);
    };
    // A category box: its index is its category (0-25).
    class CatBox_Item : public CatBox_Class
    {
    public:
        CatBox_Item(int index, P_BANK *owner);
    };

    static constexpr int ContentWidth = 1025;
    static constexpr int ContentHeight = 760;
    static constexpr int BankButtons = ProgramLayout::Banks;
    static constexpr int CategoryBoxes = ProgramLayout::Categories;
    static constexpr QRgb BackgroundColour = 0x282828;

    // Shows the window (made when there is none) and brings it to the front: command 501.
    static void ShowMe();
    // Destroys the window (the program quits; tests).
    static void destroy();

    ~P_BANK() override;

    // The category whose name the rename field edits.
    qint64 CatToChange = 0;

    // --- Controls ---------------------------------------------------------------------------
    QWidget *content() const { return m_content; }
    ListBox_ProgLib_Class *LibGrid() const { return m_LibGrid; }
    ListBox_Prog_Class *PrgGrid() const { return m_PrgGrid; }
    // nullptr for an index without a member.
    QlbBut *ButB(int index) const;
    CatBox_Class *CatBox(int index) const;
    QlbBut *but_Bank_LOAD() const { return m_but_Bank_LOAD; }
    QlbBut *but_Bank_SAVE() const { return m_but_Bank_SAVE; }
    QlbBut *but_Bank_REC() const { return m_but_Bank_REC; }
    QlbBut *but_Bank_TRAN() const { return m_but_Bank_TRAN; }
    QlbBut *but_Lib_LOAD() const { return m_but_Lib_LOAD; }
    QlbBut *but_Lib_AddCur() const { return m_but_Lib_AddCur; }
    QlbBut *but_Lib_NEW() const { return m_but_Lib_NEW; }
    QlbBut *PushEdL() const { return m_PushEdL; }
    QlbBut *PushEdB() const { return m_PushEdB; }
    QlbBut *but_Lib_SAVE() const { return m_but_Lib_SAVE; }
    QlbBut *but_Lib_IMPORT() const { return m_but_Lib_IMPORT; }
    LedCheckClassLb *AutoBLD() const { return m_AutoBLD; }
    LedCheckClassLb *AutoLAA() const { return m_AutoLAA; }
    ArrowButton *but_ARROW_toLib() const { return m_but_ARROW_toLib; }
    ArrowButton *but_ARROW_toBank() const { return m_but_ARROW_toBank; }
    QLabel *CurCLab() const { return m_CurCLab; }
    QLabel *NotifyT() const { return m_NotifyT; }
    QLineEdit *CatText() const { return m_CatText; }

    // How many times the opening arrangement ran (once per window).
    int openRuns() const { return m_openRuns; }

    // --- Handlers of the buttons ------------------------------------------------------------
    void ButB_OpenMe(QlbBut &button);
    void ButB_Changed(QlbBut &button);
    void but_Bank_LOAD_Changed();
    void but_Bank_SAVE_Changed();
    void but_Bank_REC_Changed();
    void but_Bank_TRAN_Changed();
    void PushEdB_Changed();
    void but_Lib_AddCur_Changed();
    void but_Lib_NEW_Changed();
    void but_Lib_LOAD_Changed();
    void but_Lib_SAVE_Changed();
    void but_Lib_IMPORT_Changed();
    void PushEdL_Changed();
    void AutoLAA_Clicked();
    void but_ARROW_toLib_Action();
    void but_ARROW_toBank_Action();

    // --- The lists: answers and drags --------------------------------------------------------
    bool PrgGrid_isAUTO() const;
    bool LibGrid_isAUTO() const;
    qint64 LibGrid_getCurProgram() const;
    bool PrgGrid_DragRow(QDrag &drag, int row);
    bool PrgGrid_DragOver(int x, int y);
    void PrgGrid_DropObject(const QMimeData &item);
    bool LibGrid_DragRow(QDrag &drag, qint64 row);
    bool LibGrid_DragOver(int x, int y);
    void LibGrid_DropObject(const QMimeData &item);

    // --- Category boxes and the rename field --------------------------------------------------
    void CatBox_MouseDown_Name(int index);
    void CatBox_MouseDown_NUM(int index);
    // The entries of box i's pop-up menu, in the places paste, clear, rename, reset (an empty
    // place is not shown).
    QStringList CatBox_PopUpEntries(int index) const;
    // Acts on the chosen place of that menu (-1: none).
    void CatBox_PopUpChoice(int index, qint64 choice);
    void CatBox_DropObject(int index, const QMimeData &item);
    void CatText_Show();
    void CatText_Hide();
    // Stores a category's new name (2 to 20 bytes of UTF-8, a longer one cut before the
    // character that byte 20 would split) and redraws every place that shows it.
    void RenameCategory(const QString &name, qint64 category);

    // --- Redraws and commands -----------------------------------------------------------------
    void DISPLAY_BANK() override;
    void DISPLAY_CATS() override;
    void ResizeMe();
    void Add_FromBankToLib();
    void CopyFromTopToLib();
    // The save step of New Bank after its question, given its answer: false for Cancel; OK
    // offers the bank for saving (false when that save did not happen); NO is true.
    bool Bank_Warning(ZZZZZ::Answer answer);

    // --- Window events --------------------------------------------------------------------
    void Event_Activate();
    void Event_Deactivate();

    // --- The menu bar ----------------------------------------------------------------------
    Menu_Bank *menu() const;
    // The entry of that name anywhere in the bar (letter case not counted); nullptr when none.
    QAction *menuEntry(const QString &name) const;
    // Runs the command bound to the item's name; false when it has none or it is greyed.
    bool runMenuCommand(const QString &name);
    // Binds each item's name to its command. An item whose window or service is not there yet
    // stays greyed and is freed when its menu next opens after it came.
    void AddMenuHandlers();
    // Binds the items whose window or service has come since.
    void bindWaitingItems();

    bool _File_LoadAll_Action();
    bool _File_SaveAll_Action();
    bool _File_LoadSysexFile_Action();
    bool _File_SaveAllBanksasSysexFile_Action();
    bool _File_LoadFactoryPresets_Action();
    bool _File_ProgramBanks_Action();
    bool _File_PhantomProgramBanks_Action();
    bool _FileProgramBankNames_Action();
    bool _File_Quit_Action();
    bool _Bank_Copy_Action();
    bool _Bank_Paste_Action();
    bool _Bank_Rename_Action();
    bool _Bank_Initialize_Action();
    bool _Bank_EditProgramFromBank_Action();
    bool _Bank_NewBank_Action();
    bool _Bank_LoadUserBank_Action();
    bool _Bank_SaveUserBank_Action();
    bool _Bank_Search_Action();
    bool _Librarian_Copy_Action();
    bool _Librarian_Paste_Action();
    bool _Librarian_Cut_Action();
    bool _Librarian_Delete_Action();
    bool _Librarian_EditProgramFromLib_Action();
    bool _Librarian_Rename_Action();
    bool _Librarian_New_Action();
    bool _Librarian_ClearCategory_Action();
    bool _Librarian_LoadFile_Action();
    bool _Librarian_Save_Action();
    bool _Librarian_LoadSingleProgram_Action();
    bool _Librarian_LoadFromUserBank_Action();
    bool _Librarian_AddTopOffspring_Action();
    bool _MIDI_MidiSetup_Action();
    bool _MIDI_GlobalSettings_Action();
    bool _MIDI_ReceiveUserBank_Action();
    bool _MIDI_TransmitUserBank_Action();
    bool _Generator_Genetics_Action();
    bool _Generator_Morpher_Action();
    bool _Options_Piano_Action();
    bool _Options_XYPad_Action();
    bool _ViewExpanded_Action();
    bool _ViewNameOnly_Action();
    bool _ViewNamesandCategory_Action();
    bool _Help_About_Action();
    bool _Help_HelpOnLine_Action();
    bool _Help_OSUpdate_Action();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Content;
    friend SingleWindow;
    explicit P_BANK(QWidget *parent = nullptr);

    void Layout();
    void CreateControls();
    void Event_Open();
    void Event_Paint(QPainter &g);
    QlbBut *commandButton(int left, int top, int width, const QString &toolTip);
    void setUpButton(QlbBut &button, const QString &caption);
    void setLibraryToolTips();
    void setMenuCaption(const char *item, const QString &text);
    void afterEdit();

    // ListBox_ProgLib_Class::Owner
    bool isAUTO() override { return LibGrid_isAUTO(); }
    qint64 getParentHeight() override;
    void ChangeCategory() override { DISPLAY_CATS(); }
    qint64 getCurProgram() override { return LibGrid_getCurProgram(); }
    void MouseEnter() override { CatText_Hide(); }
    bool DragRow(QDrag &drag, qint64 row) override { return LibGrid_DragRow(drag, row); }
    bool DragOver(int x, int y, const QMimeData &) override { return LibGrid_DragOver(x, y); }
    void DropObject(const QMimeData &item) override { LibGrid_DropObject(item); }

    // CatBox_Class::Owner
    qint64 getCurCat(CatBox_Class &) override;
    QColor getBackColor(CatBox_Class &) override;
    QString GetCaption(CatBox_Class &box) override;
    QString getNumOfItems(CatBox_Class &box) override;
    void Notify(CatBox_Class &box, const QString &text) override;
    void MouseDown_Name(CatBox_Class &box) override { CatBox_MouseDown_Name(box.index()); }
    void MouseDown_NUM(CatBox_Class &box) override { CatBox_MouseDown_NUM(box.index()); }
    void PopUp_Name(CatBox_Class &box, int x, int y) override;
    void DropObject(CatBox_Class &box, const QMimeData &item) override { CatBox_DropObject(box.index(), item); }

    // DragTargets::LibraryView
    void RefreshLibList() override;
    void fun_MoveFromCurCatToOtherCat(qint64 category) override;

    QWidget *m_content = nullptr;
    ListBox_ProgLib_Class *m_LibGrid = nullptr;
    ListBox_Prog_Class *m_PrgGrid = nullptr;
    std::array<ButB_Class *, BankButtons> m_ButB{};
    QlbBut *m_but_Bank_LOAD = nullptr;
    QlbBut *m_but_Bank_SAVE = nullptr;
    QlbBut *m_but_Bank_REC = nullptr;
    QlbBut *m_but_Bank_TRAN = nullptr;
    QlbBut *m_but_Lib_LOAD = nullptr;
    QlbBut *m_but_Lib_AddCur = nullptr;
    QlbBut *m_but_Lib_NEW = nullptr;
    QlbBut *m_PushEdL = nullptr;
    QlbBut *m_PushEdB = nullptr;
    QlbBut *m_but_Lib_SAVE = nullptr;
    QlbBut *m_but_Lib_IMPORT = nullptr;
    LedCheckClassLb *m_AutoBLD = nullptr;
    LedCheckClassLb *m_AutoLAA = nullptr;
    ArrowButton *m_but_ARROW_toLib = nullptr;
    ArrowButton *m_but_ARROW_toBank = nullptr;
    QLabel *m_CurCLab = nullptr;
    std::array<CatBox_Item *, CategoryBoxes> m_CatBox{};
    QLabel *m_NotifyT = nullptr;
    QLineEdit *m_CatText = nullptr;

    int m_openRuns = 0;
    NewLibrary_Module::ListRegistration m_viewModeListener;

    // The menu commands: bound ones by lower-case item name; the others wait for what they need.
    struct WaitingItem
    {
        QString name;
        std::function<bool()> ready;
        bool (P_BANK::*command)();
        bool bound = false;
    };
    std::vector<WaitingItem> m_waiting;
    QHash<QString, bool (P_BANK::*)()> m_commands;
};
