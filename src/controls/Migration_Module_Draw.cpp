/*
 * Forwards to QPainter::drawImage with the picture's top-left corner at (x, y), unscaled.
 */
#include "controls/Migration_Module_Draw.h"

#include <QImage>
#include <QPainter>

namespace Migration_Module {

void draw_picture(QPainter &g, const QImage &picture, int x, int y)
{
    g.drawImage(QPoint(x, y), picture);
}

} // namespace Migration_Module
