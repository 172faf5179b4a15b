#pragma once

#include "core/app/DragList.h"
#include "core/app/NewLibrary_Module.h"
#include "core/model/ProgramLayout.h"

#include <QList>
#include <QStringList>
#include <QTableView>

#include <functional>

class QDrag;
class QMimeData;

// The bank manager's list of the current bank: 128 rows, row r standing for the slot
// (session().slot.Cur_SBn, r) and drawn from the bank store when it is painted, so another
// bank or a changed slot needs only a repaint. A click acts on the row: program selection, or
// an audition (the slot's program sent as the instrument's edit buffer) when the owner's
// isAUTO says so. A double-click renames the slot; a contextual click offers Copy, Paste,
// Rename and Initialize for the selected rows. Paste and Initialize write through the Send
// window after its question.
//
// While Declarations::GONOT is set, a selection change does nothing: an owner that sets the
// selection from code sets it first.
class ListBox_Prog_Class : public QTableView, public DragList
{
    Q_OBJECT
public:
    explicit ListBox_Prog_Class(QWidget *parent = nullptr);
    ~ListBox_Prog_Class() override;

    static constexpr int Rows = ProgramLayout::ProgramsPerBank;

    // The owner's answers; one left empty answers false or 0.
    std::function<bool()> isAUTO;
    std::function<void()> OpenMe;
    std::function<int()> getParentLeft;
    std::function<int()> getParentTop;
    // The pointer entered the list.
    std::function<void()> MouseEnter;
    // A row drag is about to start from the row: the owner fills the drag and answers whether
    // it starts. Without an answer no drag starts.
    std::function<bool(QDrag &drag, int row)> DragRow;
    // A program drag moves over the list at (x, y) of the viewport: true refuses the drop.
    std::function<bool(int x, int y, const QMimeData &data)> DragOver;
    // A program drag was dropped. The list takes program drags only: files are refused.
    std::function<void(const QMimeData &data)> DropObject;

    // While false the list ignores presses, double clicks and keys (its window is not the
    // active one); drops still land.
    void setTakesPresses(bool takes) { m_takesPresses = takes; }
    bool takesPresses() const { return m_takesPresses; }

    // The program drag manager's view of the list.
    bool isSelectedRow(int row) const override;
    QList<int> selectedRowList() const override { return get_Selected(); }
    int RowAt(const QPoint &at) const override;
    void setListindex(int row) override;

    int ListCount() const override;
    // The row the single-row commands act on: the current row when it is selected, else the
    // first selected row; -1 when none is selected.
    int ListIndex() const;
    int RowHeight() const;
    void setRowHeight(int height);

    // Opens the list once (on the first show or the first call): OpenMe, the row height of the
    // view mode, then the 128 rows.
    void Event_Open();
    // Selection or audition of the row; nothing for a row below 0, an empty list or while
    // Declarations::GONOT is set. session().slot.Cur_SPr becomes the row.
    void Action(int row);
    // The selected rows, ascending.
    QList<int> get_Selected() const;
    // True when a row is selected.
    bool assertSelected() const;
    void RefreshMe();
    // The context menu at (x, y) of the list; false (and no menu) when no row is selected.
    bool PopUp(int x, int y);
    // The menu's nine places: 0 "Copy: ", 1 "Paste: ", 2 "Rename: ", 3 "Initialize: " (an
    // empty place is not shown).
    QStringList PopUpItems() const;

    void EXE_CopyFromBank();
    void EXE_PasteToBank();
    void EXE_RenameProgram();
    void EXE_InitializeInBank();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    class Model;
    class Painter;
    void Event_Change();
    QString slotText(int row) const;

    Model *m_model;
    bool m_opened = false;
    NewLibrary_Module::ListRegistration m_refresher;
    NewLibrary_Module::ListRegistration m_viewModeListener;
    bool m_takesPresses = true;
};
