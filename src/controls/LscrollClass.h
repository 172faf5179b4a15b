#pragma once

#include "controls/DrawnScrollBar.h"

// The general drawn scroll bar, vertical or horizontal, with arrow pictures at
// both ends and a 42-pixel thumb. Every change of its value through
// SetPosition raises Changed.
class LscrollClass : public DrawnScrollBar {
    Q_OBJECT
public:
    explicit LscrollClass(QWidget *parent = nullptr);

    // Moves to v, clamped to 0..Max; a change repaints, raises Changed and
    // scrolls a bound list so that row Value is its top row.
    virtual void SetPosition(qint64 v);
    // With a bound list: Max, visibility and height from the list. Without
    // one: only repaints.
    virtual void SetMax();

    void PaintAll(QPainter &g) override;

protected:
    QImage horizontalThumb() override;
};
