#pragma once

#include "controls/GridScrollArea.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QPainter;

// The drawn row lists whose rows are laid out in columns (the program picker grid, the
// program-layer list, the template list). Each column has its width, and its text's size, place
// and colours, plain and selected. A row is drawn as the row picture or, selected, in the
// selection's grey, with the texts of its cells and a grid line at its foot; the rows stand from
// the top line down, the ground below the last one is black, a grey frame goes around them, and
// the scroll bar has the column at the right.
class DrawnGrid : public GridScrollArea
{
public:
    static constexpr size_t MaxColumns = 6;
    // The room kept between a row's texts and its right end, where the frame runs.
    static constexpr int TextRightGap = 3;

    qint64 Row = -1; // the selected row, -1 for none

    qint64 Cols() const { return m_cols; }
    // The column under x: the first whose right edge lies beyond x, else the last.
    qint64 find_column(qint64 x) const;
    // Selects a row without telling the owner: above the last row gives the last, below 0
    // none. Does not scroll.
    void ListIndex(qint64 index);
    // No selection, back to the top, repainted.
    void ResetTopIndex();
    // Paints the whole list into g, as the paint event does.
    virtual void RepaintMe(QPainter &g);

protected:
    using GridScrollArea::GridScrollArea;

    // The text of a cell; an empty one is not drawn.
    virtual QString cellText(qint64 row, qint64 column) = 0;
    // One row whose top line is at `top`, `width` wide: the selection's grey or the row picture,
    // then the texts and the grid line.
    virtual void paintRow(QPainter &g, qint64 row, int top, int width);
    // The texts of the row's cells, each at its column's place, size and colour; a text that
    // would reach past the row's right end (`width`) is narrowed to end inside it, as the bank
    // lists narrow a long name.
    void paintTexts(QPainter &g, qint64 row, int top, bool selected, int width);
    // The grid line at the foot of the row whose top line is at `top`.
    void paintGridLine(QPainter &g, int top, int width);
    // The visible rows, clipped to the list left of the scroll column, then the black ground
    // below the last row and the frame; with frameFirst the frame is drawn before the ground.
    void paintRows(QPainter &g, bool frameFirst = false);
    // The scroll column's ground (when the list has one) and the scroll bar.
    void paintScrollColumn(QPainter &g);
    // The start of every press on the list: it takes the focus and lets the thumb go. A press on
    // an empty list or in the scroll column (handed to the bar) ends there, and what pressAt
    // answers for it is returned; a press on the rows returns nothing.
    std::optional<bool> pressBesideRows(QPoint at);
    // Moves the selection one row as the arrow keys do (at the last row a step down goes back
    // one), tells the owner through `chosen` and keeps the row in view.
    void stepRow(qint64 step, const std::function<void(qint64 row)> &chosen);
    void paintEvent(QPaintEvent *event) override;

    qint64 m_cols = 0; // the last column
    std::array<qint64, MaxColumns> m_colWidth{};
    std::array<qint64, MaxColumns> m_textSizes{};
    std::array<qint64, MaxColumns> m_textLefts{};
    std::array<qint64, MaxColumns> m_textTops{};
    std::array<QColor, MaxColumns> m_colorFore{};
    std::array<QColor, MaxColumns> m_colorForeSel{};
    QColor m_colorBack{0, 0, 0};
    QColor m_colorBackSel{0, 0, 0};
    QColor m_colorGrid{0, 0, 0};
    // The scroll column's ground; none leaves what lies under it.
    std::optional<QColor> m_columnBack;
};
