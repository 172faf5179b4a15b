// The splash picture of the intro and About panel and its mask.
//
// The picture is a 590 x 362 card whose upper 300 rows are opaque; the rows below are left
// transparent so that the About view's support caption and link, which the panel places there,
// stand on the panel's own dark box. The panel draws the version line at (186, 132) and the
// notice line at (186, 268) into it, scrolls the credits over x 460-590, y 70-131 and puts its
// OK button at (505, 244); the art leaves those places free.
#include "controls/SkinArt.h"
#include "controls/SkinCatalog.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace SkinCatalog {

namespace {

using SkinArt::Painted;

constexpr qreal CardHeight = 300.0;
constexpr qreal CardRadius = 16.0;
constexpr int ShadowDepth = 14;

const QColor Amber(255, 170, 30);
const QColor SplashLegend(168, 174, 184);

QPainterPath CardShape(int w)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0.5, 0.5, w - 1.0, CardHeight - 1.0), CardRadius, CardRadius);
    return shape;
}

// A large knob with a ring of LEDs around it, the left-hand emblem.
void Emblem(QPainter &p, QPointF c)
{
    const qreal ringRadius = 62.0;
    const int leds = 15;
    const int lit = 10;
    for (int i = 0; i < leds; ++i) {
        // From 225 degrees (lower left) clockwise to -45 degrees (lower right).
        const qreal a = (225.0 - 270.0 * i / (leds - 1)) * std::numbers::pi / 180.0;
        const QPointF at = c + QPointF(std::cos(a), -std::sin(a)) * ringRadius;
        if (i < lit)
            SkinArt::Glow(p, at, 11, Amber, 110);
        SkinArt::LedRound(p, at, 4.2, Amber, i < lit);
    }

    // Shadow, skirt, body and cap.
    QRadialGradient shadow(c + QPointF(3, 6), 56);
    shadow.setColorAt(0.0, QColor(0, 0, 0, 170));
    shadow.setColorAt(0.8, QColor(0, 0, 0, 60));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c + QPointF(3, 6), 56, 56);

    QConicalGradient skirt(c, 90);
    skirt.setColorAt(0.0, QColor(70, 74, 80));
    skirt.setColorAt(0.25, QColor(28, 30, 34));
    skirt.setColorAt(0.5, QColor(62, 66, 72));
    skirt.setColorAt(0.75, QColor(24, 26, 30));
    skirt.setColorAt(1.0, QColor(70, 74, 80));
    p.setBrush(skirt);
    p.setPen(QPen(QColor(0, 0, 0, 200), 1.2));
    p.drawEllipse(c, 46, 46);

    QLinearGradient body(c.x(), c.y() - 36, c.x(), c.y() + 36);
    body.setColorAt(0.0, QColor(92, 96, 104));
    body.setColorAt(0.5, QColor(44, 47, 52));
    body.setColorAt(1.0, QColor(22, 24, 27));
    p.setBrush(body);
    p.setPen(QPen(QColor(0, 0, 0, 220), 1.0));
    p.drawEllipse(c, 36, 36);

    QConicalGradient cap(c, 45);
    cap.setColorAt(0.0, QColor(238, 240, 244));
    cap.setColorAt(0.12, QColor(150, 154, 162));
    cap.setColorAt(0.25, QColor(226, 229, 234));
    cap.setColorAt(0.4, QColor(128, 132, 140));
    cap.setColorAt(0.5, QColor(238, 240, 244));
    cap.setColorAt(0.62, QColor(150, 154, 162));
    cap.setColorAt(0.75, QColor(226, 229, 234));
    cap.setColorAt(0.9, QColor(128, 132, 140));
    cap.setColorAt(1.0, QColor(238, 240, 244));
    p.setBrush(cap);
    p.setPen(QPen(QColor(40, 42, 46), 1.0));
    p.drawEllipse(c, 25, 25);

    // The pointer, at the last lit LED.
    const qreal a = (225.0 - 270.0 * (lit - 1) / (leds - 1)) * std::numbers::pi / 180.0;
    const QPointF d(std::cos(a), -std::sin(a));
    p.setPen(QPen(QColor(30, 30, 34), 4.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + d * 8, c + d * 22);
    p.setPen(QPen(Amber, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + d * 8, c + d * 22);
}

// The product name in chrome letters with a dark drop.
void Title(QPainter &p, QPointF baseline, const QString &text)
{
    QFont big = SkinArt::PixelFont(46, true);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    QPainterPath path;
    path.addText(baseline, big, text);
    p.setPen(Qt::NoPen);
    p.fillPath(path.translated(1.5, 2.5), QColor(0, 0, 0, 170));
    const QRectF box = path.boundingRect();
    QLinearGradient chrome(0, box.top(), 0, box.bottom());
    chrome.setColorAt(0.0, QColor(252, 252, 254));
    chrome.setColorAt(0.47, QColor(196, 200, 207));
    chrome.setColorAt(0.53, QColor(132, 136, 144));
    chrome.setColorAt(1.0, QColor(222, 225, 230));
    p.fillPath(path, chrome);
    p.strokePath(path, QPen(QColor(255, 255, 255, 40), 0.6));
}

// A display with a waveform trace, as on the instrument's screen.
void Scope(QPainter &p, const QRectF &r)
{
    QPainterPath frame;
    frame.addRoundedRect(r.adjusted(-3, -3, 3, 3), 5, 5);
    p.fillPath(frame, QColor(8, 9, 11));
    p.strokePath(frame, QPen(QColor(255, 255, 255, 36), 1.0));
    SkinArt::GraphScreen(p, r, 8, 4);

    QPainterPath wave;
    const int steps = int(r.width());
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        const qreal phase = t * 2.0 * std::numbers::pi * 2.5;
        const qreal env = std::exp(-2.2 * t) * 0.85 + 0.15;
        const qreal v = (std::sin(phase) + 0.35 * std::sin(3 * phase + 0.6)) / 1.35 * env;
        const QPointF at(r.left() + i, r.center().y() - v * (r.height() * 0.4));
        if (i == 0)
            wave.moveTo(at);
        else
            wave.lineTo(at);
    }
    p.setBrush(Qt::NoBrush);
    p.strokePath(wave, QPen(QColor(60, 170, 255, 60), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(wave, QPen(QColor(150, 215, 255), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QImage Splash(int w, int h)
{
    return Painted(w, h, [](QPainter &p, int w, int h) {
        // A soft shadow under the card; the mask makes it partly transparent.
        p.fillRect(QRectF(0, CardHeight - CardRadius, w, h - CardHeight + CardRadius), Qt::black);

        const QPainterPath shape = CardShape(w);
        p.save();
        p.setClipPath(shape);
        SkinArt::FillTexture(p, QRectF(0, 0, w, CardHeight));
        QLinearGradient shade(0, 0, 0, CardHeight);
        shade.setColorAt(0.0, QColor(40, 60, 90, 40));
        shade.setColorAt(0.6, QColor(0, 0, 0, 40));
        shade.setColorAt(1.0, QColor(0, 0, 0, 120));
        p.fillRect(QRectF(0, 0, w, CardHeight), shade);
        QRadialGradient light(QPointF(w * 0.3, CardHeight * 0.25), w * 0.75);
        light.setColorAt(0.0, QColor(255, 255, 255, 30));
        light.setColorAt(1.0, QColor(0, 0, 0, 70));
        p.fillRect(QRectF(0, 0, w, CardHeight), light);
        // An amber accent along the top edge.
        QLinearGradient accent(0, 0, w, 0);
        accent.setColorAt(0.0, QColor(255, 170, 30, 0));
        accent.setColorAt(0.25, QColor(255, 170, 30, 200));
        accent.setColorAt(0.75, QColor(255, 170, 30, 200));
        accent.setColorAt(1.0, QColor(255, 170, 30, 0));
        p.fillRect(QRectF(0, 0, w, 3), accent);
        p.restore();

        Emblem(p, QPointF(94, 112));

        if (const Entry *logo = Find(QStringLiteral("v2logo.bmp")))
            p.drawImage(QRectF(26, 212, 144, 33.6), Make(*logo));

        Title(p, QPointF(182, 104), QStringLiteral("Corvanel"));
        p.setFont(SkinArt::PixelFont(14));
        SkinArt::EtchedText(p, QPointF(186, 160), QStringLiteral("Editor and librarian for the Zarezev Ver2"), SplashLegend);

        Scope(p, QRectF(189, 182, 244, 52));

        // The credits window: a dark well with a small legend above it.
        QFont small = SkinArt::PixelFont(9, true);
        small.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
        p.setFont(small);
        SkinArt::EtchedText(p, QPointF(461, 62), QStringLiteral("CREDITS"), SplashLegend);
        SkinArt::Well(p, QRectF(458, 67, 128, 67), 5, QColor(14, 17, 21));

        // A row of status LEDs between the credits and the OK button's place.
        for (int i = 0; i < 6; ++i) {
            const QPointF c(475 + 20 * i, 172);
            const bool on = i < 4;
            if (on)
                SkinArt::Glow(p, c, 10, SkinArt::LedGreen, 80);
            SkinArt::LedRound(p, c, 4.0, SkinArt::LedGreen, on);
        }

        // A thin engraved rule above the notice line.
        p.fillRect(QRectF(186, 248, 300, 1), QColor(0, 0, 0, 140));
        p.fillRect(QRectF(186, 249, 300, 1), QColor(255, 255, 255, 28));

        // The card's edge: a dark outline with a light inner bevel.
        p.setBrush(Qt::NoBrush);
        QPainterPath inner;
        inner.addRoundedRect(QRectF(1.5, 1.5, w - 3.0, CardHeight - 3.0), CardRadius - 1, CardRadius - 1);
        p.strokePath(inner, QPen(QColor(255, 255, 255, 40), 1.0));
        p.strokePath(shape, QPen(QColor(0, 0, 0), 1.5));
    });
}

// Black where the card is, white (transparent) below it, with a grey fall-off for the shadow.
QImage SplashMask(int w, int h)
{
    return Painted(w, h, [](QPainter &p, int w, int h) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillRect(QRect(0, 0, w, h), Qt::white);
        // Shadow rows: darkest just under the card, fading to white.
        for (int y = int(CardHeight); y < int(CardHeight) + ShadowDepth && y < h; ++y) {
            const int step = y - int(CardHeight);
            const int grey = 120 + (255 - 120) * (step + 1) / ShadowDepth;
            const qreal inset = CardRadius * 0.6 + step * 0.8;
            p.fillRect(QRectF(inset, y, w - 2 * inset, 1), QColor(grey, grey, grey));
        }
        p.fillPath(CardShape(w), Qt::black);
    });
}

} // namespace

void AddSplash(std::vector<Entry> &out)
{
    out.push_back({QStringLiteral("Ver2_Splash_Screen.bmp"), {590, 362}, Splash});
    out.push_back({QStringLiteral("Ver2_Splash_Screen_Mask.bmp"), {590, 362}, SplashMask});
}

} // namespace SkinCatalog
