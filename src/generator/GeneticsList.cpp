/*
 * Draws a multi-column list whose texts live in m_cells, one fixed-size row of Columns strings per
 * list row, with widths set from a comma-separated string. AddRow and AddRows append to m_cells
 * and then tell the base list how many rows were added, so the two stay the same length. paintRow
 * then draws every column of a row itself, with optional CellBackground and CellText hooks.
 */
#include "generator/GeneticsList.h"

#include "controls/RowPainter.h"
#include "controls/SkinFonts.h"

#include <QPainter>

namespace {
constexpr int TextInset = 3;
}

GeneticsList::GeneticsList(QWidget *parent) : List_Box_Class(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    // The whole row is drawn here, column by column; the list's own steps draw nothing.
    List_Box_Class::CellBackgroundPaint = [](QPainter &, int, int, const QRect &) { return true; };
    List_Box_Class::CellTextPaint = [this](QPainter &g, int row, int, const QRect &rect) {
        paintRow(g, row, rect, isSelectedRow(row));
        return true;
    };
}

void GeneticsList::mousePressEvent(QMouseEvent *event)
{
    // Presses go straight to QTableView, passing over List_Box_Class's own press handling.
    QTableView::mousePressEvent(event);
}

void GeneticsList::ColumnWidths(const QString &widths)
{
    const QStringList parts = widths.split(QLatin1Char(','));
    // For "40, 120" column 0 becomes 40 and column 1 becomes 120; unparsable or negative parts
    // keep the old width and parts past Columns are ignored.
    for (int c = 0; c < Columns && c < parts.size(); ++c) {
        bool ok = false;
        const int w = parts[c].trimmed().toInt(&ok);
        if (ok && w >= 0)
            m_widths[size_t(c)] = w;
    }
    RefreshMe();
}

int GeneticsList::columnLeft(int column) const
{
    int left = 0;
    // With widths 40 and 120, column 2 starts at 160.
    for (int c = 0; c < column && c < Columns; ++c)
        left += m_widths[size_t(c)];
    return left;
}

int GeneticsList::columnWidth(int column) const
{
    return column >= 0 && column < Columns ? m_widths[size_t(column)] : 0;
}

void GeneticsList::AddRow(const QStringList &cells)
{
    std::array<QString, Columns> row;
    // Missing cells stay empty and cells past Columns are dropped.
    for (int c = 0; c < Columns && c < cells.size(); ++c)
        row[size_t(c)] = cells[c];
    m_cells.push_back(std::move(row));
    AppendRows(1);
}

void GeneticsList::AddRows(std::vector<RowTexts> rows)
{
    const int n = int(rows.size());
    m_cells.insert(m_cells.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    AppendRows(n);
}

void GeneticsList::setCell(int row, int column, const QString &text)
{
    if (row < 0 || size_t(row) >= m_cells.size() || column < 0 || column >= Columns)
        return;
    m_cells[size_t(row)][size_t(column)] = text;
    RefreshMe();
}

QString GeneticsList::Cell(int row, int column) const
{
    if (row < 0 || size_t(row) >= m_cells.size() || column < 0 || column >= Columns)
        return QString();
    return m_cells[size_t(row)][size_t(column)];
}

void GeneticsList::Clear()
{
    m_cells.clear();
    // Cells and list rows are cleared together so their counts stay equal.
    DeleteAllRows();
}

void GeneticsList::paintRow(QPainter &g, int row, const QRect &rect, bool selected)
{
    const QPalette &pal = palette();
    for (int c = 0; c < Columns; ++c) {
        // The last column reaches to the row's end.
        const int left = rect.left() + columnLeft(c);
        const int right = c == Columns - 1 ? rect.right() : left + m_widths[size_t(c)] - 1;
        // std::max keeps a zero-width cell from turning inside out: width 0 gives right = left -
        // 1, so the cell collapses to left.
        const QRect cell(QPoint(left, rect.top()), QPoint(std::max(left, right), rect.bottom()));
        g.save();
        // A CellBackground hook that returns true has painted the cell itself; otherwise the base
        // colour fills it.
        if (!(CellBackground && CellBackground(g, row, c, cell)))
            g.fillRect(cell, pal.color(QPalette::Base));
        g.restore();
        if (selected)
            g.fillRect(cell, pal.color(QPalette::Highlight));
        g.save();
        g.setFont(font());
        g.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The hook draws with the row's font and pen already set, before the cell text is fitted.
        if (CellText)
            CellText(g, row, c);
        const QRect textRect = cell.adjusted(TextInset, 0, -1, 0);
        // A name wider than its cell beside the scroll bar (wide capitals) is narrowed, down to
        // three quarters of its width; beyond that it is cut with an ellipsis.
        RowPainter::drawFitted(g, QRectF(textRect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Cell(row, c));
        g.restore();
    }
}
