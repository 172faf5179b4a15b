#pragma once

class QImage;
class QPainter;

namespace Migration_Module {

// Draws the whole picture at (x, y), unscaled.
void draw_picture(QPainter &g, const QImage &picture, int x, int y);

} // namespace Migration_Module
