#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

class QPainter;

// A small on/off element drawn inside a parameter-group panel: a 28 x 20 LED,
// lit or unlit, with an optional caption right of it, over a piece of the panel
// texture. It has no window of its own: the panel asks it to paint into the
// panel's picture, asks IsMe for hits and sets its value.
class SimpleControlClass {
public:
    SimpleControlClass(qint64 left, qint64 top, qint64 width, qint64 height, qint64 cntType, qint64 param,
                       const QString &caption, qint64 min, qint64 max, qint64 nrpn, bool visible);

    qint64 Width = 0;
    qint64 Height = 0;
    qint64 Top = 0;
    qint64 Left = 0;
    bool Visible = false;
    QImage ImageX;      // the element's own picture: background, LED and caption
    qint64 Value = 0;   // 0 unlit, 1 lit; other values leave the LED as last drawn
    QString Caption;
    qint64 min = 0;     // kept for the owner
    qint64 max = 0;     // kept for the owner
    qint64 CntType = 0; // 1: LED with caption; other kinds show only the background
    qint64 nrpn = 0;    // the NRPN number setValue sends when asked
    qint64 Param = 0;   // kept for the owner

    // When visible: refreshes the LED (kind 1) and draws ImageX at (Left, Top).
    void Paint(QPainter &g);
    // Whether (x, y), in panel coordinates, lies strictly inside the element.
    bool IsMe(qint64 x, qint64 y) const;
    // Stores value, sends it as NRPN `nrpn` when asked, then paints into g.
    void setValue(QPainter &g, qint64 value, bool send);
    // Draws the LED for Value into the top-left 28 x 20 of ImageX.
    void draw_Led();
    // Redraws ImageX: the texture piece and, for kind 1, the caption.
    void SetCaption(const QString &text);
};
