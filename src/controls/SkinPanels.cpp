// Panel pictures: texture, group frames, logo, LED-strip legends, graph
// backdrops, wood cheeks and small decorations.
#include "controls/SkinArt.h"
#include "controls/SkinCatalog.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SkinCatalog {

namespace {

using SkinArt::Painted;

// Text colour shared by every legend and by the shape icons.
const QColor LegendText(208, 211, 216);

// The engraved frame of a parameter group. Each piece draws the same rounded
// outline, placed so that the pieces join: its top line at y 6.5, bottom at 159.5.
// Inside and outside stay plain texture, so controls that copy the texture blend in.
QImage GroupPiece(int w, int h, qreal outlineLeft, qreal outlineWidth)
{
    // The outline is half-pixel aligned so its 1-pixel strokes sit on pixel centres. The middle
    // piece's outline spans x -60.5 to 259.5, so its 200 columns show only straight lines. The
    // left piece's spans 3.5 to 83.5 and shows the left corners; the right piece's spans -64.5 to
    // 15.5 and shows the right corners.
    return Painted(w, h, [&](QPainter &p, int, int) {
        SkinArt::FillTexture(p, QRectF(0, 0, w, h));
        const QRectF outline(outlineLeft, 6.5, outlineWidth, 153.0);
        QPainterPath path;
        path.addRoundedRect(outline, 9, 9);
        // A faint light copy one pixel down and right goes first. The dark line then covers it
        // except along its lower-right side, which gives the engraved look.
        p.strokePath(path.translated(1, 1), QPen(QColor(255, 255, 255, 34), 1.0));
        p.strokePath(path, QPen(QColor(6, 7, 8, 200), 1.0));
    });
}

QImage Logo(int w, int h)
{
    return Painted(w, h, [](QPainter &p, int w, int h) {
        QFont small = SkinArt::PixelFont(11, true);
        small.setLetterSpacing(QFont::AbsoluteSpacing, 5.0);
        p.setFont(small);
        SkinArt::EtchedText(p, QPointF(4, 12), QStringLiteral("ZAREZEV"), QColor(170, 174, 180));

        // The big letters are built as paths so VER can be measured: "2" starts 6 pixels past
        // VER's bounding box, on the same baseline h - 6.
        QFont big = SkinArt::PixelFont(40, true);
        big.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
        QPainterPath ver;
        ver.addText(QPointF(2, h - 6), big, QStringLiteral("VER"));
        const qreal verRight = ver.boundingRect().right();
        QPainterPath two;
        two.addText(QPointF(verRight + 6, h - 6), big, QStringLiteral("2"));

        p.setPen(Qt::NoPen);
        // Shadows go first, offset 1 right and 2 down, so the letters leave only their lower-right
        // edge visible.
        p.fillPath(ver.translated(1, 2), QColor(0, 0, 0, 160));
        p.fillPath(two.translated(1, 2), QColor(0, 0, 0, 160));
        // The gradient runs from row h - 38 down to the baseline h - 6; the jump between 0.48 and
        // 0.52 makes a hard light-to-dark step across the letters.
        QLinearGradient chrome(0, h - 38, 0, h - 6);
        chrome.setColorAt(0.0, QColor(250, 251, 253));
        chrome.setColorAt(0.48, QColor(186, 190, 197));
        chrome.setColorAt(0.52, QColor(120, 124, 131));
        chrome.setColorAt(1.0, QColor(214, 217, 222));
        p.fillPath(ver, chrome);
        p.strokePath(ver, QPen(QColor(30, 31, 34), 0.8));

        const QPointF c = two.boundingRect().center();
        // The glow is centred on the 2 and painted before its fill, so it lies behind the digit.
        SkinArt::Glow(p, c, 26, SkinArt::LedRed, 70);
        QLinearGradient red(0, h - 38, 0, h - 6);
        red.setColorAt(0.0, QColor(255, 170, 140));
        red.setColorAt(0.5, QColor(240, 46, 24));
        red.setColorAt(1.0, QColor(160, 18, 8));
        p.fillPath(two, red);
        p.strokePath(two, QPen(QColor(60, 6, 2), 0.8));

        p.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
        // A thin light rule along y 6.5, from 40 pixels right of VER to 4 pixels short of the
        // right edge.
        p.drawLine(QPointF(verRight + 40, 6.5), QPointF(w - 4, 6.5));
    });
}

// One line of a legend. baseline is the text's baseline y; when right is set, x is where the text
// ends instead of where it starts.
struct LegendRow {
    int baseline;
    int x;
    const char *text;
    bool right = false;
};

QImage Legend(int w, int h, std::initializer_list<LegendRow> rows, int size = 10, qreal spacing = 0)
{
    return Painted(w, h, [&](QPainter &p, int w, int h) {
        SkinArt::FillTexture(p, QRectF(0, 0, w, h));
        QFont font = SkinArt::PixelFont(size);
        if (spacing != 0)
            font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        p.setFont(font);
        for (const LegendRow &r : rows) {
            const QString t = QString::fromLatin1(r.text);
            // Right-aligned rows subtract the advance: a 20-pixel text at x 44 starts at x 24.
            const int x = r.right ? r.x - p.fontMetrics().horizontalAdvance(t) : r.x;
            SkinArt::EtchedText(p, QPointF(x, r.baseline), t, LegendText);
        }
    });
}

// The oscillator shapes, each a small icon right of its LED.
QImage ShapeLegend(int w, int h)
{
    return Painted(w, h, [](QPainter &p, int w, int h) {
        SkinArt::FillTexture(p, QRectF(0, 0, w, h));
        // Icons span x 20 to w - 6, right of the LED. Row i covers rows 2 + 18i to 11 + 18i, so
        // the fourth icon ends at row 65 of the 70-high picture.
        const qreal x0 = 20, x1 = w - 6;
        auto row = [&](int i, auto &&fn) {
            const qreal top = 2 + 18 * i, bot = top + 9;
            QPainterPath path;
            fn(path, x0, x1, top, bot);
            // Each icon is stroked twice: a wider dark copy one pixel down as a shadow, then the
            // lit line.
            p.strokePath(path.translated(0, 1), QPen(QColor(0, 0, 0, 150), 1.6));
            p.strokePath(path, QPen(LegendText, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        };
        row(0, [](QPainterPath &s, qreal a, qreal b, qreal t, qreal u) { // sawtooth
            const qreal m = (a + b) / 2;
            // Rises from the bottom left to the top at the middle, drops straight down, then rises
            // again to the right end.
            s.moveTo(a, u); s.lineTo(m, t); s.lineTo(m, u); s.lineTo(b, t); s.lineTo(b, u);
        });
        row(1, [](QPainterPath &s, qreal a, qreal b, qreal t, qreal u) { // triangle
            const qreal q = (b - a) / 4;
            // Starts at mid-height, peaks at a quarter of the width, bottoms at three quarters and
            // ends at mid-height.
            s.moveTo(a, (t + u) / 2); s.lineTo(a + q, t); s.lineTo(a + 3 * q, u); s.lineTo(b, (t + u) / 2);
        });
        row(2, [](QPainterPath &s, qreal a, qreal b, qreal t, qreal u) { // pulse
            const qreal q = (b - a) / 4;
            // Two high pulses, each a quarter of the width, each followed by a low quarter.
            s.moveTo(a, u); s.lineTo(a, t); s.lineTo(a + q, t); s.lineTo(a + q, u);
            s.lineTo(a + 2 * q, u); s.lineTo(a + 2 * q, t); s.lineTo(a + 3 * q, t); s.lineTo(a + 3 * q, u); s.lineTo(b, u);
        });
        row(3, [](QPainterPath &s, qreal a, qreal b, qreal t, qreal u) { // sine
            const int steps = 24;
            for (int i = 0; i <= steps; ++i) {
                const qreal x = a + (b - a) * i / steps;
                // One period in 24 segments; the sine is subtracted because y grows downward, so
                // the first half-wave rises.
                const qreal y = (t + u) / 2 - (u - t) / 2 * std::sin(2 * std::numbers::pi * i / steps);
                i ? s.lineTo(x, y) : s.moveTo(x, y);
            }
        });
    });
}

QImage Wood(int w, int h, bool mirrored)
{
    QImage img = PictureKit::NewPicture(w, h);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int xi = 0; xi < w; ++xi) {
            // The mirrored cheek reads its pattern at column w - 1 - xi, so the right cheek is the
            // left one flipped, noise included.
            const int x = mirrored ? w - 1 - xi : xi;
            const double warp = 3.2 * std::sin(y * 0.012 + 0.7) + 1.4 * std::sin(y * 0.043 + x * 0.21)
                                + 0.8 * SkinArt::Noise(x / 3, y / 40, 71);
            const double t = x + warp;
            double grain = 0.5 + 0.5 * std::sin(t * 1.25 + 2.0 * std::sin(y * 0.0045 + x * 0.05));
            // Raising the 0-to-1 grain value to the power 1.6 pulls middle values down, so the
            // light bands come out narrower than the dark ones.
            grain = std::pow(grain, 1.6);
            const double fleck = (SkinArt::Noise(x, y / 3, 72) - 0.5) * 0.10;
            // Rounded cheek: darker at the outer edge, lit near the inner edge.
            const double u = double(x) / (w - 1);
            // u runs from 0 to 1 across the pattern's columns. shade is about 0.79 at u 0, 1.0 at
            // u 0.44 and about 0.68 at u 1, and it scales all three channels.
            const double shade = 0.62 + 0.38 * std::sin(std::numbers::pi * (0.15 + 0.8 * u));
            const double k = shade * (1.0 + fleck);
            const int r = std::clamp(int((60 + 62 * grain) * k), 0, 255);
            const int g = std::clamp(int((32 + 38 * grain) * k), 0, 255);
            const int b = std::clamp(int((16 + 20 * grain) * k), 0, 255);
            line[xi] = qRgb(r, g, b);
        }
    }
    QPainter p(&img);
    SkinArt::Prepare(p);
    QLinearGradient varnish(0, 0, w, 0);
    // A faint warm band peaks at 38% of the width, or 62% when mirrored, and fades to nothing at
    // both sides.
    const qreal hi = mirrored ? 0.62 : 0.38;
    varnish.setColorAt(0.0, QColor(255, 230, 200, 0));
    varnish.setColorAt(hi, QColor(255, 230, 200, 34));
    varnish.setColorAt(1.0, QColor(255, 230, 200, 0));
    p.fillRect(QRect(0, 0, w, h), varnish);
    p.setPen(QColor(20, 10, 4, 170));
    // The dark line sits on the image column that holds pattern column 0: the left edge, or the
    // right edge when mirrored.
    p.drawLine(mirrored ? w - 1 : 0, 0, mirrored ? w - 1 : 0, h - 1);
    return img;
}

QImage Ticks(int w, int h, bool mask)
{
    QImage img = Painted(w, h, [mask](QPainter &p, int w, int h) {
        // The mask variant is black ticks on a white fill; the plain one draws light ticks with no
        // fill.
        if (mask)
            p.fillRect(QRect(0, 0, w, h), Qt::white);
        const QPointF c(w / 2.0, h / 2.0);
        const qreal r = std::min(w, h) / 2.0;
        for (int i = 0; i <= 10; ++i) {
            // Eleven ticks from 35 to 325 degrees in 29-degree steps. With direction (-sin a, cos
            // a), 0 degrees points down, so the 70-degree gap is at the bottom and i 5 points
            // straight up.
            const double a = (35.0 + 29.0 * i) * std::numbers::pi / 180.0;
            const QPointF d(-std::sin(a), std::cos(a));
            // Ticks 0, 5 and 10 (both ends and the top) are thicker and 6 pixels long instead of
            // 4; every tick ends 1.5 pixels inside the radius.
            const bool major = i % 5 == 0;
            p.setPen(QPen(mask ? QColor(Qt::black) : QColor(200, 204, 210), major ? 2.2 : 1.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c + d * (r - (major ? 7.5 : 5.5)), c + d * (r - 1.5));
        }
    });
    return img;
}

QImage SeqArrow(int w, int h)
{
    return Painted(w, h, [](QPainter &p, int w, int h) {
        QPainterPath path;
        path.moveTo(4, h - 4);
        // The curve climbs from the lower left to the top right and ends under an arrow drawn with
        // direction 1, the code the right arrow button uses.
        path.cubicTo(6, h * 0.35, w * 0.4, 8, w - 12, 8);
        p.strokePath(path.translated(0, 1), QPen(QColor(0, 0, 0, 140), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.strokePath(path, QPen(QColor(200, 204, 210), 2.0, Qt::SolidLine, Qt::RoundCap));
        SkinArt::Arrow(p, QRectF(w - 13, 2, 11, 12), 1, QColor(200, 204, 210));
    });
}

QImage RowBackground(int w, int h)
{
    return Painted(w, h, [](QPainter &p, int w, int h) {
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0.0, QColor(52, 54, 59));
        g.setColorAt(0.5, QColor(42, 44, 48));
        g.setColorAt(1.0, QColor(33, 34, 38));
        p.fillRect(QRect(0, 0, w, h), g);
        p.fillRect(QRect(0, 0, w, 1), QColor(255, 255, 255, 30));
        p.fillRect(QRect(0, h - 1, w, 1), QColor(0, 0, 0, 170));
    });
}

QImage EnvelopeBackdrop(int w, int h)
{
    return Painted(w, h, [](QPainter &p, int w, int h) {
        SkinArt::FillTexture(p, QRectF(0, 0, w, h));
        // The screen is inset 2 pixels and clipped to its rounded outline, so the graph follows
        // the corners. restore drops the clip before the stroke; otherwise the stroke would lose
        // its outer half.
        const QRectF screen(2, 2, w - 4, h - 4);
        QPainterPath path;
        path.addRoundedRect(screen, 5, 5);
        p.save();
        p.setClipPath(path);
        SkinArt::GraphScreen(p, screen, 10, 5);
        p.restore();
        // The outline is dark at the top and light at the bottom, so the screen looks set into the
        // panel.
        QLinearGradient edge(0, 0, 0, h);
        edge.setColorAt(0.0, QColor(0, 0, 0, 220));
        edge.setColorAt(1.0, QColor(255, 255, 255, 60));
        p.strokePath(path, QPen(QBrush(edge), 1.2));
    });
}

} // namespace

void AddPanels(std::vector<Entry> &out)
{
    out.push_back({QStringLiteral("ParGBack.bmp"), {1024, 768}, [](int w, int h) {
                       return Painted(w, h, [](QPainter &p, int w, int h) { SkinArt::FillTexture(p, QRectF(0, 0, w, h)); });
                   }});
    out.push_back({QStringLiteral("Img_Group_M.bmp"), {200, 166}, [](int w, int h) { return GroupPiece(w, h, -60.5, 320.0); }});
    out.push_back({QStringLiteral("Img_Group_L.bmp"), {20, 166}, [](int w, int h) { return GroupPiece(w, h, 3.5, 80.0); }});
    out.push_back({QStringLiteral("Img_Group_R.bmp"), {20, 166}, [](int w, int h) { return GroupPiece(w, h, -64.5, 80.0); }});
    out.push_back({QStringLiteral("v2logo.bmp"), {240, 56}, Logo});
    // Baselines step with each strip's LED pitch: 16 pixels here and in the LFO strip, 18 in the
    // octave and glide strips.
    out.push_back({QStringLiteral("StripLed_ArpM.bmp"), {90, 80}, [](int w, int h) {
                       return Legend(w, h, {{11, 18, "Up"}, {27, 18, "Down"}, {43, 18, "Up + Down"}, {59, 18, "Random"}, {75, 18, "Assign"}});
                   }});
    out.push_back({QStringLiteral("StripLed_ArpO.bmp"), {60, 54}, [](int w, int h) {
                       return Legend(w, h, {{12, 16, "1 Oct"}, {30, 16, "2 Oct"}, {48, 16, "3 Oct"}});
                   }});
    out.push_back({QStringLiteral("StripLed_GlideM.bmp"), {74, 74}, [](int w, int h) {
                       return Legend(w, h, {{9, 18, "FixRate"}, {27, 18, "FixTime"}, {45, 18, "FixRate A"}, {63, 18, "FixTime A"}});
                   }});
    out.push_back({QStringLiteral("StripLed_LFOSh.bmp"), {70, 90}, [](int w, int h) {
                       return Legend(w, h, {{11, 18, "Triangle"}, {27, 18, "Sawtooth"}, {43, 18, "Rev. Saw"}, {59, 18, "Square"}, {75, 18, "Random"}});
                   }});
    out.push_back({QStringLiteral("StripLed_TmSig.bmp"), {138, 115}, [](int w, int h) {
                       // Two columns: the first seven texts end at x 44, and the other six start
                       // at x 81.
                       return Legend(w, h, {{11, 44, "1/2", true}, {27, 44, "1/4", true}, {43, 44, "1/8", true},
                                            {59, 44, "1/8 H", true}, {75, 44, "1/8 S", true}, {91, 44, "1/8 T", true},
                                            {107, 44, "1/16", true}, {11, 81, "1/16 H"}, {27, 81, "1/16 S"},
                                            {43, 81, "1/16 T"}, {59, 81, "1/32"}, {75, 81, "1/32 T"}, {91, 81, "1/64 T"}});
                   }});
    out.push_back({QStringLiteral("StripLed_oShape.bmp"), {65, 70}, ShapeLegend});
    out.push_back({QStringLiteral("StripLed_SegMode.bmp"), {80, 36}, [](int w, int h) {
                       // The control shows the first 60 pixels: 9-pixel type, set a little
                       // tighter, keeps both texts inside, clear of the LEDs (x 6 to 16).
                       return Legend(w, h, {{12, 19, "Gated Seq"}, {29, 19, "Poly Seq"}}, 9, -0.4);
                   }});
    out.push_back({QStringLiteral("EnvNew.png"), {258, 71}, EnvelopeBackdrop});
    // These graph screens fill the whole picture, with no texture border or outline.
    out.push_back({QStringLiteral("EnvBkNew.png"), {200, 58}, [](int w, int h) {
                       return Painted(w, h, [](QPainter &p, int w, int h) { SkinArt::GraphScreen(p, QRectF(0, 0, w, h), 10, 5); });
                   }});
    out.push_back({QStringLiteral("morphpic.png"), {607, 170}, [](int w, int h) {
                       return Painted(w, h, [](QPainter &p, int w, int h) { SkinArt::GraphScreen(p, QRectF(0, 0, w, h), 10, 5); });
                   }});
    out.push_back({QStringLiteral("Plistrow.bmp"), {208, 45}, RowBackground});
    out.push_back({QStringLiteral("Side_Wood_L.png"), {33, 740}, [](int w, int h) { return Wood(w, h, false); }});
    out.push_back({QStringLiteral("Side_Wood_R.png"), {33, 740}, [](int w, int h) { return Wood(w, h, true); }});
    out.push_back({QStringLiteral("seqArrow.bmp"), {48, 32}, SeqArrow});
    out.push_back({QStringLiteral("Kticks.bmp"), {70, 70}, [](int w, int h) { return Ticks(w, h, false); }});
    out.push_back({QStringLiteral("Kticks_m.bmp"), {70, 70}, [](int w, int h) { return Ticks(w, h, true); }});
}

} // namespace SkinCatalog
