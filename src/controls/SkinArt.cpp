/*
 * Draws the skin's art procedurally with QPainter. A hash-based Noise function feeds the brushed
 * texture tile and the silver face's strokes, and the other primitives build their looks from
 * linear and radial gradients in fixed colours. The tile is built once, on first use, and
 * FillTexture reuses it as unscaled blits. Several primitives leave the painter's pen or brush
 * changed, so callers should set their own before drawing further.
 */
#include "controls/SkinArt.h"

#include "controls/SkinFonts.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace SkinArt {

namespace {

// Multiplies each colour channel by f and clamps it to 0..255, keeping alpha. For example, (255,
// 52, 28) scaled by 0.6 gives (153, 31, 16).
QColor Scaled(QColor c, double f)
{
    return QColor(std::clamp(int(c.red() * f), 0, 255), std::clamp(int(c.green() * f), 0, 255),
                  std::clamp(int(c.blue() * f), 0, 255), c.alpha());
}

// Blends channel by channel, alpha included, from a at t 0 to b at t 1, truncating each result. No
// clamping is done, so a t outside 0..1 can leave the 0..255 range.
QColor Mixed(QColor a, QColor b, double t)
{
    return QColor(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                  int(a.blue() + (b.blue() - a.blue()) * t), int(a.alpha() + (b.alpha() - a.alpha()) * t));
}

// Builds a height field from a streak per row, a sine per row and grain per pixel. It then blurs
// the field vertically with wrap-around and turns it into dark blue-grey pixels.
QImage BuildTextureTile()
{
    constexpr int N = 100;
    constexpr double twoPi = 2 * std::numbers::pi;
    double v[N][N];
    for (int y = 0; y < N; ++y) {
        // The row streak lies in -2.5..2.5.
        const double row = (Noise(0, y, 11) - 0.5) * 5.0;        // brushed streak per row
        const int k = 1 + int(Noise(1, y, 12) * 3.0);             // 1..3 waves across the tile
        const double phase = Noise(2, y, 13) * twoPi;
        const double amp = 0.8 + Noise(3, y, 14) * 1.6;
        for (int x = 0; x < N; ++x) {
            // k is a whole number of waves per N pixels, so the sine repeats exactly at x = 100
            // and the tile meets its neighbour with no seam.
            const double wave = amp * std::sin(twoPi * k * x / N + phase);
            // The per-pixel grain lies in -1..1.
            const double grain = (Noise(x, y, 15) - 0.5) * 2.0;
            v[y][x] = row + wave + grain;
        }
    }
    QImage img(N, N, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < N; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        // Rows wrap, so row 0 blends with row 99 and vertical tiling also stays seamless.
        const int up = (y + N - 1) % N, down = (y + 1) % N;
        for (int x = 0; x < N; ++x) {
            // This is a 1-2-1 vertical blur. The weights sum to 1, so the mean level stays where
            // it was.
            const double d = 0.25 * v[up][x] + 0.5 * v[y][x] + 0.25 * v[down][x];
            // |d| is at most 5.9 (streak 2.5, wave 2.4, grain 1), so red lands in 23..35, green
            // one higher and blue four higher; the clamps never bite.
            const int base = 29 + int(std::lround(d));
            line[x] = qRgb(std::clamp(base, 0, 255), std::clamp(base + 1, 0, 255), std::clamp(base + 4, 0, 255));
        }
    }
    return img;
}

} // namespace

double Noise(int x, int y, int seed)
{
    // Mixes the three integers with odd multipliers in wrapping unsigned arithmetic, then
    // xor-shifts. Equal inputs always give equal output, and negative coordinates convert modulo
    // 2^32.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Dividing by 2^32 maps the 32-bit hash into 0 inclusive to 1 exclusive.
    return double(h) / 4294967296.0;
}

void Prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

const QImage &TextureTile()
{
    // As a function-local static, the tile is built on the first call only, even if first calls
    // happen at the same time, and is shared after that.
    static const QImage tile = BuildTextureTile();
    return tile;
}

