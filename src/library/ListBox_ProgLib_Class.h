#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QStringList>

#include "controls/ProgramRowsView.h"

class Library_Class;
class QDrag;
class QMimeData;
class V2_program;

// The library list: one row per record of the library's current category (Current_Cat of
// NewLibrary_Module::PLIB()), row r standing for record r. Rows carry nothing of their own; a
// fill only sets the row count. Selecting a row, or clicking its send icon, auditions the
// record; the list's commands add, delete, move, copy and write records.
//
// The list knows nothing of the window around it: what it needs it asks its Owner, and after a
// change of the library it raises ChangeCategory there, so that the owner shows the current
// category again. Without an owner every question answers false or 0.
class ListBox_ProgLib_Class : public ProgramRowsView<QListView>
{
    Q_OBJECT
public:
    class Owner
    {
    public:
        virtual ~Owner() = default;
        // Selecting a row auditions it at once, and the rows show no send icon.
        virtual bool isAUTO() { return false; }
        // The owner window's height in pixels.
        virtual qint64 getParentHeight() { return 0; }
        // The library changed: the owner shows Current_Cat again (fun_DisplayCat).
        virtual void ChangeCategory() {}
        // After an import of a library file.
        virtual void DISPLAY_CATS() {}
        virtual void DISPLAY_BANK() {}
        // The first bank slot of a write from the library (fun_WriteProgramsFromLib).
        virtual qint64 getCurProgram() { return 0; }
        // The pointer entered the list.
        virtual void MouseEnter() {}
        // A row drag is about to start from the row: the owner fills the drag and answers
        // whether it starts.
        virtual bool DragRow(QDrag &, qint64) { return false; }
        // A program drag moves over the list at (x, y) of the viewport: true refuses the drop.
        virtual bool DragOver(int, int, const QMimeData &) { return false; }
        // A program drag was dropped on the list.
        virtual void DropObject(const QMimeData &) {}
    };

    explicit ListBox_ProgLib_Class(QWidget *parent = nullptr);
    ~ListBox_ProgLib_Class() override;

    void setOwner(Owner *owner) { m_owner = owner; }

    // The destination category of a move of records: the last category count clicked.
    qint64 Cur_MoveTo = 0;
    // The owner's isAUTO; false without an owner.
    bool ownerAuto() const { return m_owner && m_owner->isAUTO(); }

    // The row height of the list's view: 48 Expanded, 20 Name Only, 32 Names and Category.
    int defaultRowHeight() const { return m_rowHeight; }
    void setDefaultRowHeight(int height);

    qint64 rowCount() const;
    // The lowest selected row, -1 when none is selected.
    qint64 selectedRow() const;
    // Makes the row the only selected one (-1: none).
    void setSelectedRow(qint64 row);

    void setListindex(int row) override { setSelectedRow(row); }

    // --- Showing, selecting, auditioning ----------------------------------------------------
    void Event_Change();
    void Change_LibSelection(qint64 row);
    void send_LibSelection(qint64 row);
    void Action();
    void SEND(qint64 row);
    // A click at (x, y) of the row's cell: true when it hit the send icon and was handled.
    bool Event_CellClick(qint64 row, qint64 column, int x, int y);
    // The send icon's zone of a row at this row height and list width.
    static bool inSendIcon(int rowHeight, int listWidth, int x, int y);
    void RenameItem();
    bool Assert() const;
    bool notAsserted(qint64 row) const;
    void setHeight();
    void fun_DisplayCat(qint64 category);
    QString fun_getCatSizeString(qint64 category) const;
    QList<qint64> get_Selected() const;
    void Select_CurCat(qint64 category);
    void RefreshMe();
    QByteArray get_Name(qint64 row) const;

    // --- Commands -------------------------------------------------------------------------
    void fun_Add_Program(const QByteArray &image, qint64 category);
    void fun_Add_ProgramsFromBankToLIB(const QList<qint64> &programs, qint64 bank, qint64 category);
    void fun_DeleteCurrentCat();
    void fun_DeleteSelected();
    void fun_Delete_All();
    void fun_MoveFromCurCatToOtherCat(qint64 target);
    void fun_Add_ProgramsToCat(const QList<const V2_program *> &programs, qint64 category);
    // Offers to save a library that holds programs; Cancel, or a save that did not complete,
    // keeps the library. True when the library was emptied.
    bool fun_New_Library();
    void fun_Add_FromCopyToLib(qint64 category);
    bool fun_Add_BankToLib();
    void fun_CopyProgramsFromLib();
    void fun_Add_FromDragToLib(qint64 category);
    // The 11 texts of the context menu for the selected rows (empty when none is selected).
    QStringList popUpTexts() const;
    // Writes the selected records into the current bank from the owner's getCurProgram on,
    // through the Send window after its question.
    void fun_WriteProgramsFromLib();
    // Runs the context menu's command of that index.
    void runPopUpCommand(qint64 code);
    // The context menu at (x, y) of the list, and its command.
    void PopUp(int x, int y);

    // --- Imports --------------------------------------------------------------------------
    bool Load_LibraryPrg_As();
    bool Load_LibraryPrg_Import_As();
    void Drop_File_toLib(const QString &path);
    bool Import_Data(const QByteArray &data);
    bool Load_Program_Single_to_Lib(const QByteArray &data);
    bool Load_LibraryPrgSysex_File(const QByteArray &data);

protected:
    // Program drags and library files are dropped in.
    bool fillRowDrag(QDrag &drag, int row) override;
    bool takesDrag(const QMimeData &data) const override;
    bool refusesDropAt(const QPoint &at, const QMimeData &data, Qt::DropAction action) override;
    void takeDrop(const QMimeData &data, Qt::DropAction action) override;
    void pointerEntered() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    class Rows;
    Library_Class *library() const;
    void raiseChangeCategory();
    void audition(qint64 row);
    QString rangeText(const QList<qint64> &rows) const;

    Rows *m_rows;
    Owner *m_owner = nullptr;
    int m_rowHeight;
};
