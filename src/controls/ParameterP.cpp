/*
 * A vertical slider drawn from two bitmaps: the thumb is painted over the track into an off-screen
 * picture, at a height worked out from Value. A drag maps the pointer's y back to a value. Open()
 * resets the state and sizes the widget to the track before SetMinMax computes Range, the value
 * per pixel of thumb travel.
 */
#include "controls/ParameterP.h"

#include "controls/Back_Module.h"
#include "controls/PictureKit.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QImage &track() { return Back_Module::Picture(QStringLiteral("SliderVBlue.bmp")); }
const QImage &thumb() { return Back_Module::Picture(QStringLiteral("ThumbBlue.bmp")); }

} // namespace

ParameterP::ParameterP(QWidget *parent) : DrawnMouseArea(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void ParameterP::Open()
{
    // -99 differs from any value that can be drawn, so the first non-negative SetValue always
    // redraws.
    mValue = -99;
    Value = Min;
    BUFF = PictureKit::NewPicture(std::max(1, width()), std::max(1, height()));
    BUFF.fill(Qt::black);
    resize(track().size());
    SetMinMax(Min, Max);
}

void ParameterP::SetMinMax(qint64 min, qint64 max)
{
    Min = min;
    Max = max;
    // A track no taller than the thumb would leave no travel: keep the division finite.
    const double travel = std::max(1, height() - thumb().height());
    // Example: Min 0, Max 127 and a travel of 128 pixels give a Range of about 0.99 per pixel.
    Range = float(double(Max - Min) / travel);
    if (CntType == PitchWheel)
        SetValue(PitchCentre);
}

void ParameterP::SetValue(qint64 v)
{
    Value = v;
    // A negative value is stored but never triggers a redraw.
    if (v >= 0 && v != mValue) {
        mValue = v;
        reDraw(false);
    }
}

void ParameterP::reDraw(bool) { update(); }

void ParameterP::PaintBUFF()
{
    if (BUFF.isNull())
        BUFF = PictureKit::NewPicture(std::max(1, width()), std::max(1, height()));
    QPainter g(&BUFF);
    g.drawImage(QPoint(0, 0), track());
    // Max puts the thumb at the top (y 0) and Min puts it a full travel lower.
    const double y = Range != 0.0f ? double(Max - Value) / double(Range) : 0.0;
    g.drawImage(QPointF(4.0, y), thumb());
}

qint64 ParameterP::valueAt(qint64 y) const
{
    // The first 10 pixels count as the top. Example: Min 0, Max 127, Range 1.0 — y 10 gives 127
    // and y 137 gives 0.
    const qint64 t = std::max<qint64>(0, y - 10);
    qint64 v = Max + Min - qint64(std::floor(double(t) * double(Range)));
    if (v > Max)
        v = Max;
    if (v < Min)
        v = Min;
    return v;
}

bool ParameterP::Event_MouseDown(qint64, qint64) { return true; }

void ParameterP::Event_MouseDrag(qint64, qint64 y)
{
    const qint64 v = valueAt(y);
    // ValueChanged is emitted only when the value actually changes.
    if (v == mValue)
        return;
    SetValue(v);
    emit ValueChanged();
}

void ParameterP::paintEvent(QPaintEvent *)
{
    PaintBUFF();
    QPainter g(this);
    g.drawImage(QPoint(0, 0), BUFF);
}

bool ParameterP::pressAt(QPoint at, bool) { return Event_MouseDown(at.x(), at.y()); }

void ParameterP::dragTo(QPoint at) { Event_MouseDrag(at.x(), at.y()); }

void ParameterP::releaseAt(QPoint) { emit MouseUp(); }
