#pragma once

#include "controls/ProgramTableView.h"
#include "core/app/NewLibrary_Module.h"
#include "core/model/ProgramLayout.h"

#include <QList>
#include <QStringList>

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
class ListBox_Prog_Class : public ProgramTableView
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
    // A row drag (DragRow of the table) asks the owner to fill the drag.
    // A program drag moves over the list at (x, y) of the viewport: true refuses the drop.
    std::function<bool(int x, int y, const QMimeData &data)> DragOver;
    // A program drag was dropped. The list takes program drags only: files are refused.
    std::function<void(const QMimeData &data)> DropObject;

    // Selects the row alone (-1: none) and scrolls it into view.
    void setListindex(int row) override;

    // The row the single-row commands act on: the current row when it is selected, else the
    // first selected row; -1 when none is selected.
    int ListIndex() const;

    // The list opens once (Event_Open of the table: on the first show or the first call):
    // OpenMe, the row height of the view mode, then the 128 rows.

    // Selection or audition of the row; nothing for a row below 0, an empty list or while
    // Declarations::GONOT is set. session().slot.Cur_SPr becomes the row.
    void Action(int row);
    // The selected rows, ascending.
    QList<int> get_Selected() const;
    // True when a row is selected.
    bool assertSelected() const;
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
    void opened() override;
    void paintCell(QPainter &g, const QStyleOptionViewItem &option, int row, int column) override;
    bool refusesDropAt(const QPoint &at, const QMimeData &data, Qt::DropAction action) override;
    void takeDrop(const QMimeData &data, Qt::DropAction action) override;
    void pointerEntered() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void Event_Change();
    QString slotText(int row) const;

    NewLibrary_Module::ListRegistration m_refresher;
    NewLibrary_Module::ListRegistration m_viewModeListener;
};
