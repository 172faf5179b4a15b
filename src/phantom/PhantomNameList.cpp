/*
 * Gives the phantom lists in-place renaming of their name column. openNameEditor closes and resets
 * the previously opened row (Lastrow) before making the new row editable and opening its editor.
 * The delegate's closeEditor signal reaches the virtual Event_CellLostFocus, and subclasses
 * implement the double-click and text-change events.
 */
#include "phantom/PhantomNameList.h"

#include "phantom/PhantomListCells.h"
#include "phantom/PhantomListRows.h"

#include <QAbstractItemDelegate>
#include <QMouseEvent>

PhantomNameList::PhantomNameList(int columns, QWidget *parent) : ProgramRowsView<QTableWidget>(parent)
{
    setColumnCount(columns);
}

int PhantomNameList::ListIndex() const
{
    return PhantomListRows::first(*this);
}

void PhantomNameList::setListindex(int row)
{
    PhantomListRows::selectRun(*this, row, 1);
}

void PhantomNameList::setUpCells(QAbstractItemDelegate *delegate, int rowHeight)
{
    setItemDelegate(delegate);
    // The virtual call lets a subclass also restore the cell when an edit ends.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] { Event_CellLostFocus(); });
    PhantomListCells::setUp(*this, rowHeight);
}

bool PhantomNameList::isNameEditable(int row) const
{
    return row >= 0 && row == m_editableRow;
}

void PhantomNameList::setNameEditable(int row, bool editable)
{
    // A row outside the list leaves no row editable.
    if (editable)
        m_editableRow = row >= 0 && row < rowCount() ? row : -1;
    else if (row == m_editableRow)
        m_editableRow = -1;
}

void PhantomNameList::closeNameEditor(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const QModelIndex index = model()->index(row, NameColumn);
    if (QWidget *editor = indexWidget(index)) {
        // The editor's text is committed before closing, so it is kept rather than dropped.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void PhantomNameList::openNameEditor(int row)
{
    // The earlier editor is closed and made ordinary before Lastrow moves on; otherwise its row
    // would stay editable.
    closeNameEditor(Lastrow);
    setNameEditable(Lastrow, false);
    Lastrow = row;
    setNameEditable(row, true);
    QTableWidgetItem *cell = item(row, NameColumn);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, NameColumn, cell);
    }
    // editItem needs the editable flag, since setUp switched off every edit trigger.
    cell->setFlags(cell->flags() | Qt::ItemIsEditable);
    editItem(cell);
}

bool PhantomNameList::holdEditedName(int row, int column, const QString &text)
{
    if (column != NameColumn || row < 0 || row >= rowCount())
        return false;
    if (QTableWidgetItem *cell = item(row, NameColumn)) {
        const QSignalBlocker quiet(model());
        cell->setText(text);
    }
    return true;
}

void PhantomNameList::Event_CellLostFocus()
{
    setNameEditable(Lastrow, false);
}

void PhantomNameList::mouseDoubleClickEvent(QMouseEvent *event)
{
    ProgramRowsView<QTableWidget>::mouseDoubleClickEvent(event);
    // Only the left button counts as a double-click for renaming.
    if (event->button() == Qt::LeftButton)
        Event_DoubleClick();
}
