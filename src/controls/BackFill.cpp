/*
 * Paints the application background over a painter's whole surface; a painter with no device is
 * left untouched.
 */
#include "controls/BackFill.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>

namespace BackFill {

namespace {

constexpr QRgb kBackground = 0x202124;

} // namespace

void FillBackColor(QPainter &g)
{
    QPaintDevice *device = g.device();
    if (!device)
        return;
    g.fillRect(QRect(0, 0, device->width(), device->height()), QColor(kBackground));
}

} // namespace BackFill
