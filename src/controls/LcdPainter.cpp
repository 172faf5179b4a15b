/*
 * Places fixed text lines on the LCD picture. Each Line holds a position multiplied by the
 * caller's scale plus an unscaled text size. PaintLarge and PaintSmall stretch their LCD picture
 * over the area, then draw the lines in bold System text of one light grey colour.
 */
#include "controls/LcdPainter.h"

#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"

#include <QPainter>

namespace LcdPainter {

namespace {

constexpr QRgb TextColour = 0xDDDDDD;

// Only the position is scaled: at scale 2, NameLine is at (20, 72) and its size is still 14.
Line Scaled(double x, double y, int size, double scale) { return {QPointF(x * scale, y * scale), size}; }

void DrawLine(QPainter &g, const Line &line, const QString &text)
{
    // Empty text draws nothing, so a blank field leaves only the picture.
    if (text.isEmpty())
        return;
    g.setFont(SkinFonts::Font(QStringLiteral("System"), line.size, true));
    g.setPen(QColor::fromRgb(TextColour));
    g.drawText(line.at, text);
}

} // namespace

Line NumberLine(double scale) { return Scaled(10, 18, 14, scale); }
Line NameLine(double scale) { return Scaled(10, 36, 14, scale); }
Line CategoryLine(double scale) { return Scaled(76, 55, 11, scale); }
Line OnlineLine(double scale) { return Scaled(180, 16, 10, scale); }
Line SmallNameLine(double scale) { return Scaled(10, 20, 14, scale); }

void PaintLarge(QPainter &g, int w, int h, double scale, const QString &name, const QString &category,
                const QString &number, const QString &online)
{
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    // The 240 x 62 top of MoLCD.bmp is stretched to w x h. The lines go on after it: category,
    // then number, then name.
    g.drawImage(QRect(0, 0, w, h), Back_Module::Picture(QStringLiteral("MoLCD.bmp")), QRect(0, 0, 240, 62));
    DrawLine(g, CategoryLine(scale), category);
    DrawLine(g, NumberLine(scale), number);
    DrawLine(g, NameLine(scale), name);
    // A null online skips the line here; an empty one reaches DrawLine, which skips it there.
    if (!online.isNull())
        DrawLine(g, OnlineLine(scale), online);
}

void PaintSmall(QPainter &g, int w, double scale, const QString &name)
{
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    // The 240 x 32 top of MoLCD_sm.bmp is stretched to w wide and always 32 high, whatever the
    // scale.
    g.drawImage(QRect(0, 0, w, 32), Back_Module::Picture(QStringLiteral("MoLCD_sm.bmp")), QRect(0, 0, 240, 32));
    DrawLine(g, SmallNameLine(scale), name);
}

} // namespace LcdPainter
