#pragma once

#include "controls/ProgramRowsView.h"

#include <QTableWidget>

class QAbstractItemDelegate;

// A phantom list whose name cells are renamed in place (the phantom bank list and the phantom
// program list): a double-click opens the selected row's name cell for editing, the cell an
// earlier double-click opened being set back first; every change of the edited text is held by
// the cell and handed to the store; the end of the edit makes the cell ordinary again. The rows
// are the program lists' shared rows on a table widget: the drag manager's view of them, drags
// out and in (the bank lists take neither), presses ignored while the list takes none.
class PhantomNameList : public ProgramRowsView<QTableWidget>
{
    Q_OBJECT
public:
    static constexpr int NameColumn = 1;

    // The row whose name cell the last double-click made editable (0 at creation).
    int Lastrow = 0;

    // The lowest selected row, -1 when none.
    int ListIndex() const;
    // Selects the row alone (nothing for a row the list does not have).
    void setListindex(int row) override;

    // Whether the name cell of the row is editable now.
    bool isNameEditable(int row) const;

    // A double-click on the list.
    virtual void Event_DoubleClick() = 0;
    // The edited text of a name cell changed.
    virtual void Event_CellTextChange(int row, int column, const QString &text) = 0;
    // The edit ended: the name cell of Lastrow is an ordinary cell again.
    virtual void Event_CellLostFocus();

protected:
    PhantomNameList(int columns, QWidget *parent);

    // The delegate that paints the cells and opens the name editor; the end of an edit reaches
    // Event_CellLostFocus. The list takes the display look with rows rowHeight high.
    void setUpCells(QAbstractItemDelegate *delegate, int rowHeight);
    // Makes the row's name cell (made when missing) the editable one and opens its editor.
    void openNameEditor(int row);
    // The cell holds the text as edited so far, for the store to read. The model stays quiet,
    // so the open editor is not handed the text back (which would move its cursor). False,
    // holding nothing, for another column or a row outside the list.
    bool holdEditedName(int row, int column, const QString &text);

    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void setNameEditable(int row, bool editable);
    // Closes an editor still open in the row's name cell, keeping what it holds.
    void closeNameEditor(int row);

    int m_editableRow = -1; // the row whose name cell is editable, -1 none
};
