// Piano keys: the virtual keyboard's keys, the split-point keyboard, the
// key-zone strip and the sequencer's note ruler.
#include "controls/SkinArt.h"
#include "controls/SkinCatalog.h"

#include <QLinearGradient>

#include <cmath>
#include <utility>
#include <vector>

namespace SkinCatalog {

namespace {

using SkinArt::Painted;
using Span = std::pair<int, int>; // columns [first, second)

const QColor KeyEdge(92, 92, 90);

// Fills r with a vertical gradient that starts darker at the top when pressed, then adds a light
// left column and KeyEdge lines on the right column and bottom row, all inside r.
void WhiteKeyFace(QPainter &p, const QRectF &r, bool pressed)
{
    QLinearGradient g(0, r.top(), 0, r.bottom());
    if (pressed) {
        g.setColorAt(0.0, QColor(150, 156, 166));
        g.setColorAt(0.12, QColor(206, 212, 222));
        g.setColorAt(1.0, QColor(222, 226, 234));
    } else {
        g.setColorAt(0.0, QColor(236, 234, 228));
        g.setColorAt(0.08, QColor(250, 249, 245));
        g.setColorAt(0.92, QColor(238, 236, 230));
        g.setColorAt(1.0, QColor(196, 194, 188));
    }
    p.fillRect(r, g);
    p.fillRect(QRectF(r.left(), r.top(), 1, r.height()), QColor(255, 255, 255, pressed ? 60 : 160));
    p.fillRect(QRectF(r.right() - 1, r.top(), 1, r.height()), KeyEdge);
    p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), KeyEdge);
}

// Shades the key across its width, with dark sides and a lighter middle. It then adds a front
// slope at the bottom, 12% of the height or 6% when pressed (about 7.6 or 3.8 rows on a 63-high
// key), and a faint highlight from 30% to 48% of the width that stops above the slope.
void BlackKeyFace(QPainter &p, const QRectF &r, bool pressed)
{
    QLinearGradient g(r.left(), 0, r.right(), 0);
    g.setColorAt(0.0, QColor(10, 10, 12));
    g.setColorAt(0.5, pressed ? QColor(48, 50, 56) : QColor(36, 37, 41));
    g.setColorAt(1.0, QColor(8, 8, 10));
    p.fillRect(r, g);
    // The front slope of the key, shorter when pressed.
    const qreal slope = pressed ? r.height() * 0.06 : r.height() * 0.12;
    QLinearGradient s(0, r.bottom() - slope, 0, r.bottom());
    s.setColorAt(0.0, QColor(90, 92, 98));
    s.setColorAt(1.0, QColor(30, 31, 34));
    p.fillRect(QRectF(r.left() + 1, r.bottom() - slope, r.width() - 2, slope), s);
    p.fillRect(QRectF(r.left() + r.width() * 0.3, r.top(), r.width() * 0.18, r.height() - slope),
               QColor(255, 255, 255, pressed ? 22 : 38));
}

