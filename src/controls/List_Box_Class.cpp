/*
 * A table view with one stretched column of empty cells, where the owner draws each cell through
 * CellBackgroundPaint and CellTextPaint and maps a row to a bank and program through get_BankNo
 * and get_ProgNo. The populate methods record matching slots in BANK and PROG and then set the row
 * count in one model reset. Selection changes, clicks, keys and drags become calls to the owner's
 * callbacks (ACTION, Pop_Menu, Pop_Cat, DragRow, DragOver, DropObject). setListindex raises
 * blocked while it selects, so a selection made by code does not reach ACTION.
 */
#include "controls/List_Box_Class.h"

#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/ProgramDragItem.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QAbstractTableModel>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

// The rows: a count and one column of empty cells.
class List_Box_Class::Rows : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Only the invisible root has children, so the model is a flat list of count rows.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    // An invalid index is the empty area under the rows, which accepts drops; rows can be selected
    // and dragged but never edited.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    }

    // Inserts instead of resetting, so the selection and scroll position survive; for example
    // count 5 and n 2 announce rows 5 to 6, after which count is 7.
    void append(int n)
    {
        if (n <= 0)
            return;
        beginInsertRows({}, count, count + n - 1);
        count += n;
        endInsertRows();
    }

    // A reset drops the selection and the current index along with the old rows.
    void setCount(int n)
    {
        beginResetModel();
        count = n;
        endResetModel();
    }

    int count = 0;
};

// Hands each cell to the owner's two paint steps; what the owner leaves is drawn plainly.
class List_Box_Class::Painter : public QStyledItemDelegate
{
public:
    explicit Painter(List_Box_Class *list) : QStyledItemDelegate(list), m_list(list) {}

    // Each owner step returns true when it has drawn the cell itself; otherwise the base colour
    // (black, set by the constructor's palette) is filled, and for a selected row the highlight
    // replaces the text step. save and restore around each step keep the owner's pen and brush
    // changes from reaching the next step.
    void paint(QPainter *g, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int row = index.row();
        const int column = index.column();
        g->save();
        if (!(m_list->CellBackgroundPaint && m_list->CellBackgroundPaint(*g, row, column, option.rect)))
            g->fillRect(option.rect, option.palette.color(QPalette::Base));
        g->restore();
        g->save();
        if (!(m_list->CellTextPaint && m_list->CellTextPaint(*g, row, column, option.rect))
            && (option.state & QStyle::State_Selected))
            g->fillRect(option.rect, option.palette.color(QPalette::Highlight));
        g->restore();
    }

private:
    List_Box_Class *m_list;
};

// BANK and PROG start as RecordedRows zeros; the view is single selection by whole row,
// headerless, with fixed row heights taken from the vertical header's default section size.
List_Box_Class::List_Box_Class(QWidget *parent)
    : QTableView(parent), BANK(RecordedRows, 0), PROG(RecordedRows, 0), m_rows(new Rows(this))
{
    setModel(m_rows);
    setItemDelegate(new Painter(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->hide();
    // Lowers the floor so that small heights from setRowHeight are not raised to the style's
    // minimum.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    setDragDropOverwriteMode(false);
    // Positions under the last row are black.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // Needed so the black Window colour actually fills the viewport below the last row.
    viewport()->setAutoFillBackground(true);
    // Every selection change, whether from the user or from code, goes through Event_Change, which
    // checks blocked.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Event_Change(); });
}

List_Box_Class::~List_Box_Class() = default;

int List_Box_Class::ListCount() const
{
    return m_rows->count;
}

// The lowest selected row, or -1 when nothing is selected; with single selection there is at most
// one.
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

bool List_Box_Class::isSelectedRow(int row) const
{
    return row >= 0 && row < m_rows->count && selectionModel()->isRowSelected(row, {});
}

// For example ranges 2..4 and 3..5 give [2, 3, 4, 5]; a range reaching past the last row is cut at
// count - 1.
QList<int> List_Box_Class::selectedRowList() const
{
    // From the selection's ranges, which may overlap: each row once, in ascending order.
    const int count = m_rows->count;
    std::vector<bool> selected(size_t(std::max(count, 0)), false);
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        if (range.parent().isValid())
            continue;
        const int first = std::max(range.top(), 0);
        const int last = std::min(range.bottom(), count - 1);
        for (int r = first; r <= last; ++r)
            selected[size_t(r)] = true;
    }
    QList<int> rows;
    for (int r = 0; r < count; ++r) {
        if (selected[size_t(r)])
            rows.append(r);
    }
    return rows;
}

int List_Box_Class::RowAt(const QPoint &at) const
{
    const QModelIndex index = indexAt(at);
    return index.isValid() ? index.row() : -1;
}

int List_Box_Class::RowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void List_Box_Class::setRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}

// Out of range clears the selection but leaves the current index; in range it selects, and only
// then scrolls the row into view.
void List_Box_Class::setListindex(int row)
{
    // The selection change fires inside setCurrentIndex or clearSelection, so blocked must be set
    // before them for Event_Change to skip ACTION.
    blocked = true;
    if (row >= 0 && row < m_rows->count) {
        const QModelIndex index = m_rows->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        blocked = false;
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
        blocked = false;
    }
    RefreshMe();
}

