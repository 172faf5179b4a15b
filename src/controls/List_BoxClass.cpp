/*
 * A table widget in which LcdCellDelegate paints every cell: an LCD picture strip, a translucent
 * highlight on selected rows, then the text in the colour List_CellText picks from the row, the
 * first selected row and the column. The constructor sets a dark palette, row selection, no
 * editing and hidden headers. Open runs once, on the first show: it emits OpenMe and then fixes
 * the grid, the row height and the font, so those override anything an owner sets in OpenMe.
 */
#include "controls/List_BoxClass.h"

#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int RowHeight = 22;

// Paints every cell: LCD strip, the standard highlight on selected rows, then
// the text in its column colour.
class LcdCellDelegate : public QStyledItemDelegate {
public:
    LcdCellDelegate(List_BoxClass *list) : QStyledItemDelegate(list), list(list) {}

    void paint(QPainter *g, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        g->save();
        // Clipping and translating let List_CellBack and the text draw in cell coordinates from
        // (0, 0). save and restore undo both before the next cell.
        g->setClipRect(option.rect);
        g->translate(option.rect.topLeft());
        const QRect cell(0, 0, option.rect.width(), option.rect.height());
        List_BoxClass::List_CellBack(*g, cell);
        if (option.state & QStyle::State_Selected) {
            QColor highlight = option.palette.color(QPalette::Highlight);
            // At alpha 140 the LCD strip still shows through the highlight.
            highlight.setAlpha(140);
            g->fillRect(cell, highlight);
        }
        // Every cell calls ListIndex, which walks the whole selection. A column past 2 on an
        // unselected row gets nullopt and falls back to the palette's Text colour.
        const std::optional<QColor> colour = List_BoxClass::List_CellText(index.row(), list->ListIndex(), index.column());
        g->setPen(colour.value_or(option.palette.color(QPalette::Text)));
        g->setFont(list->font());
        g->drawText(cell.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
        g->restore();
    }

private:
    List_BoxClass *list;
};

} // namespace

List_BoxClass::List_BoxClass(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new LcdCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    horizontalHeader()->hide(); // no headings unless the owner shows them
    // The last column stretches to fill the view's width.
    horizontalHeader()->setStretchLastSection(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::Text, QColor(0xCC, 0xCC, 0xCC));
    pal.setColor(QPalette::Highlight, QColor(0x2F, 0x5E, 0x9E));
    setPalette(pal);
    // The viewport fills with the black Base colour, which is what shows below the last row.
    viewport()->setAutoFillBackground(true);
    setColumnCount(1);
}

int List_BoxClass::ListIndex() const
{
    // Without a selection model the answer is -1. With several rows selected the smallest row
    // number wins: rows 5 and 2 give 2.
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    int first = -1;
    for (const QModelIndex &i : rows)
        if (first < 0 || i.row() < first)
            first = i.row();
    return first;
}

void List_BoxClass::AddRow(const QStringList &cells)
{
    const int row = rowCount();
    insertRow(row);
    // Columns grow to fit the widest row but never shrink here; a shorter row leaves its later
    // cells empty.
    if (columnCount() < cells.size())
        setColumnCount(int(cells.size()));
    for (int c = 0; c < cells.size(); ++c)
        setItem(row, c, new QTableWidgetItem(cells[c]));
}

void List_BoxClass::RefreshMe()
{
    // The count goes to two and then back to one, so every column after the first is removed along
    // with its cells.
    setColumnCount(2);
    setColumnCount(1);
}

void List_BoxClass::List_CellBack(QPainter &g, const QRect &cell)
{
    // The top cell.height() pixel rows of the 240-pixel-wide picture are stretched across the
    // cell's width.
    g.drawImage(QRect(0, 0, cell.width(), cell.height()), Back_Module::Picture(QStringLiteral("MoLCD.bmp")),
                QRect(0, 0, 240, cell.height()));
}

std::optional<QColor> List_BoxClass::List_CellText(int row, int selectedRow, int column)
{
    // The selected row takes this colour in every column, ahead of the column colours.
    if (row == selectedRow)
        return QColor::fromRgb(0xFFFFEE);
    switch (column) {
    case 0:
        return QColor::fromRgb(0xD3A412);
    case 1:
        return QColor::fromRgb(0xFFFFFF);
    case 2:
        return QColor::fromRgb(0x6098D7);
    default:
        return std::nullopt;
    }
}

void List_BoxClass::Open()
{
    // opened is set first, so a later showEvent never calls Open again. OpenMe goes out before the
    // settings below, so a font an owner sets there is replaced.
    opened = true;
    emit OpenMe();
    setShowGrid(false);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    // Rows that already exist get the 22-pixel height here; rows added later take it from the
    // default section size.
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, RowHeight);
    setFont(SkinFonts::Font(QStringLiteral("System"), 12));
}

void List_BoxClass::showEvent(QShowEvent *event)
{
    // Open runs before the base showEvent, so the first show already has the LCD row height and
    // font.
    if (!opened)
        Open();
    QTableWidget::showEvent(event);
}
