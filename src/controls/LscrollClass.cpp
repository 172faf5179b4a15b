/*
 * A DrawnScrollBar with a 42-pixel thumb that takes its range from a bound list when LSB is set
 * and paints its end pictures and track from bitmaps chosen by orientation.
 */
#include "controls/LscrollClass.h"

#include "controls/Back_Module.h"
#include "controls/Migration_Module_Draw.h"

#include <QPainter>

LscrollClass::LscrollClass(QWidget *parent) : DrawnScrollBar(42, 10, parent) {}

void LscrollClass::SetPosition(qint64 v) { moveTo(v, true); }

void LscrollClass::SetMax()
{
    if (LSB)
        rangeFromList();
    else
        reDraw(false);
}

QImage LscrollClass::horizontalThumb() { return Back_Module::Picture(QStringLiteral("Thumb_Hor.bmp")); }

void LscrollClass::PaintAll(QPainter &g)
{
    if (horizontal()) {
        g.drawImage(QPoint(0, 0), Back_Module::Picture(QStringLiteral("Left_Hor.png")));
        // The end pictures are 16 pixels wide, so the right one sits at width - 16 and the track
        // starts at 16.
        g.drawImage(QPoint(width() - 16, 0), Back_Module::Picture(QStringLiteral("right_Hor.png")));
        Migration_Module::draw_picture(g, f_Scroll_Hor(), 16, 0);
    } else {
        paintVerticalEnds(g);
        Migration_Module::draw_picture(g, f_Scroll_Ver(), 0, 16);
    }
}
