#pragma once

#include "controls/DrawnMouseArea.h"
#include "controls/GridScrollModel.h"

class QKeyEvent;

// The input every drawn row list with its own scroll column shares: a press in the column moves
// the list or takes the thumb, a drag moves the taken thumb, the wheel scrolls (its sense
// depending on whether the pointer was last over the column or over the rows), and the arrow
// keys move the selection one row. The lists add their rows, their picks and their painting.
class GridScrollArea : public DrawnMouseArea
{
public:
    qint64 msX = 0; // x of the last pointer move over the list

    qint64 Rows() const { return m_scroll.Rows; }
    qint64 RowHeight() const { return m_scroll.RowHeight; }
    // The scroll state (top row, position, range) with the list's current height.
    const GridScrollModel &scroll() { return model(); }

    // A press in the scroll column at y; repaints when the list moved. True when it took the
    // thumb, whose drag then follows.
    bool Scroll_MouseDown(qint64 y);
    // Moves the selection one row (-1 up, 1 down), as the arrow keys do.
    virtual void Increment(qint64 step) = 0;

protected:
    using DrawnMouseArea::DrawnMouseArea;

    GridScrollModel &model();
    // The press on the list left the thumb (a new press forgets the last one's).
    void releaseThumb() { m_thumb = false; }

    void dragTo(QPoint at) override;
    void hoverAt(QPoint at) override;
    bool wheelAt(QPoint at, int deltaX, int deltaY) override;
    void keyPressEvent(QKeyEvent *event) override;

    GridScrollModel m_scroll;

private:
    bool m_thumb = false; // the thumb is being dragged
};