void List_Box_Class::RefreshMe()
{
    viewport()->update();
}

void List_Box_Class::Change_View(int mode)
{
    setRowHeight(NewLibrary_Module::rowsHeightOfMode(mode));
    RefreshMe();
}

// Every call adds a row, but only the first RecordedRows rows get their bank and program recorded.
void List_Box_Class::Add_Row(int bank, int program)
{
    const int row = m_rows->count;
    m_rows->append(1);
    if (row < RecordedRows) {
        BANK[size_t(row)] = bank;
        PROG[size_t(row)] = program;
    }
}

void List_Box_Class::AppendRows(int count)
{
    m_rows->append(count);
}

void List_Box_Class::DeleteAllRows()
{
    // A reset clears the selection without a selection change.
    m_rows->setCount(0);
}

void List_Box_Class::fillRecorded(int count)
{
    m_rows->setCount(count);
}

// Scans every bank and then every program in order and records each slot that passes test at the
// next free position; the count is set once at the end, so the view resets once. For example, if
// only programs 3 and 10 of bank 0 pass, BANK[0] = 0, PROG[0] = 3, BANK[1] = 0, PROG[1] = 10 and
// the list has 2 rows.
template <typename Test>
void List_Box_Class::populateAll(Test test)
{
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
    fillRecorded(n);
}

void List_Box_Class::Populate_Cat(int category)
{
    populateAll([category](V2_program &p) { return p.Cat() == category; });
}

// Row r shows program r of the given bank, so the list has ProgramsPerBank rows.
void List_Box_Class::Populate_Bank(int bank)
{
    DeleteAllRows();
    for (int program = 0; program < ProgramLayout::ProgramsPerBank; ++program) {
        BANK[size_t(program)] = bank;
        PROG[size_t(program)] = program;
    }
    fillRecorded(ProgramLayout::ProgramsPerBank);
}

void List_Box_Class::Populate_Arp()
{
    populateAll([](V2_program &p) { return p.Arp_A_ON(); });
}

void List_Box_Class::Populate_Unison()
{
    populateAll([](V2_program &p) { return p.is_Unison(Layer::A); });
}

// Runs only on the first show: it applies the row height from NewLibrary_Module and calls OpenMe;
// later shows do nothing.
void List_Box_Class::Event_Open()
{
    if (m_opened)
        return;
    m_opened = true;
    setRowHeight(NewLibrary_Module::RowsHeight());
    if (OpenMe)
        OpenMe();
}

// Hands the lowest selected row's bank and program to ACTION, using 0 for either when its mapping
// callback is not set.
void List_Box_Class::Event_Change()
{
    if (blocked)
        return;
    const int row = ListIndex();
    if (row < 0 || m_rows->count == 0)
        return;
    const int bank = get_BankNo ? get_BankNo(row) : 0;
    const int program = get_ProgNo ? get_ProgNo(row) : 0;
    if (ACTION)
        ACTION(bank, program);
}

// x and y are relative to the cell; the result is false on every path.
bool List_Box_Class::Event_CellClick(int row, int, int x, int y, bool contextual)
{
    if (row < 0 || row >= m_rows->count)
        return false;
    // This selection is not blocked, so clicking an unselected row calls ACTION before any menu
    // opens, and the menus then act on the selected row.
    if (!isSelectedRow(row))
        selectionModel()->setCurrentIndex(m_rows->index(row, 0),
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
    return false;
}

void List_Box_Class::showEvent(QShowEvent *event)
{
    Event_Open();
    QTableView::showEvent(event);
}

// The owner's callbacks run before the base handler, which then updates the selection and may
// start a drag.
void List_Box_Class::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (index.isValid()) {
        const QRect cell = visualRect(index);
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
        QTableView::keyPressEvent(event);
        return;
    default:
        // An ignored key is passed on to the parent widget, so the owner's key handling sees it.
        event->ignore();
        return;
    }
}

// DragRow fills in the drag for the current row; when it returns false the drag is deleted and
// never run. Copy is the default action.
void List_Box_Class::startDrag(Qt::DropActions)
{
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    if (row < 0 || !DragRow)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(new QMimeData);
    if (!DragRow(*drag, row)) {
        delete drag;
        return;
    }
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void List_Box_Class::dragEnterEvent(QDragEnterEvent *event)
{
    if (ProgramDragItem::isProgramDrag(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Only program drags are considered; DragOver returning true refuses the drop at that point.
void List_Box_Class::dragMoveEvent(QDragMoveEvent *event)
{
    if (!ProgramDragItem::isProgramDrag(*event->mimeData())) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    if (DragOver && DragOver(at.x(), at.y(), *event->mimeData(), event->proposedAction())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

// DropObject receives the proposed action; the drop is accepted whether or not DropObject is set.
void List_Box_Class::dropEvent(QDropEvent *event)
{
    if (!ProgramDragItem::isProgramDrag(*event->mimeData())) {
        event->ignore();
        return;
    }
    if (DropObject)
        DropObject(*event->mimeData(), event->proposedAction());
    event->acceptProposedAction();
}
