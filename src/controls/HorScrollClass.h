#pragma once

#include "controls/DrawnScrollBar.h"

// The drawn scroll bar of the horizontal strips (section buttons, bank lists,
// sequencer ranges): a 60-pixel thumb of the silver button skin on a strip of
// the same skin, no arrow pictures when horizontal. It can move without telling
// its owner (SetPosition with raise false) and show a value as it is (SetValue).
class HorScrollClass : public DrawnScrollBar {
    Q_OBJECT
public:
    explicit HorScrollClass(QWidget *parent = nullptr);

    // Moves to v, clamped to 0..Max; a change repaints, raises Changed when
    // raise is true and scrolls a bound list. The mouse and the wheel pass true.
    virtual void SetPosition(qint64 v, bool raise);
    // Without a bound list: Max = n. With one, n is ignored and Max,
    // visibility and height come from the list. Always repaints. Value is not
    // clamped to the new Max until the next move.
    virtual void SetMax(qint64 n);
    // Shows v as it is: no clamping, no event, no list. Repaints on a change.
    virtual void SetValue(qint64 v);

    // The 60 x 15 thumb: the skin slice stretched, a grey line on its left edge.
    QImage f_Thumb_H();

    void PaintAll(QPainter &g) override;

protected:
    QImage horizontalThumb() override;
};
