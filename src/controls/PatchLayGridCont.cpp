/*
 * Holds the program-layer list's entries as parallel BANK and PROG vectors counted by
 * Patch_COL_count, gives that count to the scroll model as its rows, and turns a press into a row
 * plus a layer half. LayerTemp_Add collects entries, then setVisible copies the count into the
 * model, sets its range and shows the list, or hides it while empty. A plain press sets Row and,
 * through GetLayNo, LastLayer before ValueChanged is raised. paintRow reads both to grey the
 * chosen half of the selected row.
 */
#include "controls/PatchLayGridCont.h"

#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

PatchLayGridCont::PatchLayGridCont(QWidget *parent)
    : DrawnGrid(parent)
{
    // Pointer moves arrive without a button held, and the list takes focus only from a click.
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
    // Text slots 1 and 3 sit on the upper line (top 16), slots 2 and 4 on the lower line (top 39),
    // 23 pixels apart like the A and B halves a press picks; the sixth entry of each array is 0.
    m_textLefts = {6, 40, 40, 60, 60, 0};
    m_textTops = {16, 16, 39, 16, 39, 0};
    for (int c = 0; c <= 4; ++c) {
        m_colorFore[size_t(c)] = QColor::fromRgb(0xEFEFEF);
        // Only slots 0 and 1 change foreground when selected; slots 2 to 4 keep the same colour
        // either way.
        m_colorForeSel[size_t(c)] = QColor::fromRgb(c <= 1 ? 0xFFFFFF : 0xEFEFEF);
    }
    m_colorBack = QColor::fromRgb(0x000000);
    m_colorBackSel = QColor::fromRgb(0x4E4E4E);
    m_colorGrid = QColor::fromRgb(0x7C7C7C);
}

void PatchLayGridCont::setVisible()
{
    if (Patch_COL_count > 0) {
        QWidget::setVisible(true);
        // Rows takes the full entry count here; LayerTemp_Add alone leaves it one behind.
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
    // Rows is set from the count before this entry is counted, so setVisible is what brings it to
    // the full number.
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
    // With the count at 0 this hides the list.
    setVisible();
    ResetTopIndex();
}

Layer PatchLayGridCont::GetLayNo(qint64 y)
{
    LastLayer = Layer::A;
    const GridScrollModel &m = model();
    // A zero row height gives layer A at once and avoids the division below.
    if (m.RowHeight <= 0)
        return LastLayer;
    // The fraction of a row under y picks the half: with TopIndex 2, RowHeight 46 and y 30, s is
    // about 2.652 and its fraction 0.652 gives B; y 20 gives 0.435, so A; y 23 gives exactly 0.5,
    // which stays A.
    const double s = double(m.TopIndex) + double(y) / double(m.RowHeight);
    const float f = float(float(s) - float(std::trunc(s)));
    if (f > 0.5F)
        LastLayer = Layer::B;
    return LastLayer;
}

void PatchLayGridCont::Increment(qint64 step)
{
    GridScrollModel &m = model();
    // The new row is kept inside 0 to Rows-1, and an empty list clamps to 0; a step that leaves
    // Row unchanged, such as +1 on the last row, returns without repainting.
    const qint64 c = std::clamp<qint64>(Row + step, 0, std::max<qint64>(0, m.Rows - 1));
    if (c == Row)
        return;
    Row = c;
    if (step < 0) {
        // Moving up scrolls one row only when the new row is above the top and the list is not
        // already at the top.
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
    // When pressBesideRows gives an answer, that answer is returned and the rows, Row and
    // LastLayer are left alone.
    if (const std::optional<bool> taken = pressBesideRows(at))
        return *taken;
    const qint64 r = model().rowAt(at.y());
    // A context press only reports row, column and point; the selection and LastLayer stay as they
    // were.
    if (contextual) {
        emit Pop_Menu(r, find_column(at.x()), at.x(), at.y());
    } else {
        Row = r;
        const Layer layer = GetLayNo(at.y());
        emit ValueChanged(r, layer);
    }
    Action();
    return false;
}

QString PatchLayGridCont::cellText(qint64 row, qint64 column)
{
    // Without a GetCaption callback every cell is empty.
    return GetCaption ? GetCaption(row, column) : QString();
}

void PatchLayGridCont::paintRow(QPainter &g, qint64 row, int top, int width)
{
    const int h = int(m_scroll.RowHeight);
    // The 208 by 45 row picture is stretched to the full width and the row height.
    g.drawImage(QRect(0, top, width, h), Back_Module::Picture(QStringLiteral("Plistrow.bmp")), QRect(0, 0, 208, 45));
    const bool selected = row == Row;
    if (selected) {
        const int half = h / 2;
        // With RowHeight 46, half is 23: layer A greys rows top to top+22, layer B top+23 to
        // top+45; the half comes from LastLayer, the last one GetLayNo found.
        g.fillRect(0, top + (LastLayer == Layer::A ? 0 : half), width, half, m_colorBackSel);
    }
    paintTexts(g, row, top, selected, width);
    paintGridLine(g, top, width);
}
