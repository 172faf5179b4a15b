/*
 * A table of program slots that is filled either by scanning the bank store (the Populate_ fills)
 * or row by row by the owner, with each row's slot recorded in BANK and PROG. A selection change
 * goes through Event_Change to ACTION, using the slot the owner gives back through get_BankNo and
 * get_ProgNo; while setListindex holds blocked, no ACTION is raised. A mouse press becomes
 * Event_CellClick in cell coordinates, which selects the row and raises Pop_Menu or Pop_Cat.
 * Painting is left to the owner's two paint hooks, with plain fallbacks.
 */
#include "banks/List_Box_Class.h"

#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QDrag>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

// BANK and PROG start zero-filled at RecordedRows entries and are only overwritten, never resized.
List_Box_Class::List_Box_Class(QWidget *parent)
    : ProgramTableView(parent), BANK(RecordedRows, 0), PROG(RecordedRows, 0)
{
    // Single selection makes the lowest selected row in ListIndex the only one.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Event_Change(); });
}

List_Box_Class::~List_Box_Class() = default;

int List_Box_Class::ListIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex &i : rows) {
        if (first < 0 || i.row() < first)
            first = i.row();
    }
    return first;
}

void List_Box_Class::setListindex(int row)
{
    // While blocked, the selectionChanged signal reaches Event_Change and returns there, so no
    // ACTION is raised.
    blocked = true;
    if (row >= 0 && row < ListCount()) {
        const QModelIndex index = model()->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Cleared before scrolling and the repaint, so later selection changes raise ACTION again.
        blocked = false;
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
        blocked = false;
    }
    RefreshMe();
}

void List_Box_Class::Change_View(int mode)
{
    setRowHeight(NewLibrary_Module::rowsHeightOfMode(mode));
    RefreshMe();
}

void List_Box_Class::Add_Row(int bank, int program)
{
    // The new row's index is the count before the append, so the first row added is 0.
    const int row = ListCount();
    appendRows(1);
    // Past RecordedRows the row is still appended but its slot is not recorded.
    if (row < RecordedRows) {
        BANK[size_t(row)] = bank;
        PROG[size_t(row)] = program;
    }
}

void List_Box_Class::AppendRows(int count)
{
    appendRows(count);
}

void List_Box_Class::DeleteAllRows()
{
    setRows(0);
}

template <typename Test>
void List_Box_Class::populateAll(Test test)
{
    // The row count is set once at the end, after BANK and PROG hold each passing slot at index n.
    DeleteAllRows();
    int n = 0;
    for (int bank = 0; bank < ProgramLayout::Banks; ++bank) {
        for (int program = 0; program < ProgramLayout::ProgramsPerBank; ++program) {
            if (!test(Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)]))
                continue;
            BANK[size_t(n)] = bank;
            PROG[size_t(n)] = program;
            ++n;
        }
    }
    setRows(n);
}

void List_Box_Class::Populate_Cat(int category)
{
    populateAll([category](V2_program &p) { return p.Cat() == category; });
}

void List_Box_Class::Populate_Bank(int bank)
{
    DeleteAllRows();
    for (int program = 0; program < ProgramLayout::ProgramsPerBank; ++program) {
        // Unlike the scans, every slot passes, so row r is program r of the bank.
        BANK[size_t(program)] = bank;
        PROG[size_t(program)] = program;
    }
    setRows(ProgramLayout::ProgramsPerBank);
}

void List_Box_Class::Populate_Arp()
{
    populateAll([](V2_program &p) { return p.Arp_A_ON(); });
}

void List_Box_Class::Populate_Unison()
{
    populateAll([](V2_program &p) { return p.is_Unison(Layer::A); });
}

void List_Box_Class::opened()
{
    // Here the row height is set before OpenMe, so the owner's setup sees the mode's height.
    setRowHeight(NewLibrary_Module::RowsHeight());
    if (OpenMe)
        OpenMe();
}

void List_Box_Class::Event_Change()
{
    if (blocked)
        return;
    const int row = ListIndex();
    if (row < 0 || ListCount() == 0)
        return;
    // The slot comes from the owner's answers, not from BANK and PROG; a missing answer gives 0.
    const int bank = get_BankNo ? get_BankNo(row) : 0;
    const int program = get_ProgNo ? get_ProgNo(row) : 0;
    if (ACTION)
        ACTION(bank, program);
}

bool List_Box_Class::Event_CellClick(int row, int, int x, int y, bool contextual)
{
    if (row < 0 || row >= ListCount())
        return false;
    // Selecting an unselected row raises selectionChanged, and through it ACTION, before any menu
    // opens.
    if (!isSelectedRow(row))
        selectionModel()->setCurrentIndex(model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const int bank = get_BankNo ? get_BankNo(row) : 0;
    const int program = get_ProgNo ? get_ProgNo(row) : 0;
    if (contextual) {
        if (Pop_Menu)
            Pop_Menu(bank, program, x, y);
        return false;
    }
    // The category zone: the lower right end of the row.
    if (x > width() - 70 && y > 20 && Pop_Cat)
        Pop_Cat(bank, program, x, y);
    // Always false, so the press is still handed to the base handler.
    return false;
}

void List_Box_Class::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (index.isValid()) {
        const QRect cell = visualRect(index);
        // The cell's top left is subtracted, so Event_CellClick gets cell-relative coordinates.
        Event_CellClick(index.row(), index.column(), at.x() - cell.x(), at.y() - cell.y(),
                        event->button() == Qt::RightButton);
    }
    QTableView::mousePressEvent(event);
}

void List_Box_Class::keyPressEvent(QKeyEvent *event)
{
    // Moving through the rows stays with the list; every other key goes to the owner.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        ProgramTableView::keyPressEvent(event);
        return;
    default:
        // An ignored key goes up to the parent widget.
        event->ignore();
        return;
    }
}

void List_Box_Class::paintCell(QPainter &g, const QStyleOptionViewItem &option, int row, int column)
{
    // The owner's two steps; what the owner leaves is drawn plainly.
    g.save();
    if (!(CellBackgroundPaint && CellBackgroundPaint(g, row, column, option.rect)))
        g.fillRect(option.rect, option.palette.color(QPalette::Base));
    g.restore();
    g.save();
    // The selection highlight is drawn only when the owner did not paint the text step.
    if (!(CellTextPaint && CellTextPaint(g, row, column, option.rect)) && (option.state & QStyle::State_Selected))
        g.fillRect(option.rect, option.palette.color(QPalette::Highlight));
    g.restore();
}

bool List_Box_Class::refusesDropAt(const QPoint &at, const QMimeData &data, Qt::DropAction action)
{
    // Without a DragOver hook, no drop is refused.
    return DragOver && DragOver(at.x(), at.y(), data, action);
}

void List_Box_Class::takeDrop(const QMimeData &data, Qt::DropAction action)
{
    // Without a DropObject hook, the drop is taken and dropped.
    if (DropObject)
        DropObject(data, action);
}
