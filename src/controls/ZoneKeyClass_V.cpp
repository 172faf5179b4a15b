#include "controls/ZoneKeyClass_V.h"

#include "controls/Back_Module.h"
#include "controls/PictureKit.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace {

// Offsets within an octave, by note mod 12, of the first light column when a
// zone begins at that note, and of the first dark column when it ends there.
constexpr std::array<qint64, 12> StartOffset{0, 3, 5, 8, 9, 10, 13, 15, 19, 21, 22, 25};
constexpr std::array<qint64, 12> EndOffset{0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26};

qint64 Column(qint64 note, const std::array<qint64, 12> &offsets)
{
    // Notes below 0 count as 0: there is no key to their left.
    if (note < 0)
        note = 0;
    // Far beyond the strip's right edge; the strip stops there anyway.
    if (note > 1200)
        note = 1200;
    return note / 12 * ZoneKeyClass_V::OctaveWidth + offsets[std::size_t(note % 12)];
}

} // namespace

qint64 ZoneKeyClass_V::ZoneStart(qint64 low) { return Column(low, StartOffset); }

qint64 ZoneKeyClass_V::ZoneEnd(qint64 high) { return Column(high, EndOffset); }

void ZoneKeyClass_V::Constructor(qint64 left, qint64 top, qint64, qint64, bool visible)
{
    Left = left;
    Top = top;
    Visible = visible;
    Width = StripWidth;
    Height = StripHeight;
    ImageX = PictureKit::NewPicture(int(StripWidth), int(StripHeight));
}

void ZoneKeyClass_V::MakeZones()
{
    if (ImageX.isNull())
        return;
    const qint64 left = ZoneStart(KeyL);
    const qint64 right = ZoneEnd(KeyR);
    const QImage &dark = Back_Module::Picture(QStringLiteral("uOct127drk.bmp"));
    QPainter g(&ImageX);
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.drawImage(QRect(0, 0, dark.width(), dark.height()), dark, dark.rect());
    if (KeyR < KeyL || right - left < 1)
        return;
    const QImage &light = Back_Module::Picture(QStringLiteral("uOct127.bmp"));
    // Only the columns the strip shows are copied.
    const qint64 shownRight = std::min<qint64>(right, ImageX.width());
    if (shownRight - left < 1)
        return;
    QImage zone = PictureKit::NewPicture(int(shownRight - left), int(StripHeight));
    {
        QPainter z(&zone);
        z.drawImage(QPoint(int(-left), 0), light);
    }
    g.drawImage(QPoint(int(left), 0), zone);
}

void ZoneKeyClass_V::Set_KeyZone(qint64 low, qint64 high, QPainter *g, float scale)
{
    KeyL = low;
    mValueL = low;
    KeyR = high;
    mValueR = high;
    if (!Visible)
        return;
    MakeZones();
    if (!std::isfinite(scale))
        return;
    const qint64 w = static_cast<qint64>(double(Width) * double(scale));
    const qint64 h = static_cast<qint64>(double(Height) * double(scale));
    if (!g || w < 1 || h < 1 || w > 32767 || h > 32767)
        return;
    const QImage scaled = PictureKit::Scale(ImageX, int(w), int(h), true);
    if (scaled.isNull())
        return;
    g->drawImage(QPointF(double(Left) * double(scale), double(Top) * double(scale)), scaled);
}

void ZoneKeyClass_V::Paint(QPainter *g, float scale)
{
    if (Visible)
        Set_KeyZone(KeyL, KeyR, g, scale);
}

bool ZoneKeyClass_V::IsMe(qint64 x, qint64 y) const
{
    return Visible && Left < x && x < Left + Width && Top < y && y < Top + Height;
}
