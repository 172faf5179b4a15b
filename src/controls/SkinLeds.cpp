// LED pictures. Each lit/unlit pair covers the same pixels where pictures are
// drawn over one another without clearing (strip LEDs, stacked LED pairs).
#include "controls/SkinArt.h"
#include "controls/SkinCatalog.h"

#include <QLinearGradient>

#include <algorithm>

namespace SkinCatalog {

namespace {

using SkinArt::Painted;

QImage RoundLed(int w, int h, QColor hue, bool lit, bool halo)
{
    return Painted(w, h, [&](QPainter &p, int w, int h) {
        const QPointF c(w / 2.0, h / 2.0);
        const qreal r = std::min(w, h) / 2.0 - (halo ? 1.5 : 0.0);
        if (lit && halo)
            SkinArt::Glow(p, c, std::min(w, h) / 2.0, hue, 110);
        SkinArt::LedRound(p, c, r, hue, lit);
    });
}

QImage RectLed(int w, int h, QRectF body, qreal radius, QColor hue, bool lit, bool halo)
{
    return Painted(w, h, [&](QPainter &p, int, int) {
        if (lit && halo) {
            QColor c = hue;
            c.setAlpha(70);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(body.adjusted(-1.5, -1.5, 1.5, 1.5), radius + 1.5, radius + 1.5);
        }
        SkinArt::LedRect(p, body, radius, hue, lit);
    });
}

// A vertical LED bar, stretched by its painter over a step's value.
QImage BarLed(int w, int h, QColor hue, bool bright)
{
    return Painted(w, h, [&](QPainter &p, int w, int h) {
        QLinearGradient g(0, 0, w, 0);
        const QColor edge = hue.darker(bright ? 150 : 230);
        const QColor mid = bright ? hue.lighter(125) : hue;
        g.setColorAt(0.0, edge);
        g.setColorAt(0.5, mid);
        g.setColorAt(1.0, edge);
        p.fillRect(QRect(0, 0, w, h), g);
        for (int y = 3; y < h; y += 4)
            p.fillRect(QRect(0, y, w, 1), QColor(0, 0, 0, 90));
        p.fillRect(QRect(0, 0, w, 1), QColor(255, 255, 255, 120));
        p.fillRect(QRect(0, 0, 1, h), QColor(0, 0, 0, 110));
        p.fillRect(QRect(w - 1, 0, 1, h), QColor(0, 0, 0, 110));
    });
}

} // namespace

void AddLeds(std::vector<Entry> &out)
{
    const QColor red = SkinArt::LedRed;
    const QColor green = SkinArt::LedGreen;

    // Strip LEDs: 10 x 10, drawn over each other, so no halo.
    out.push_back({QStringLiteral("FiltLED_0.bmp"), {10, 10}, [=](int w, int h) { return RoundLed(w, h, red, false, false); }});
    out.push_back({QStringLiteral("FiltLED_1.bmp"), {10, 10}, [=](int w, int h) { return RoundLed(w, h, red, true, false); }});

    // Check-box LED: 12 high, ending left of the caption at x 24.
    out.push_back({QStringLiteral("LED_Ch0.bmp"), {18, 12}, [=](int w, int h) {
                       return RectLed(w, h, QRectF(1.5, 1.5, 15, 9), 3.5, green, false, true);
                   }});
    out.push_back({QStringLiteral("LED_Ch1.bmp"), {18, 12}, [=](int w, int h) {
                       return RectLed(w, h, QRectF(1.5, 1.5, 15, 9), 3.5, green, true, true);
                   }});

    // Square switch LEDs, 20 x 20 (the painter clears to the texture first).
    out.push_back({QStringLiteral("LED_V2_sqr_0.bmp"), {20, 20}, [=](int w, int h) {
                       return RectLed(w, h, QRectF(2, 2, 16, 16), 3, red, false, true);
                   }});
    out.push_back({QStringLiteral("LED_V2_sqr_1.bmp"), {20, 20}, [=](int w, int h) {
                       return RectLed(w, h, QRectF(2, 2, 16, 16), 3, red, true, true);
                   }});

    // Small paired LEDs, 21 x 12.
    out.push_back({QStringLiteral("LED_lphp0.bmp"), {21, 12}, [=](int w, int h) {
                       return RectLed(w, h, QRectF(3, 2, 14, 8), 2.5, red, false, true);
                   }});
    out.push_back({QStringLiteral("LED_lphp1.bmp"), {21, 12}, [=](int w, int h) {
                       return RectLed(w, h, QRectF(3, 2, 14, 8), 2.5, red, true, true);
                   }});

    // LED pair of the A/B switch: 20 x 12, drawn into 20 x 11.
    out.push_back({QStringLiteral("LED_Rect0.png"), {20, 12}, [=](int w, int h) {
                       return RectLed(w, h, QRectF(2, 2, 16, 8), 2.5, red, false, true);
                   }});
    out.push_back({QStringLiteral("LED_Rect1.png"), {20, 12}, [=](int w, int h) {
                       return RectLed(w, h, QRectF(2, 2, 16, 8), 2.5, red, true, true);
                   }});

    // Stacked LED pair and panel switches: 28 x 20, drawn over each other, so no halo.
    out.push_back({QStringLiteral("LED_V2_rect_0.bmp"), {28, 20}, [=](int w, int h) {
                       return RectLed(w, h, QRectF(1, 2, 26, 16), 3.5, red, false, false);
                   }});
    out.push_back({QStringLiteral("LED_V2_rect_1.bmp"), {28, 20}, [=](int w, int h) {
                       return RectLed(w, h, QRectF(1, 2, 26, 16), 3.5, red, true, false);
                   }});

    // Indicator LEDs of the global settings controls.
    out.push_back({QStringLiteral("IledR0.png"), {12, 12}, [=](int w, int h) { return RoundLed(w, h, red, false, false); }});
    out.push_back({QStringLiteral("IledR1.png"), {12, 12}, [=](int w, int h) { return RoundLed(w, h, red, true, false); }});
    out.push_back({QStringLiteral("IledV2.png"), {12, 12}, [=](int w, int h) {
                       return RoundLed(w, h, SkinArt::LedBlue, true, false);
                   }});

    // Value bars of the gated sequencer's steps (stretched by their painter).
    out.push_back({QStringLiteral("VLedsm2.bmp"), {16, 100}, [](int w, int h) { return BarLed(w, h, SkinArt::LedAmber, false); }});
    out.push_back({QStringLiteral("VLedsm3.bmp"), {16, 100}, [](int w, int h) { return BarLed(w, h, SkinArt::LedBlue, true); }});
}

} // namespace SkinCatalog
