#pragma once

#include <QtGlobal>

class QPainter;

// The vertical scroll state of the drawn row lists (the program picker grid, the program-layer
// list, the template list): which row stands on the top line, the scroll bar's position and
// range, and what a press on the bar, a thumb drag and a wheel step do to them.
//
// The lists draw their bar in the rightmost 16 pixels of a 20-pixel column: an up arrow at
// y 0-16, the track from 16 to Height - 16 and a down arrow below it; the thumb is 42 pixels
// high. At the largest position one empty line shows below the last row.
class GridScrollModel
{
public:
    static constexpr qint64 ColumnWidth = 20; // the scroll column at the right edge
    static constexpr qint64 BarWidth = 16;    // the bar inside it, at its right
    static constexpr qint64 ArrowHeight = 16;
    static constexpr qint64 ThumbHeight = 42;
    static constexpr qint64 TrackPage = 10;   // rows moved by a press on the track

    qint64 Rows = 0;
    qint64 RowHeight = 0;
    qint64 Height = 0;      // the list's height in pixels
    qint64 TopIndex = 0;    // the row on the top line
    qint64 Value = 0;       // the bar's position; equals TopIndex after every SetPosition
    qint64 Max = 100;       // the largest position, recomputed by SetMax
    qint64 LargeChange = 10; // rows moved by a press on an arrow
    bool scrollVisible = false;

    // Lines that fit: trunc(Height / RowHeight); 0 without a row height.
    qint64 visibleLines() const;
    // The last line that shows whole: trunc(Height / RowHeight - 1).
    qint64 lastFullLine() const;
    // The row under a point y of the list, kept within 0 .. Rows - 1 (-1 when there are none).
    qint64 rowAt(qint64 y) const;

    // Max = Rows - 1 while all rows fit (no bar); otherwise Rows - v + 1 and the bar shows.
    void SetMax();
    // Puts row n on the top line, held within 0 .. Rows - v + 1 (0 while all rows fit).
    // Leaves Value alone.
    void setTopIndex(qint64 n);
    // Moves the bar (held within 0 .. Max) and the top row with it. True when it moved, so the
    // owner repaints; an unchanged position changes nothing.
    bool SetPosition(qint64 n);
    // SetPosition(Value + step), the sum held within 0 .. Max.
    bool Increase(qint64 step);
    // The thumb's offset below the up arrow: trunc(Value x (Height - 74) / Max).
    qint64 CalculateTop() const;
    // Back to the top: Value is forgotten first, so the move always counts as a change.
    void resetTop();

    // A press in the scroll column at y.
    enum class BarPress { Ignored, Moved, Thumb };
    BarPress press(qint64 y);
    // The thumb dragged to y: its middle follows the pointer. True when the list moved.
    bool dragThumb(qint64 y);
    // One wheel step (only the sign of deltaY counts). Over the bar a negative delta scrolls
    // toward the end, over the rows toward the start. True when the list moved.
    bool wheel(int deltaY, bool overBar);

    // Paints the bar (track, thumb, arrows) in the rightmost 16 pixels of a list `width` wide,
    // when it shows.
    void paintBar(QPainter &g, int width) const;
};