void FillTexture(QPainter &p, const QRectF &r, QPointF origin)
{
    // Plain blits of the tile: much cheaper than a transformed texture brush.
    const QImage &tile = TextureTile();
    // toAlignedRect rounds outward, so pixels that r only partly covers are still tiled.
    const QRect area = r.toAlignedRect();
    const int n = tile.width();
    // Snaps v down to the start of a tile on the grid through o. Using std::floor keeps negative
    // values correct: v -30, o 0, n 100 gives -100, where integer division would give 0.
    auto floorTo = [n](int v, int o) { return o + int(std::floor(double(v - o) / n)) * n; };
    const int ox = int(std::lround(origin.x())), oy = int(std::lround(origin.y()));
    p.save();
    // The clip trims the whole tiles that overhang r, including r's fractional edges.
    p.setClipRect(r, Qt::IntersectClip);
    // QRect's bottom and right are inclusive, hence <=. For example, top 30, bottom 249 and oy 0
    // give tile rows at 0, 100 and 200.
    for (int y = floorTo(area.top(), oy); y <= area.bottom(); y += n)
        for (int x = floorTo(area.left(), ox); x <= area.right(); x += n)
            p.drawImage(QPoint(x, y), tile);
    p.restore();
}

void SilverFace(QPainter &p, const QRectF &body, qreal radius)
{
    QPainterPath path;
    // The half-pixel inset places the 1-pixel outline stroked later on whole pixels.
    path.addRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    QLinearGradient g(0, body.top(), 0, body.bottom());
    g.setColorAt(0.0, QColor(242, 243, 246));
    g.setColorAt(0.42, QColor(210, 213, 218));
    g.setColorAt(0.55, QColor(190, 193, 199));
    g.setColorAt(1.0, QColor(158, 161, 168));
    p.fillPath(path, g);
    // Fine brushing across the face.
    p.save();
    p.setClipPath(path);
    // Each row gets a stroke every 7 pixels. Noise(x / 7, ...) chooses light or dark for each
    // column of strokes, and a length of 5..18 overlaps the next start, so the strokes read as
    // streaks.
    for (int y = int(body.top()); y < int(body.bottom()); ++y) {
        for (int x = int(body.left()); x < int(body.right()); x += 7) {
            const double n = Noise(x / 7, y, 31);
            const int len = 5 + int(Noise(x, y, 32) * 14);
            // Alpha grows with distance from 0.5, up to 20 for white and 13 for black. For
            // example, n 0.1 gives white at alpha 16.
            p.setPen(n < 0.5 ? QColor(255, 255, 255, int(40 * (0.5 - n))) : QColor(0, 0, 0, int(26 * (n - 0.5))));
            p.drawLine(QPointF(x, y + 0.5), QPointF(x + len, y + 0.5));
        }
    }
    p.restore();
    QLinearGradient hl(0, body.top(), 0, body.bottom());
    hl.setColorAt(0.0, QColor(255, 255, 255, 200));
    hl.setColorAt(0.5, QColor(255, 255, 255, 0));
    hl.setColorAt(1.0, QColor(0, 0, 0, 50));
    QPainterPath inner;
    // The highlight ring sits one pixel inside, with its radius cut by one but never below zero.
    inner.addRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), std::max<qreal>(radius - 1, 0), std::max<qreal>(radius - 1, 0));
    p.strokePath(inner, QPen(QBrush(hl), 1.0));
    // The dark outline is drawn last so it lies over the fill, the brushing and the highlight.
    p.strokePath(path, QPen(QColor(52, 54, 58), 1.0));
}

void DarkFace(QPainter &p, const QRectF &body, qreal radius, bool pressed)
{
    QPainterPath path;
    path.addRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    QLinearGradient g(0, body.top(), 0, body.bottom());
    // When pressed, a darker gradient that brightens downward is used, and the highlight below
    // drops from alpha 90 to 20.
    if (pressed) {
        g.setColorAt(0.0, QColor(34, 35, 38));
        g.setColorAt(1.0, QColor(58, 60, 65));
    } else {
        g.setColorAt(0.0, QColor(98, 101, 108));
        g.setColorAt(0.48, QColor(64, 66, 71));
        g.setColorAt(0.52, QColor(54, 56, 61));
        g.setColorAt(1.0, QColor(38, 40, 44));
    }
    p.fillPath(path, g);
    QLinearGradient hl(0, body.top(), 0, body.bottom());
    hl.setColorAt(0.0, QColor(255, 255, 255, pressed ? 20 : 90));
    hl.setColorAt(0.6, QColor(255, 255, 255, 0));
    QPainterPath inner;
    inner.addRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), std::max<qreal>(radius - 1, 0), std::max<qreal>(radius - 1, 0));
    p.strokePath(inner, QPen(QBrush(hl), 1.0));
    p.strokePath(path, QPen(QColor(12, 13, 15), 1.0));
}

