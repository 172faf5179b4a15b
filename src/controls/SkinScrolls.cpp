// Scroll bar ends and thumbs, and the wheels of the virtual keyboard.
#include "controls/SkinArt.h"
#include "controls/SkinCatalog.h"

#include <QLinearGradient>

namespace SkinCatalog {

namespace {

using SkinArt::Painted;

// Colour of the arrows on released caps; the pressed cells in CapCells use SkinArt::LedAmber
// instead.
const QColor ArrowInk(214, 218, 224);

// Draws a one-state cap: a dark face with corner radius 2.5 and a 7 x 7 arrow centred on it, so
// for 16 x 16 the arrow box spans 4.5 to 11.5 on both axes.
QImage Cap(int w, int h, int dir)
{
    return Painted(w, h, [dir](QPainter &p, int w, int h) {
        SkinArt::DarkFace(p, QRectF(0, 0, w, h), 2.5);
        SkinArt::Arrow(p, QRectF(w / 2.0 - 3.5, h / 2.0 - 3.5, 7, 7), dir, ArrowInk);
    });
}

// Two 18 x 18 cells side by side: released, then pressed.
QImage CapCells(int w, int h, int dir)
{
    // The width is ignored: cells sit at a fixed 18-pixel pitch, so the 36-wide entries hold
    // exactly the released and the pressed cell.
    return Painted(w, h, [dir](QPainter &p, int, int h) {
        for (int cell = 0; cell < 2; ++cell) {
            const QRectF r(18 * cell, 0, 18, h);
            SkinArt::DarkFace(p, r, 2.5, cell == 1);
            // The pressed arrow moves 1 px right and down: in cell 1 of an 18-high image the
            // centre is (27, 9), so its 8 x 8 box starts at (24, 6) rather than (23, 5).
            const qreal shift = cell == 1 ? 1.0 : 0.0;
            SkinArt::Arrow(p, QRectF(r.center().x() - 4 + shift, r.center().y() - 4 + shift, 8, 8), dir,
                           cell == 1 ? SkinArt::LedAmber : ArrowInk);
        }
    });
}

// Draws a dark face with radius 3; with grip set it adds three ridges 3 px apart across the middle
// of the long axis.
QImage Thumb(int w, int h, bool vertical, bool grip)
{
    return Painted(w, h, [=](QPainter &p, int w, int h) {
        SkinArt::DarkFace(p, QRectF(0, 0, w, h), 3);
        if (!grip)
            return;
        for (int i = -1; i <= 1; ++i) {
            // For the 16 x 42 vertical thumb the ridges sit at y 18, 21 and 24, each a dark line
            // with a faint light line just below, inset 4 px from both sides.
            const qreal c = (vertical ? h : w) / 2.0 + 3 * i;
            if (vertical) {
                p.fillRect(QRectF(4, c, w - 8, 1), QColor(0, 0, 0, 150));
                p.fillRect(QRectF(4, c + 1, w - 8, 1), QColor(255, 255, 255, 50));
            } else {
                p.fillRect(QRectF(c, 4, 1, h - 8), QColor(0, 0, 0, 150));
                p.fillRect(QRectF(c + 1, 4, 1, h - 8), QColor(255, 255, 255, 50));
            }
        }
    });
}

// Draws a dark well with a blue glow that fades out at both sides and peaks in the middle, plus a
// bright 1 px centre line.
QImage WheelTrack(int w, int h)
{
    return Painted(w, h, [](QPainter &p, int w, int h) {
        SkinArt::Well(p, QRectF(0, 0, w, h), 4, QColor(14, 16, 20));
        QLinearGradient glow(0, 0, w, 0);
        glow.setColorAt(0.0, QColor(60, 170, 255, 0));
        glow.setColorAt(0.5, QColor(60, 170, 255, 120));
        glow.setColorAt(1.0, QColor(60, 170, 255, 0));
        // The glow is inset 3 px at the sides and 4 px at top and bottom: for 18 x 90 it covers x
        // 3 to 15 and y 4 to 86.
        p.fillRect(QRectF(3, 4, w - 6, h - 8), glow);
        p.fillRect(QRectF(w / 2.0 - 0.5, 5, 1, h - 10), QColor(160, 215, 255, 200));
    });
}

QImage WheelThumb(int w, int h)
{
    return Painted(w, h, [](QPainter &p, int w, int h) {
        SkinArt::SilverFace(p, QRectF(0, 0, w, h), 2);
        // The blue bar is 2 px high across the middle, inset 1.5 px: for 10 x 14 it covers y 6 to
        // 8.
        p.fillRect(QRectF(1.5, h / 2.0 - 1, w - 3, 2), SkinArt::LedBlue);
    });
}

} // namespace

// Each entry pairs a file name and a size with a function of width and height; the lambdas fix the
// arrow code and thumb options so every painter has that one signature.
void AddScrolls(std::vector<Entry> &out)
{
    out.push_back({QStringLiteral("Top_Ver.png"), {16, 16}, [](int w, int h) { return Cap(w, h, 2); }});
    out.push_back({QStringLiteral("Bottom_Ver.png"), {16, 16}, [](int w, int h) { return Cap(w, h, 3); }});
    out.push_back({QStringLiteral("Left_Hor.png"), {16, 16}, [](int w, int h) { return Cap(w, h, 0); }});
    out.push_back({QStringLiteral("right_Hor.png"), {16, 16}, [](int w, int h) { return Cap(w, h, 1); }});
    out.push_back({QStringLiteral("Thumb_Ver.bmp"), {16, 42}, [](int w, int h) { return Thumb(w, h, true, true); }});
    // The horizontal thumb is drawn without grip ridges; only the vertical one has them.
    out.push_back({QStringLiteral("Thumb_Hor.bmp"), {42, 16}, [](int w, int h) { return Thumb(w, h, false, false); }});
    out.push_back({QStringLiteral("Scroll_Slv_VT.png"), {36, 18}, [](int w, int h) { return CapCells(w, h, 2); }});
    out.push_back({QStringLiteral("Scroll_Slv_VB.png"), {36, 18}, [](int w, int h) { return CapCells(w, h, 3); }});
    out.push_back({QStringLiteral("Scroll_Slv_HL.png"), {36, 18}, [](int w, int h) { return CapCells(w, h, 0); }});
    out.push_back({QStringLiteral("Scroll_Slv_HR.png"), {36, 18}, [](int w, int h) { return CapCells(w, h, 1); }});
    // WheelTrack and WheelThumb already take only width and height, so they are passed directly.
    out.push_back({QStringLiteral("SliderVBlue.bmp"), {18, 90}, WheelTrack});
    out.push_back({QStringLiteral("ThumbBlue.bmp"), {10, 14}, WheelThumb});
}

} // namespace SkinCatalog