// A white key with transparent notches (rows 0 to notchDepth - 1) where black keys lie.
QImage WhiteKey(int w, int h, bool pressed, int notchDepth, std::vector<Span> notches)
{
    return Painted(w, h, [&](QPainter &p, int w, int h) {
        WhiteKeyFace(p, QRectF(0, 0, w, h), pressed);
        // The face is painted whole first. The Clear mode then erases the notch rectangles to full
        // transparency, and SourceOver is restored so the edge lines blend normally.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        for (const Span &n : notches)
            p.fillRect(QRect(n.first, 0, n.second - n.first, notchDepth), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (const Span &n : notches) { // the notch's edge lines
            // The edge line goes where the notch meets the key body: at the notch's right end when
            // it starts at column 0, otherwise one column left of it. For D's {0, 4} and {14, 18}
            // the lines fall at x 4 and 13; a faint shadow row then runs under each notch.
            const int x = n.first == 0 ? n.second : n.first - 1;
            p.fillRect(QRect(x, 0, 1, notchDepth), KeyEdge);
            p.fillRect(QRect(n.first, notchDepth, n.second - n.first, 1), QColor(0, 0, 0, 40));
        }
    });
}

QImage BlackKey(int w, int h, bool pressed)
{
    return Painted(w, h, [&](QPainter &p, int w, int h) { BlackKeyFace(p, QRectF(0, 0, w, h), pressed); });
}

// The split-point keyboard: 63 pixels per octave, white keys 9 apart, black keys 8 wide and 29 high.
constexpr int RollWhite[7] = {0, 9, 18, 27, 36, 45, 54};
// Black keys straddle white-key joins: the key at 6 spans columns 6 to 13, across the join at 9.
constexpr int RollBlack[5] = {6, 15, 33, 42, 51};

QImage RollKeyboard(int w, int h)
{
    return Painted(w, h, [](QPainter &p, int w, int h) {
        // Octaves repeat while their start lies inside the width. For 677 that gives octaves 0 to
        // 10, with the last cut off at the right. White keys are 10 wide at a 9-pixel pitch, so
        // each one paints over the previous key's last column.
        for (int oct = 0; oct * 63 < w; ++oct) {
            for (int i = 0; i < 7; ++i)
                WhiteKeyFace(p, QRectF(oct * 63 + RollWhite[i], 0, 10, h), false);
        }
        // This is a separate pass, so black keys are drawn over every white key already painted.
        for (int oct = 0; oct * 63 < w; ++oct) {
            for (int b : RollBlack)
                BlackKeyFace(p, QRectF(oct * 63 + b, 0, 8, 29), false);
        }
        p.fillRect(QRect(0, 0, w, 1), QColor(0, 0, 0, 160));
    });
}

// The key-zone strip: 25 pixels an octave from note 0, 18 high.
QImage ZoneStrip(int w, int h, bool light)
{
    return Painted(w, h, [light](QPainter &p, int w, int h) {
        const QColor white = light ? QColor(196, 228, 255) : QColor(66, 68, 73);
        const QColor edge = light ? QColor(70, 120, 170) : QColor(28, 29, 32);
        const QColor black = light ? QColor(26, 78, 130) : QColor(14, 14, 16);
        // Antialiasing is off so the one- and two-pixel marks land on whole pixels.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRect(0, 0, w, h), white);
        if (light) {
            QLinearGradient g(0, 0, 0, h);
            g.setColorAt(0.0, QColor(255, 255, 255, 90));
            g.setColorAt(1.0, QColor(60, 140, 220, 60));
            p.fillRect(QRect(0, 0, w, h), g);
        }
        for (int oct = 0; oct * 25 < w; ++oct) {
            for (int i = 0; i < 7; ++i) {
                // The 25-pixel octave is split into 7 rounded steps: i from 0 to 6 gives x 0, 4,
                // 7, 11, 14, 18 and 21.
                const int x = oct * 25 + int(std::lround(i * 25.0 / 7.0));
                p.fillRect(QRect(x, 0, 1, h), edge);
            }
            // Black marks sit on the joins that carry a black key (C-D, D-E, F-G, G-A, A-B). Each
            // is 2 wide from x - 1 and 11 rows high. With w 253 the loop runs 11 octaves, and the
            // last is cut at 253.
            for (int i : {1, 2, 4, 5, 6}) {
                const int x = oct * 25 + int(std::lround(i * 25.0 / 7.0));
                p.fillRect(QRect(x - 1, 0, 2, 11), black);
            }
        }
        p.fillRect(QRect(0, h - 1, w, 1), edge);
    });
}

// One octave of a vertical keyboard, 12 rows of 10 pixels, C at the bottom.
QImage NoteRuler(int w, int h)
{
    return Painted(w, h, [](QPainter &p, int w, int) {
        p.setRenderHint(QPainter::Antialiasing, false);
        QLinearGradient g(0, 0, w, 0);
        g.setColorAt(0.0, QColor(214, 212, 206));
        g.setColorAt(1.0, QColor(248, 247, 243));
        p.fillRect(QRect(0, 0, w, 120), g);
        // Index 0 is C; true marks C#, D#, F#, G# and A#.
        const bool isBlack[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
        for (int k = 0; k < 12; ++k) {
            // Key k takes rows y to y + 9, counted up from the bottom: C is rows 110 to 119 and B
            // rows 0 to 9. A black key fills rows y + 1 to y + 8 of the left 17 columns, and a
            // line at y + 5 carries the split to the right edge.
            const int y = 110 - 10 * k;
            if (isBlack[k]) {
                BlackKeyFace(p, QRectF(0, y + 1, 17, 8), false);
                p.fillRect(QRect(17, y + 5, w - 17, 1), KeyEdge);
            }
        }
        p.fillRect(QRect(0, 0, w, 1), KeyEdge);          // B above the next C
        // Row 70 is the top row of E (k 4), directly under F's rows 60 to 69.
        p.fillRect(QRect(0, 110 - 10 * 4, w, 1), KeyEdge); // between E and F
        p.fillRect(QRect(0, 119, w, 1), KeyEdge);
        p.fillRect(QRect(w - 1, 0, 1, 120), QColor(60, 60, 58));
    });
}

} // namespace

void AddKeys(std::vector<Entry> &out)
{
    // Virtual keyboard: white keys 18 x 92 with notches for the black keys (63 rows deep),
    // black keys 11 x 63. Notches follow the key offsets 0, 11, 18, 32, 36, 54, 65, 72, 84, 90, 104, 108.
    struct White {
        const char *up;
        const char *down;
        std::vector<Span> notches;
    };
    // Notches follow the black-key offsets. C# at 11, 11 wide, covers columns 11 to 21, so C
    // (columns 0 to 17) gets {11, 18} and D, starting at 18, gets {0, 4}.
    const std::vector<White> whites = {
        {"key_Cu.png", "key_Cd.png", {{11, 18}}},
        {"key_Du.png", "key_Dd.png", {{0, 4}, {14, 18}}},
        {"key_Eu.png", "key_Ed.png", {{0, 7}}},
        {"key_Fu.png", "key_Fd.png", {{11, 18}}},
        {"key_Gu.png", "key_Gd.png", {{0, 4}, {12, 18}}},
        {"key_Au.png", "key_Ad.png", {{0, 5}, {14, 18}}},
        {"key_Bu.png", "key_Bd.png", {{0, 7}}},
    };
    for (const White &k : whites) {
        // The list is copied into each lambda because the entries outlive whites.
        const auto notches = k.notches;
        out.push_back({QLatin1String(k.up), {18, 92}, [notches](int w, int h) { return WhiteKey(w, h, false, 63, notches); }});
        out.push_back({QLatin1String(k.down), {18, 92}, [notches](int w, int h) { return WhiteKey(w, h, true, 63, notches); }});
    }
    out.push_back({QStringLiteral("key_Su.bmp"), {11, 63}, [](int w, int h) { return BlackKey(w, h, false); }});
    out.push_back({QStringLiteral("key_Sd.bmp"), {11, 63}, [](int w, int h) { return BlackKey(w, h, true); }});

    // Split-point keyboard and its pressed keys (shapes: C/F, D/G/A, E/B, black).
    out.push_back({QStringLiteral("OctaveLG127.bmp"), {677, 48}, RollKeyboard});
    // The same rule applies at this scale. The black key at 6, 8 wide, gives C (columns 0 to 9) a
    // notch at {6, 10}. D starts at 9, so it gets {0, 5} from that key and {6, 10} from the key at
    // 15.
    out.push_back({QStringLiteral("keyGC.bmp"), {10, 48}, [](int w, int h) { return WhiteKey(w, h, true, 29, {{6, 10}}); }});
    out.push_back({QStringLiteral("keyGD.bmp"), {10, 48}, [](int w, int h) { return WhiteKey(w, h, true, 29, {{0, 5}, {6, 10}}); }});
    out.push_back({QStringLiteral("keyGB.bmp"), {10, 48}, [](int w, int h) { return WhiteKey(w, h, true, 29, {{0, 5}}); }});
    out.push_back({QStringLiteral("keyGS.bmp"), {8, 29}, [](int w, int h) { return BlackKey(w, h, true); }});

    out.push_back({QStringLiteral("uOct127.bmp"), {253, 18}, [](int w, int h) { return ZoneStrip(w, h, true); }});
    out.push_back({QStringLiteral("uOct127drk.bmp"), {253, 18}, [](int w, int h) { return ZoneStrip(w, h, false); }});
    out.push_back({QStringLiteral("SeqKeyImg.bmp"), {27, 120}, NoteRuler});
}

} // namespace SkinCatalog
