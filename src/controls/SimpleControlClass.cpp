/*
 * Implements the LED element. SetCaption paints the texture piece and the caption into ImageX,
 * setValue stores the value and can send it, and Paint redraws the LED into ImageX before copying
 * ImageX onto the panel.
 */
#include "controls/SimpleControlClass.h"

#include "controls/Back_Module.h"
#include "controls/PictureKit.h"
#include "controls/SkinFonts.h"
#include "core/midi/MidiSenders.h"

#include <QPainter>

#include <algorithm>
#include <limits>

SimpleControlClass::SimpleControlClass(qint64 left, qint64 top, qint64 width, qint64 height, qint64 cntType,
                                       qint64 param, const QString &caption, qint64 min_, qint64 max_,
                                       qint64 nrpn_, bool visible)
    : Width(width), Height(height), Top(top), Left(left), Visible(visible), min(min_), max(max_),
      CntType(cntType), nrpn(nrpn_), Param(param)
{
    // Sizes are clamped to 0..32767 so that a negative or huge qint64 cannot wrap when it is
    // narrowed to int.
    ImageX = PictureKit::NewPicture(int(std::clamp<qint64>(width, 0, 32767)), int(std::clamp<qint64>(height, 0, 32767)));
    SetCaption(caption);
}

void SimpleControlClass::Paint(QPainter &g)
{
    if (!Visible)
        return;
    // The LED is drawn into ImageX on each paint, so a change to Value shows at the next Paint.
    if (CntType == 1)
        draw_Led();
    g.drawImage(QPointF(Left, Top), ImageX);
}

bool SimpleControlClass::IsMe(qint64 x, qint64 y) const
{
    // The comparisons are strict, so a point on the border, such as x == Left, is not a hit.
    return Visible && Left < x && x < Left + Width && Top < y && y < Top + Height;
}

void SimpleControlClass::setValue(QPainter &g, qint64 value, bool send)
{
    Value = value;
    if (send) {
        // The sender sends 0 for values outside 0..511; keep a huge value from
        // wrapping into that range on the way.
        const int v = (value >= 0 && value <= 511) ? int(value) : -1;
        // The clamp turns an nrpn beyond int range into INT_MIN or INT_MAX, which is outside
        // 0-16383, instead of letting it wrap into that range.
        const int number = int(std::clamp<qint64>(nrpn, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        // The numbers come from the parameter tables; one outside 0-16383 is logged by the sender.
        (void)MIDI_Module::Send_NRPN(number, v);
    }
    Paint(g);
}

void SimpleControlClass::draw_Led()
{
    if (Value != 0 && Value != 1)
        return;
    const QImage &led = Back_Module::Picture(Value == 1 ? QStringLiteral("LED_V2_rect_1.bmp")
                                                        : QStringLiteral("LED_V2_rect_0.bmp"));
    if (led.isNull() || ImageX.isNull())
        return;
    QPainter p(&ImageX);
    p.drawImage(QRect(0, 0, 28, 20), led, QRect(0, 0, 28, 20));
}

void SimpleControlClass::SetCaption(const QString &text)
{
    Caption = text;
    if (ImageX.isNull())
        return;
    Back_Module::SetEditBack();
    QPainter p(&ImageX);
    const QRect area(0, 0, ImageX.width(), ImageX.height());
    // The whole picture, LED area included, starts from the texture piece.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(area, Qt::transparent);
    // Source and target rects are the same, so every element shows the texture's top-left piece at
    // its own size, not the piece under its position on the panel.
    p.drawImage(area, Back_Module::Shared().ParGBack, area);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (CntType == 1) {
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(SkinFonts::Font(QStringLiteral("System"), 11));
        p.setPen(QColor(QRgb(0xFFFFFF)));
        p.drawText(QPoint(36, 14), Caption);
    }
}
