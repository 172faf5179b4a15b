// Button faces, arrow buttons, small buttons and value boxes.
#include "controls/SkinArt.h"
#include "controls/SkinCatalog.h"

#include <QPainterPath>

#include <algorithm>

namespace SkinCatalog {

namespace {

using SkinArt::Painted;

// A face piece: `body` is the whole face in the piece's coordinates, so a left
// piece runs past its right edge and a right piece starts left of x 0.
QImage SilverPiece(int w, int h, QRectF body, qreal radius)
{
    return Painted(w, h, [&](QPainter &p, int, int) { SkinArt::SilverFace(p, body, radius); });
}

QImage DarkPiece(int w, int h, QRectF body, qreal radius)
{
    return Painted(w, h, [&](QPainter &p, int, int) {
        SkinArt::DarkFace(p, body, radius);
        // A soft shadow line under the face (the row a 17-pixel button leaves out).
        if (body.bottom() < h)
            p.fillRect(QRectF(std::max<qreal>(body.left() + radius, 0), body.bottom(),
                              std::min<qreal>(body.width() - 2 * radius, w), 1),
                       QColor(0, 0, 0, 90));
    });
}

QImage ArrowButton(int w, int h, int dir)
{
    return Painted(w, h, [dir](QPainter &p, int w, int h) {
        SkinArt::DarkFace(p, QRectF(1, 1, w - 2, h - 2), 5);
        const QRectF tri(w / 2.0 - 5, h / 2.0 - 7, 10, 14);
        SkinArt::Arrow(p, tri.translated(0, 1), dir, QColor(0, 0, 0, 150));
        SkinArt::Arrow(p, tri, dir, QColor(214, 218, 224));
    });
}

QImage SendButton(int w, int h)
{
    return Painted(w, h, [](QPainter &p, int w, int h) {
        SkinArt::DarkFace(p, QRectF(0, 0, w, h), 3);
        const QColor amber = SkinArt::LedAmber;
        p.setPen(QPen(amber, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w / 2.0 - 9, h / 2.0), QPointF(w / 2.0 + 3, h / 2.0));
        SkinArt::Arrow(p, QRectF(w / 2.0 + 2, h / 2.0 - 4.5, 7, 9), 1, amber);
    });
}

QImage ValueBox(int w, int h, QRectF body, bool menuMark)
{
    return Painted(w, h, [&](QPainter &p, int, int) {
        SkinArt::Well(p, body, 3, QColor(30, 17, 19));
        if (menuMark)
            SkinArt::Arrow(p, QRectF(3, 6, 6, 4), 3, QColor(255, 176, 176, 170));
    });
}

} // namespace

void AddButtons(std::vector<Entry> &out)
{
    // Silver push buttons: a long left piece and a 10-pixel right end.
    out.push_back({QStringLiteral("ButtSlvL.png"), {400, 15}, [](int w, int h) { return SilverPiece(w, h, QRectF(0, 0, w + 20, h), 3); }});
    out.push_back({QStringLiteral("ButtSlvR.png"), {10, 15}, [](int w, int h) { return SilverPiece(w, h, QRectF(-40, 0, 50, h), 3); }});
    out.push_back({QStringLiteral("ButtSlvL18.png"), {400, 18}, [](int w, int h) { return SilverPiece(w, h, QRectF(0, 0, w + 20, h), 3.5); }});
    out.push_back({QStringLiteral("ButtSlvR18.png"), {10, 18}, [](int w, int h) { return SilverPiece(w, h, QRectF(-40, 0, 50, h), 3.5); }});

    // Silver tab buttons of the MIDI setup window.
    out.push_back({QStringLiteral("msButtSlvL.png"), {200, 16}, [](int w, int h) { return SilverPiece(w, h, QRectF(0, 0, w + 20, h), 4); }});
    out.push_back({QStringLiteral("msButtSlvR.png"), {10, 16}, [](int w, int h) { return SilverPiece(w, h, QRectF(-40, 0, 50, h), 4); }});
    out.push_back({QStringLiteral("msButtSlvL18.png"), {200, 18}, [](int w, int h) { return SilverPiece(w, h, QRectF(0, 0, w + 20, h), 4); }});
    out.push_back({QStringLiteral("msButtSlvR18.png"), {10, 18}, [](int w, int h) { return SilverPiece(w, h, QRectF(-40, 0, 50, h), 4); }});

    // Dark push buttons (white captions): a 150-pixel left piece and a 3-pixel right edge.
    out.push_back({QStringLiteral("ButtDjL.png"), {150, 18}, [](int w, int h) { return DarkPiece(w, h, QRectF(0, 0, w + 20, 17), 3); }});
    out.push_back({QStringLiteral("ButtDjR.png"), {3, 18}, [](int w, int h) { return DarkPiece(w, h, QRectF(-40, 0, 43, 17), 3); }});

    out.push_back({QStringLiteral("Arrowleft.png"), {28, 31}, [](int w, int h) { return ArrowButton(w, h, 0); }});
    out.push_back({QStringLiteral("Arrowright.png"), {28, 31}, [](int w, int h) { return ArrowButton(w, h, 1); }});

    out.push_back({QStringLiteral("littlbut.png"), {27, 13}, [](int w, int h) {
                       return Painted(w, h, [](QPainter &p, int w, int h) { SkinArt::DarkFace(p, QRectF(0, 0, w, h), 3); });
                   }});
    out.push_back({QStringLiteral("SendPh_up.png"), {42, 15}, SendButton});

    // Value boxes: rows 0-15 hold the box; the split box shows two more, empty rows.
    out.push_back({QStringLiteral("LabelBoxL.png"), {200, 18}, [](int w, int h) { return ValueBox(w, h, QRectF(0, 0, w + 20, 16), false); }});
    out.push_back({QStringLiteral("LabelBoxR.png"), {14, 18}, [](int w, int h) { return ValueBox(w, h, QRectF(-40, 0, 54, 16), true); }});
}

} // namespace SkinCatalog
