/*
 * Paints two stacked halves, each with a triangle, and turns a left press into Up or Down. Pressed
 * records the half being held so that paintEvent can shade it darker, and any release clears it
 * again.
 */
#include "controls/UpDownArrows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

UpDownArrows::UpDownArrows(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The two boxes cover every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void UpDownArrows::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    // For an odd height the lower half gets the extra row: a height of 21 gives 10 and 11 rows.
    const int half = height() / 2;
    for (int part = 0; part < 2; ++part) {
        const QRect box(0, part * half, width(), part == 0 ? half : height() - half);
        g.fillRect(box, Pressed == part ? QColor(0x90, 0x90, 0x90) : QColor(0xE0, 0xE0, 0xE0));
        g.setPen(QColor(0x60, 0x60, 0x60));
        g.drawRect(box.adjusted(0, 0, -1, -1));
        const qreal cx = box.center().x() + 0.5;
        const qreal cy = box.center().y() + 0.5;
        QPainterPath arrow;
        if (part == 0) {
            arrow.moveTo(cx - 3.5, cy + 2);
            arrow.lineTo(cx + 3.5, cy + 2);
            arrow.lineTo(cx, cy - 2);
        } else {
            arrow.moveTo(cx - 3.5, cy - 2);
            arrow.lineTo(cx + 3.5, cy - 2);
            arrow.lineTo(cx, cy + 2);
        }
        arrow.closeSubpath();
        g.fillPath(arrow, QColor(0x20, 0x20, 0x20));
    }
}

void UpDownArrows::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Uses the same split as the paint; each press emits exactly one signal.
    Pressed = event->position().y() < height() / 2 ? 0 : 1;
    update();
    if (Pressed == 0)
        emit Up();
    else
        emit Down();
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent *)
{
    Pressed = -1;
    update();
}
