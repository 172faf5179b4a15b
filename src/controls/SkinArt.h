#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include "controls/PictureKit.h"

// Drawing primitives of the skin: textures, bevels, LEDs and display glass.
// Everything is deterministic, so the same picture comes out on every run.
namespace SkinArt {

// A painter on img with anti-aliasing and smooth picture transforms on.
void Prepare(QPainter &p);

// The 100 x 100 brushed dark tile of the panel texture; it repeats seamlessly.
const QImage &TextureTile();

// Fills r with the panel texture, the tile's (0, 0) lying at origin.
void FillTexture(QPainter &p, const QRectF &r, QPointF origin = {0, 0});

// Brushed silver face with a rounded outline, for push buttons and tabs.
void SilverFace(QPainter &p, const QRectF &body, qreal radius);

// Dark graphite face with a rounded outline.
void DarkFace(QPainter &p, const QRectF &body, qreal radius, bool pressed = false);

// A recessed dark well (value boxes, slots).
void Well(QPainter &p, const QRectF &body, qreal radius, QColor fill);

// An LED lens: bezel ring plus lens, lit with a bright core or dark when off.
void LedRound(QPainter &p, QPointF centre, qreal radius, QColor hue, bool lit);
void LedRect(QPainter &p, const QRectF &body, qreal radius, QColor hue, bool lit);

// A soft glow around a lit LED, drawn under it.
void Glow(QPainter &p, QPointF centre, qreal radius, QColor hue, int alpha = 120);

// Backlit display glass over r.
void LcdGlass(QPainter &p, const QRectF &r);

// Dark graph screen with a grid of `step` pixels.
void GraphScreen(QPainter &p, const QRectF &r, int step, int majorEvery);

// A filled triangle pointing in `dir` (0 left, 1 right, 2 up, 3 down) inside r.
void Arrow(QPainter &p, const QRectF &r, int dir, QColor colour);

// A new transparent w x h picture painted by fn(QPainter &, int w, int h).
template <typename Fn>
QImage Painted(int w, int h, Fn &&fn)
{
    QImage img = PictureKit::NewPicture(w, h);
    QPainter p(&img);
    Prepare(p);
    fn(p, w, h);
    p.end();
    return img;
}

// A picture font: the system font at a pixel size.
QFont PixelFont(int size, bool bold = false);

// Text drawn at a baseline with a soft dark shadow under it.
void EtchedText(QPainter &p, QPointF baseline, const QString &text, QColor colour);

// Deterministic noise in 0..1 for integer coordinates.
double Noise(int x, int y, int seed);

// Colours of the skin.
inline const QColor LedRed{255, 52, 28};
inline const QColor LedGreen{70, 255, 110};
inline const QColor LedAmber{255, 170, 30};
inline const QColor LedBlue{60, 170, 255};

} // namespace SkinArt
