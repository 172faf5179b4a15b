#include "controls/PatchLayGridCont.h"

#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

PatchLayGridCont::PatchLayGridCont(QWidget *parent)
    : GridScrollArea(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    Set_Style();
}

void PatchLayGridCont::Set_Style()
{
    m_cols = 4;
    m_scroll.Rows = 0;
    m_scroll.RowHeight = 46;
    m_colWidth = {40, 20, 20, 140, 140, 0};
    m_textSizes = {12, 12, 12, 12, 12, 0};
    m_textLefts = {6, 40, 40, 60, 60, 0};
    m_textTops = {16, 16, 39, 16, 39, 0};
    for (int c = 0; c <= 4; ++c) {
        m_colorFore[size_t(c)] = QColor::fromRgb(0xEFEFEF);
        m_colorForeSel[size_t(c)] = QColor::fromRgb(c <= 1 ? 0xFFFFFF : 0xEFEFEF);
    }
    m_colorBack = QColor::fromRgb(0x000000);
    m_colorBackSel = QColor::fromRgb(0x4E4E4E);
    m_colorGrid = QColor::fromRgb(0x7C7C7C);
}

qint64 PatchLayGridCont::find_column(qint64 x) const
{
    qint64 sum = 0;
    for (qint64 i = 0; i <= m_cols; ++i) {
        sum += m_colWidth[size_t(i)];
        if (x < sum)
            return i;
    }
    return m_cols;
}

void PatchLayGridCont::ListIndex(qint64 index)
{
    if (index < 0)
        Row = -1;
    else if (index > m_scroll.Rows - 1)
        Row = m_scroll.Rows - 1;
    else
        Row = index;
    Action();
}

void PatchLayGridCont::setVisible()
{
    if (Patch_COL_count > 0) {
        QWidget::setVisible(true);
        m_scroll.Rows = Patch_COL_count;
        // The range follows the rows at once, not only at the next paint.
        model().SetMax();
        Action();
    } else {
        QWidget::setVisible(false);
    }
}

void PatchLayGridCont::LayerTemp_Add(qint64 bank, qint64 program)
{
    m_scroll.Rows = Patch_COL_count;
    BANK.append(bank);
    PROG.append(program);
    ++Patch_COL_count;
}

void PatchLayGridCont::LayerTemp_Reset()
{
    Patch_COL_count = 0;
    BANK.clear();
    PROG.clear();
    m_scroll.Rows = 0;
    setVisible();
    ResetTopIndex();
}

void PatchLayGridCont::ResetTopIndex()
{
    Row = -1;
    GridScrollModel &m = model();
    m.TopIndex = 0;
    m.Value = 0;
    m.SetMax();
    Action();
}

qint64 PatchLayGridCont::GetLayNo(qint64 y)
{
    LastLayer = 0;
    const GridScrollModel &m = model();
    if (m.RowHeight <= 0)
        return LastLayer;
    const double s = double(m.TopIndex) + double(y) / double(m.RowHeight);
    const float f = float(float(s) - float(std::trunc(s)));
    if (f > 0.5F)
        LastLayer = 1;
    return LastLayer;
}

void PatchLayGridCont::Increment(qint64 step)
{
    GridScrollModel &m = model();
    const qint64 c = std::clamp<qint64>(Row + step, 0, std::max<qint64>(0, m.Rows - 1));
    if (c == Row)
        return;
    Row = c;
    if (step < 0) {
        if (c < m.TopIndex && m.TopIndex > 0)
            m.SetPosition(m.TopIndex - 1);
    } else {
        // The row's place and the top are added, as the list has always done: the view moves
        // on one row as soon as their sum passes the last whole line.
        if ((m.lastFullLine() < c + m.TopIndex || c < m.TopIndex) && m.TopIndex + 1 < m.Max)
            m.SetPosition(m.TopIndex + 1);
    }
    Action();
}

bool PatchLayGridCont::pressAt(QPoint at, bool contextual)
{
    setFocus(Qt::MouseFocusReason);
    GridScrollModel &m = model();
    releaseThumb();
    if (m.Rows == 0)
        return false;
    if (at.x() > width() - GridScrollModel::ColumnWidth)
        return Scroll_MouseDown(at.y());
    const qint64 r = m.rowAt(at.y());
    if (contextual) {
        emit Pop_Menu(r, find_column(at.x()), at.x(), at.y());
    } else {
        Row = r;
        const qint64 layer = GetLayNo(at.y());
        emit ValueChanged(r, layer);
    }
    Action();
    return false;
}

void PatchLayGridCont::paintRow(QPainter &g, qint64 row, int top, int width)
{
    const int h = int(m_scroll.RowHeight);
    g.drawImage(QRect(0, top, width, h), Back_Module::Picture(QStringLiteral("Plistrow.bmp")), QRect(0, 0, 208, 45));
    const bool selected = row == Row;
    if (selected) {
        const int half = h / 2;
        g.fillRect(0, top + (LastLayer == 0 ? 0 : half), width, half, m_colorBackSel);
    }
    if (row > m_scroll.Rows - 1)
        return;
    for (qint64 c = 0; c <= m_cols; ++c) {
        const QString text = GetCaption ? GetCaption(row, c) : QString();
        if (text.isEmpty())
            continue;
        g.setFont(SkinFonts::Font(QStringLiteral("System"), int(m_textSizes[size_t(c)]), selected));
        g.setPen(selected ? m_colorForeSel[size_t(c)] : m_colorFore[size_t(c)]);
        g.drawText(QPoint(int(m_textLefts[size_t(c)]), top + int(m_textTops[size_t(c)])), text);
    }
    g.setPen(m_colorGrid);
    g.drawLine(0, top + h - 1, width, top + h - 1);
}

void PatchLayGridCont::RepaintMe(QPainter &g)
{
    GridScrollModel &m = model();
    const int listWidth = width() - int(GridScrollModel::ColumnWidth);
    const int h = height();
    g.save();
    g.setClipRect(0, 0, listWidth, h);
    int y = 0;
    if (m.RowHeight > 0) {
        const qint64 last = std::min(m.Rows - 1, m.visibleLines() + m.TopIndex);
        for (qint64 i = m.TopIndex; i <= last; ++i, y += int(m.RowHeight))
            paintRow(g, i, y, listWidth);
    }
    if (y < h)
        g.fillRect(0, y, listWidth, h - y, m_colorBack);
    g.setPen(m_colorGrid);
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, listWidth - 1, h - 1);
    g.restore();
    m.SetMax();
    m.paintBar(g, width());
}

void PatchLayGridCont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    RepaintMe(g);
}
