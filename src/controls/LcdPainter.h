#pragma once

#include <QPointF>
#include <QString>

class QPainter;

// Drawing shared by the program displays: the LCD strip and its text lines,
// light grey bold text at fixed places, each place multiplied by a scale.
namespace LcdPainter {

struct Line {
    QPointF at; // x and baseline
    int size;   // text size, never scaled
};

// The places of the large type: bank and number, name, category, on-line text.
Line NumberLine(double scale);
Line NameLine(double scale);
Line CategoryLine(double scale);
Line OnlineLine(double scale);
// The one line of the small type.
Line SmallNameLine(double scale);

// Large type on (0, 0, w, h). online is drawn only when not null.
void PaintLarge(QPainter &g, int w, int h, double scale, const QString &name, const QString &category,
                const QString &number, const QString &online);
// Small type on (0, 0, w, 32).
void PaintSmall(QPainter &g, int w, double scale, const QString &name);

} // namespace LcdPainter
