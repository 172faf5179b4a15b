#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

class QPainter;

// A miniature keyboard, 253 x 18 pixels, with the keys of one range of notes
// light and all others dark (the split zone on the layer display). It is drawn
// inside its owner's panel: the owner gives it the range with the panel's
// graphics, asks IsMe for presses and repaints the strip's rectangle.
class ZoneKeyClass_V {
public:
    static constexpr qint64 StripWidth = 253;
    static constexpr qint64 StripHeight = 18;
    static constexpr qint64 OctaveWidth = 25;

    qint64 KeyL = 0;    // lowest light note
    qint64 KeyR = 0;    // highest light note
    qint64 mValueR = 0; // copies of the last range given
    qint64 mValueL = 0;
    QString LorR;
    qint64 Width = 0;
    qint64 Height = 0;
    qint64 Top = 0;
    qint64 Left = 0;
    bool Visible = false;
    QImage ImageX;      // the strip at its own size

    // Stores the range; while visible, redraws the strip and draws it into g
    // (when given), scaled by scale, at (Left x scale, Top x scale).
    void Set_KeyZone(qint64 low, qint64 high, QPainter *g, float scale);
    // Left, top and visibility; the strip is always 253 x 18, whatever width
    // and height say.
    void Constructor(qint64 left, qint64 top, qint64 width, qint64 height, bool visible);
    // While visible, draws the stored range again.
    void Paint(QPainter *g, float scale);
    // Whether (x, y), in panel coordinates, lies strictly inside the strip.
    bool IsMe(qint64 x, qint64 y) const;

    // The light columns for a range: [left, right). None when right - left < 1
    // or high < low.
    static qint64 ZoneStart(qint64 low);
    static qint64 ZoneEnd(qint64 high);

private:
    void MakeZones();
};
