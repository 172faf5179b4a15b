/*
 * Paints and steers the column-grid lists. RepaintMe refreshes the scroll model's maximum, then
 * paints the visible rows (clipped left of the scroll column) and then the bar. Row holds the
 * selection apart from the model's TopIndex. stepRow moves the selection and scrolls one line when
 * the row leaves view; ListIndex and ResetTopIndex set the selection directly.
 */
#include "controls/DrawnGrid.h"

#include "controls/Back_Module.h"
#include "controls/RowPainter.h"
#include "controls/SkinFonts.h"

#include <QPainter>

#include <algorithm>

qint64 DrawnGrid::find_column(qint64 x) const
{
    // The running right edge of the columns. With widths 50, 80 and 40 and m_cols 2, x = 60 falls
    // in column 1, and x = 200 passes every edge and gives column 2.
    qint64 edge = 0;
    for (qint64 i = 0; i <= m_cols; ++i) {
        edge += m_colWidth[size_t(i)];
        if (x < edge)
            return i;
    }
    return m_cols;
}

void DrawnGrid::ListIndex(qint64 index)
{
    // With 10 rows, 15 selects row 9 and -3 clears the selection; only Row changes, so TopIndex
    // stays where it was.
    if (index > m_scroll.Rows - 1)
        Row = m_scroll.Rows - 1;
    else if (index < 0)
        Row = -1;
    else
        Row = index;
    update();
}

void DrawnGrid::ResetTopIndex()
{
    Row = -1;
    model().resetTop();
    update();
}

std::optional<bool> DrawnGrid::pressBesideRows(QPoint at)
{
    setFocus(Qt::MouseFocusReason);
    releaseThumb();
    // An empty list declines the press before the scroll column is checked.
    if (model().Rows == 0)
        return false;
    if (at.x() > width() - GridScrollModel::ColumnWidth)
        return Scroll_MouseDown(at.y());
    return std::nullopt;
}

void DrawnGrid::stepRow(qint64 step, const std::function<void(qint64 row)> &chosen)
{
    GridScrollModel &m = model();
    qint64 r = Row + step;
    if (r < 0)
        r = 0;
    if (r > m.Rows - 1)
        r = r - 1;
    if (r == Row)
        return;
    Row = r;
    chosen(r);
    // Going up, the view follows only when the row has gone above the top line. Going down, it
    // follows when the row lies past the last full line or above the top, but never beyond Max.
    if (step < 0) {
        if (r < m.TopIndex && m.TopIndex > 0)
            m.SetPosition(m.TopIndex - 1);
    } else {
        if ((r - m.TopIndex > m.lastFullLine() || r < m.TopIndex) && m.TopIndex + 1 < m.Max)
            m.SetPosition(m.TopIndex + 1);
    }
    update();
}

void DrawnGrid::paintTexts(QPainter &g, qint64 row, int top, bool selected, int width)
{
    for (qint64 c = 0; c <= m_cols; ++c) {
        const QString text = cellText(row, c);
        if (text.isEmpty())
            continue;
        g.setFont(SkinFonts::Font(QStringLiteral("System"), int(m_textSizes[size_t(c)]), selected));
        g.setPen(selected ? m_colorForeSel[size_t(c)] : m_colorFore[size_t(c)]);
        RowPainter::drawFitted(g, QPointF(double(m_textLefts[size_t(c)]), double(top + m_textTops[size_t(c)])), text,
                               width - TextRightGap);
    }
}

void DrawnGrid::paintGridLine(QPainter &g, int top, int width)
{
    const int h = int(m_scroll.RowHeight);
    g.setPen(m_colorGrid);
    g.drawLine(0, top + h - 1, width, top + h - 1);
}

void DrawnGrid::paintRow(QPainter &g, qint64 row, int top, int width)
{
    const QRect area(0, top, width, int(m_scroll.RowHeight));
    const bool selected = row == Row;
    if (selected)
        g.fillRect(area, m_colorBackSel);
    else
        g.drawImage(area, Back_Module::Picture(QStringLiteral("Plistrow.bmp")), QRect(0, 0, 208, 45));
    paintTexts(g, row, top, selected, width);
    paintGridLine(g, top, width);
}

void DrawnGrid::paintRows(QPainter &g, bool frameFirst)
{
    GridScrollModel &m = model();
    const int listWidth = width() - int(GridScrollModel::ColumnWidth);
    const int h = height();
    g.save();
    g.setClipRect(0, 0, listWidth, h);
    int y = 0;
    if (m.RowHeight > 0) {
        // One row beyond the visible lines is drawn, so that a partly shown last row is filled;
        // the clip keeps it off the scroll column.
        const qint64 last = std::min(m.Rows - 1, m.visibleLines() + m.TopIndex);
        for (qint64 i = m.TopIndex; i <= last; ++i, y += int(m.RowHeight))
            paintRow(g, i, y, listWidth);
    }
    const auto frame = [&] {
        g.setPen(m_colorGrid);
        g.setBrush(Qt::NoBrush);
        g.drawRect(0, 0, listWidth - 1, h - 1);
    };
    if (frameFirst)
        frame();
    // y is where the rows stopped. With frameFirst, this ground covers the lower part of the
    // frame.
    if (y < h)
        g.fillRect(0, y, listWidth, h - y, m_colorBack);
    if (!frameFirst)
        frame();
    g.restore();
}

void DrawnGrid::paintScrollColumn(QPainter &g)
{
    if (m_columnBack)
        g.fillRect(width() - int(GridScrollModel::ColumnWidth), 0, int(GridScrollModel::ColumnWidth), height(),
                   *m_columnBack);
    model().paintBar(g, width());
}

void DrawnGrid::RepaintMe(QPainter &g)
{
    // Refreshed first, so that the rows and the bar are painted against the same maximum.
    model().SetMax();
    paintRows(g);
    paintScrollColumn(g);
}

void DrawnGrid::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    RepaintMe(g);
}