void Well(QPainter &p, const QRectF &body, qreal radius, QColor fill)
{
    QPainterPath path;
    path.addRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    QLinearGradient g(0, body.top(), 0, body.bottom());
    // A darker top (70 percent) and lighter bottom (115 percent) make the well look sunk into the
    // panel. Because Scaled clamps, a bright fill saturates instead of wrapping.
    g.setColorAt(0.0, Scaled(fill, 0.7));
    g.setColorAt(0.25, fill);
    g.setColorAt(1.0, Scaled(fill, 1.15));
    p.fillPath(path, g);
    // A dark top edge fading to a faint light bottom edge completes the recessed look.
    QLinearGradient edge(0, body.top(), 0, body.bottom());
    edge.setColorAt(0.0, QColor(0, 0, 0, 200));
    edge.setColorAt(0.5, QColor(0, 0, 0, 120));
    edge.setColorAt(1.0, QColor(255, 255, 255, 70));
    p.strokePath(path, QPen(QBrush(edge), 1.0));
}

void Glow(QPainter &p, QPointF centre, qreal radius, QColor hue, int alpha)
{
    QRadialGradient g(centre, radius);
    QColor c = hue;
    c.setAlpha(alpha);
    g.setColorAt(0.0, c);
    // Alpha falls to a third at half the radius and to zero at the edge, for example 120, 40 and
    // 0.
    c.setAlpha(alpha / 3);
    g.setColorAt(0.5, c);
    c.setAlpha(0);
    g.setColorAt(1.0, c);
    // The painter is left with no pen and with this gradient as its brush.
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

void LedRound(QPainter &p, QPointF centre, qreal radius, QColor hue, bool lit)
{
    p.setPen(Qt::NoPen);
    QLinearGradient bezel(centre.x() - radius, centre.y() - radius, centre.x() + radius, centre.y() + radius);
    bezel.setColorAt(0.0, QColor(10, 10, 12));
    bezel.setColorAt(1.0, QColor(92, 95, 100));
    p.setBrush(bezel);
    p.drawEllipse(centre, radius, radius);
    // The lens takes 74 percent of the radius, leaving the bezel visible as a ring around it.
    const qreal lens = radius * 0.74;
    // The gradient's centre is moved up and left, so the brightest point sits off-centre.
    QRadialGradient g(centre + QPointF(-lens * 0.25, -lens * 0.25), lens * 1.25);
    if (lit) {
        // For example, LedRed's core is (255, 204, 187), followed by the pure hue and then the hue
        // at 62 percent.
        g.setColorAt(0.0, Mixed(hue, QColor(255, 255, 240), 0.75));
        g.setColorAt(0.35, hue);
        g.setColorAt(1.0, Scaled(hue, 0.62));
    } else {
        // When unlit, the lens only darkens from 36 to 13 percent of the hue, so its colour still
        // shows.
        g.setColorAt(0.0, Scaled(hue, 0.36));
        g.setColorAt(1.0, Scaled(hue, 0.13));
    }
    p.setBrush(g);
    p.drawEllipse(centre, lens, lens);
    // A small white specular spot up and left, weaker when unlit, is drawn over the lens.
    QRadialGradient spec(centre + QPointF(-lens * 0.35, -lens * 0.4), lens * 0.55);
    spec.setColorAt(0.0, QColor(255, 255, 255, lit ? 200 : 90));
    spec.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(spec);
    p.drawEllipse(centre, lens, lens);
}

void LedRect(QPainter &p, const QRectF &body, qreal radius, QColor hue, bool lit)
{
    p.setPen(Qt::NoPen);
    QLinearGradient bezel(body.topLeft(), body.bottomRight());
    bezel.setColorAt(0.0, QColor(8, 8, 10));
    bezel.setColorAt(1.0, QColor(96, 99, 104));
    p.setBrush(bezel);
    p.drawRoundedRect(body, radius, radius);
    const QRectF lens = body.adjusted(1.5, 1.5, -1.5, -1.5);
    // The lens corners use a radius one less than the body's, but at least 0.5.
    const qreal lr = std::max<qreal>(radius - 1.0, 0.5);
    QRadialGradient g(lens.center(), std::max(lens.width(), lens.height()) * 0.7);
    if (lit) {
        g.setColorAt(0.0, Mixed(hue, QColor(255, 255, 240), 0.7));
        g.setColorAt(0.45, hue);
        g.setColorAt(1.0, Scaled(hue, 0.6));
    } else {
        g.setColorAt(0.0, Scaled(hue, 0.34));
        g.setColorAt(1.0, Scaled(hue, 0.12));
    }
    p.setBrush(g);
    p.drawRoundedRect(lens, lr, lr);
    QLinearGradient spec(0, lens.top(), 0, lens.bottom());
    spec.setColorAt(0.0, QColor(255, 255, 255, lit ? 150 : 70));
    spec.setColorAt(0.5, QColor(255, 255, 255, 0));
    p.setBrush(spec);
    p.drawRoundedRect(lens, lr, lr);
}

void LcdGlass(QPainter &p, const QRectF &r)
{
    QLinearGradient base(0, r.top(), 0, r.bottom());
    base.setColorAt(0.0, QColor(16, 30, 46));
    base.setColorAt(1.0, QColor(6, 13, 22));
    p.fillRect(r, base);
    QRadialGradient light(r.center(), r.width() * 0.62);
    light.setColorAt(0.0, QColor(50, 100, 150, 70));
    light.setColorAt(1.0, QColor(50, 100, 150, 0));
    p.fillRect(r, light);
    // Every second row gets a faint dark line, which gives the glass fine scan lines.
    for (int y = int(r.top()) + 1; y < int(r.bottom()); y += 2)
        p.fillRect(QRectF(r.left(), y, r.width(), 1), QColor(0, 0, 0, 22));
    QLinearGradient gloss(0, r.top(), 0, r.top() + r.height() * 0.5);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 26));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.5), gloss);
    // A dark top line and a faint bluish bottom line edge the glass.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), QColor(0, 0, 0, 170));
    p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), QColor(120, 170, 220, 50));
}

