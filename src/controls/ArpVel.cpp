/*
 * Shows and edits one velocity per arpeggiator step. Value holds the velocities. PaintColumn
 * renders a step into its own picture and copies that into BUFF, a whole-widget buffer that
 * paintEvent shows after re-rendering every column. SetValue and SetValueS change a velocity,
 * raise ValueChanged and send it through ModuleNew::SendParamChange; pressAt and dragTo map the
 * pointer to a step and a velocity.
 */
#include "controls/ArpVel.h"

#include "controls/ArpSurf.h"
#include "controls/PictureKit.h"
#include "core/model/ModuleNew.h"

#include <QPainter>

#include <algorithm>

namespace {

const QColor LaneBack(0x0C, 0x0C, 0x0C);
const QColor Bar(0x9A, 0x9A, 0x9A);

} // namespace

ArpVel::ArpVel(QWidget *parent) : DrawnMouseArea(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

qint64 ArpVel::columns() const { return std::clamp<qint64>(Cols, 1, Steps); }

float ArpVel::pitch() const { return float(width()) / float(columns()); }

void ArpVel::makeBuffer()
{
    BUFF = PictureKit::NewPicture(std::max(1, width()), std::max(1, height()));
    BUFF.fill(Qt::transparent);
}

void ArpVel::resizeEvent(QResizeEvent *event)
{
    DrawnMouseArea::resizeEvent(event);
    // A resize gives a new transparent buffer, and the next paint fills it from every column.
    makeBuffer();
}

void ArpVel::InitializeMe()
{
    Initialized = true;
    const int w = std::max(1, int(pitch() - 1.0f));
    const int h = std::max(1, height());
    for (QImage &picture : PPP) {
        picture = PictureKit::NewPicture(w, h);
        picture.fill(LaneBack);
    }
    if (BUFF.size() != size())
        makeBuffer();
}

qint64 ArpVel::getCol(qint64 x) const
{
    return std::clamp<qint64>(qint64(float(x) / pitch()), 0, columns() - 1);
}

qint64 ArpVel::getValue(qint64 y) const
{
    if (y > height())
        return 0;
    if (y < 0)
        return 127;
    // One velocity per pixel: in a lane taller than 127 pixels, the rows below 127 give negative
    // values, which SetValue drops.
    return 127 - y;
}

void ArpVel::SetValue(qint64 step, qint64 velocity, bool send)
{
    if (velocity < 0 || velocity > 127 || step < 0 || step >= Steps)
        return;
    if (send && Value[size_t(step)] == velocity)
        return;
    Value[size_t(step)] = velocity;
    emit ValueChanged(step, velocity);
    if (send)
        ModuleNew::SendParamChange(1, FirstByte + step, 0, FirstNrpn + step, Value[size_t(step)], true);
    PaintColumn(step, velocity, true);
}

void ArpVel::SetValueS(qint64 step, qint64 velocity)
{
    if (velocity < 0 || velocity > 127 || step < 0 || step >= Steps)
        return;
    Value[size_t(step)] = velocity;
    emit ValueChanged(step, velocity);
    ModuleNew::SendParamChange(1, FirstByte + step, 0, FirstNrpn + step, velocity, true);
    PaintColumn(step, velocity, true);
}

void ArpVel::PaintColumn(qint64 step, qint64 velocity, bool refresh)
{
    Value[size_t(step)] = velocity;
    QImage &picture = PPP[size_t(step)];
    if (picture.isNull())
        return;
    const float cw = pitch() - 1.0f;
    const int h = height();
    const float scale = float(h) / 127.0f;
    {
        QPainter g(&picture);
        g.fillRect(QRectF(0, 0, cw, h), LaneBack);
        // The bar scales 0-127 to the lane height and is cut to whole pixels: height 100 and
        // velocity 64 give 50. Velocity 0 draws no bar, and the bar is inset eight pixels from
        // each side.
        const qint64 b = qint64(float(velocity) * scale);
        if (b > 0)
            g.fillRect(QRectF(8, double(h - b), cw - 16.0f, double(b)), Bar);
    }
    // A buffer whose size differs from the widget's is remade before the column is copied into it.
    if (BUFF.size() != size())
        makeBuffer();
    {
        QPainter g(&BUFF);
        g.drawImage(QPointF(double(step) * pitch(), 0), picture);
    }
    if (refresh)
        reDrawRect(qint64(float(step) * pitch()), 0, picture.width(), picture.height(), false);
}

void ArpVel::reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool)
{
    update(QRect(int(x), int(y), int(w), int(h)));
}

void ArpVel::paintEvent(QPaintEvent *)
{
    if (!Initialized)
        return;
    for (qint64 step = 0; step < columns(); ++step)
        PaintColumn(step, Value[size_t(step)], false);
    QPainter g(this);
    g.drawImage(QPoint(0, 0), BUFF);
}

bool ArpVel::pressAt(QPoint at, bool)
{
    // With EditOn set, a press only calls MiniPress; drags still set velocities.
    if (EditOn) {
        if (MiniPress)
            MiniPress();
        return false;
    }
    SetValue(getCol(at.x()), getValue(at.y()), true);
    return true;
}

void ArpVel::dragTo(QPoint at) { SetValue(getCol(at.x()), getValue(at.y()), true); }
