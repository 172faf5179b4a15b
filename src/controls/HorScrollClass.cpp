/*
 * Paints the horizontal scroll bar from one stretched slice of the silver button skin and passes
 * moves and range changes to DrawnScrollBar. Moves go through moveTo. SetMax takes its range from
 * a bound list when LSB is set. SetValue only stores the value and repaints.
 */
#include "controls/HorScrollClass.h"

#include "controls/Back_Module.h"
#include "controls/Migration_Module_Draw.h"
#include "controls/PictureKit.h"

#include <QPainter>

namespace {

// The 2 x 15 slice of the silver button that the strip and the thumb stretch.
const QRect SkinSlice(5, 0, 2, 15);

const QImage &Skin() { return Back_Module::Picture(QStringLiteral("ButtSlvL.png")); }

} // namespace

HorScrollClass::HorScrollClass(QWidget *parent) : DrawnScrollBar(60, 1, parent) {}

void HorScrollClass::SetPosition(qint64 v, bool raise) { moveTo(v, raise); }

void HorScrollClass::SetMax(qint64 n)
{
    // With a bound list, n is never stored and this returns before the repaint below.
    if (LSB) {
        rangeFromList();
        return;
    }
    Max = n;
    reDraw(false);
}

void HorScrollClass::SetValue(qint64 v)
{
    // Setting the value it already has returns at once and draws nothing.
    if (v == Value)
        return;
    Value = v;
    reDraw(false);
}

QImage HorScrollClass::f_Thumb_H()
{
    QImage pic = PictureKit::NewPicture(60, 15);
    QPainter g(&pic);
    g.drawImage(QRect(0, 0, 60, 15), Skin(), SkinSlice);
    g.setPen(QColor(0x80, 0x80, 0x80));
    g.drawLine(0, 0, 0, 15);
    return pic;
}

QImage HorScrollClass::horizontalThumb() { return f_Thumb_H(); }

void HorScrollClass::PaintAll(QPainter &g)
{
    // When horizontal, the whole 15-pixel-high strip is the skin slice stretched to the width, and
    // the scroll picture starts at x 16. When vertical, the ends come from paintVerticalEnds and
    // the picture starts at y 16.
    if (horizontal()) {
        g.drawImage(QRect(0, 0, width(), 15), Skin(), SkinSlice);
        Migration_Module::draw_picture(g, f_Scroll_Hor(), 16, 0);
    } else {
        paintVerticalEnds(g);
        Migration_Module::draw_picture(g, f_Scroll_Ver(), 0, 16);
    }
}