void GraphScreen(QPainter &p, const QRectF &r, int step, int majorEvery)
{
    QLinearGradient base(0, r.top(), 0, r.bottom());
    base.setColorAt(0.0, QColor(20, 25, 31));
    base.setColorAt(1.0, QColor(9, 11, 14));
    p.fillRect(r, base);
    // Grid lines are drawn without anti-aliasing so each falls on exactly one pixel column or row.
    // Afterwards anti-aliasing is switched on, not restored to its earlier state.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Counting from 0 at the left edge, every majorEvery-th line is a brighter blue. For example,
    // step 10 and majorEvery 5 put majors at left, left + 50, and so on.
    for (int i = 0, x = int(r.left()); x < int(r.right()); x += step, ++i) {
        p.setPen(i % majorEvery == 0 ? QColor(90, 150, 210, 46) : QColor(255, 255, 255, 13));
        p.drawLine(x, int(r.top()), x, int(r.bottom()) - 1);
    }
    // Horizontal lines count upward from the bottom row, so the major lines line up with the
    // bottom edge rather than the top.
    for (int i = 0, y = int(r.bottom()) - 1; y >= int(r.top()); y -= step, ++i) {
        p.setPen(i % majorEvery == 0 ? QColor(90, 150, 210, 46) : QColor(255, 255, 255, 13));
        p.drawLine(int(r.left()), y, int(r.right()) - 1, y);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient light(r.center(), r.width() * 0.6);
    light.setColorAt(0.0, QColor(60, 110, 160, 30));
    light.setColorAt(1.0, QColor(60, 110, 160, 0));
    p.fillRect(r, light);
}

QFont PixelFont(int size, bool bold)
{
    return SkinFonts::Font(QStringLiteral("System"), size, bold);
}

void EtchedText(QPainter &p, QPointF baseline, const QString &text, QColor colour)
{
    // The shadow is drawn one pixel lower in translucent black, then the text in colour over it.
    // The pen is left set to colour.
    p.setPen(QColor(0, 0, 0, 150));
    p.drawText(baseline + QPointF(0, 1), text);
    p.setPen(colour);
    p.drawText(baseline, text);
}

void Arrow(QPainter &p, const QRectF &r, int dir, QColor colour)
{
    QPolygonF tri;
    // Each case puts the tip at the middle of one side and the base along the opposite side. Any
    // dir other than 0, 1 or 2 points down.
    switch (dir) {
    case 0: tri << QPointF(r.left(), r.center().y()) << r.topRight() << r.bottomRight(); break;
    case 1: tri << QPointF(r.right(), r.center().y()) << r.topLeft() << r.bottomLeft(); break;
    case 2: tri << QPointF(r.center().x(), r.top()) << r.bottomLeft() << r.bottomRight(); break;
    default: tri << QPointF(r.center().x(), r.bottom()) << r.topLeft() << r.topRight(); break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(tri);
}

} // namespace SkinArt
