/*
 * Builds a one-column table whose model holds only a row count and whose delegate hands every cell
 * to paintCell, so all the drawing is the list's own. setRows resets the model to a new count,
 * while appendRows inserts rows at the end. The row height is the vertical header's default
 * section size. The first show runs Event_Open, which calls opened() once per list.
 */
#include "controls/ProgramTableView.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

// The rows: a count and one column of empty cells.
class ProgramTableView::Rows : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A valid parent gets no rows or columns, keeping the table flat.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // The invalid index, the space outside the rows, accepts drops; rows can be selected and
        // dragged but carry no edit flag.
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    }

    void append(int n)
    {
        // A count of 0 or less is ignored; with 10 rows, appending 3 inserts rows 10 to 12.
        if (n <= 0)
            return;
        beginInsertRows({}, count, count + n - 1);
        count += n;
        endInsertRows();
    }

    void setCount(int n)
    {
        // A reset makes the view drop its selection and current index along with the old rows.
        beginResetModel();
        count = n;
        endResetModel();
    }

    int count = 0;
};

// Hands each cell to the list's painting.
class ProgramTableView::Painter : public QStyledItemDelegate
{
public:
    explicit Painter(ProgramTableView *list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter *g, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Saving and restoring keeps pen, font and clip changes made by paintCell out of the next
        // cell.
        g->save();
        m_list->paintCell(*g, option, index.row(), index.column());
        g->restore();
    }

private:
    ProgramTableView *m_list;
};

ProgramTableView::ProgramTableView(QWidget *parent) : ProgramRowsView<QTableView>(parent), m_rows(new Rows(this))
{
    setModel(m_rows);
    setItemDelegate(new Painter(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // The single column is stretched across the whole width.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->hide();
    // A minimum of 1 keeps the header's minimum section size from holding back small row heights.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragDropOverwriteMode(false);
    // Positions under the last row are black.
    QPalette pal = palette();
    // Black base and window colours fill the viewport below the last row.
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    viewport()->setAutoFillBackground(true);
}

ProgramTableView::~ProgramTableView() = default;

int ProgramTableView::RowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void ProgramTableView::setRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}

void ProgramTableView::RefreshMe()
{
    viewport()->update();
}

bool ProgramTableView::fillRowDrag(QDrag &drag, int row)
{
    // Without a DragRow callback no row drag starts.
    return DragRow && DragRow(drag, row);
}

void ProgramTableView::Event_Open()
{
    // Later shows after the first do nothing here.
    if (m_opened)
        return;
    m_opened = true;
    opened();
}

void ProgramTableView::setRows(int count)
{
    m_rows->setCount(count);
}

void ProgramTableView::appendRows(int count)
{
    m_rows->append(count);
}

void ProgramTableView::showEvent(QShowEvent *event)
{
    // Event_Open runs before the base show, so opened() comes before the view's own show handling.
    Event_Open();
    QTableView::showEvent(event);
}
