/*
 * Edits an envelope whose points are dragged as handles on a drawn curve. ValueX holds each
 * point's horizontal step from the point before, and ValueY holds its level. From these, every set
 * recomputes XX and YY, the pixel places in the offscreen picture SLF, which is painted scaled by
 * ScaleWN at Eleft, ETop. A press near a handle records an undo entry and the starting values.
 * Drags then set values and send each change as a parameter with its NRPN, and the release redraws
 * SLF.
 */
#include "controls/EnvClass.h"

#include "controls/Back_Module.h"
#include "controls/PictureKit.h"
#include "controls/SkinFonts.h"
#include "core/model/ModuleNew.h"
#include "core/model/newUpdateModule.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

const QColor AreaColour(0x6B, 0x6B, 0x6B);
const QColor LineColour(0xB9, 0xB9, 0xB9);
const QColor ReadOutColour(0xCD, 0xCD, 0xCD);
const QColor PlainBack(0x29, 0x54, 0x54);
const QColor MidGridGreen(0x00, 0x8A, 0x23);
const QColor FrameLight(0xF5, 0xF5, 0xF5);

constexpr qint64 LastPoint = 12;        // ValueX, ValueY, XX, YY: points 0..12
constexpr qint64 LastPlacedPoint = 10;  // positions are worked out for points 0..10
constexpr qint64 LastBox = 10;          // Box: points 0..10
constexpr qint64 HandleReach = 6;       // a handle is grabbed within 6 pixels of its point

// NaN gives 0, and the clamp keeps the conversion to qint64 defined for huge values.
qint64 Truncate(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<qint64>(std::clamp(v, -1.0e15, 1.0e15));
}

// Sizes stay within 0..32767 and coordinates within a billion either way, so the int conversions
// cannot overflow.
int PixelSize(qint64 v) { return int(std::clamp<qint64>(v, 0, 32767)); }

int Pixel(qint64 v) { return int(std::clamp<qint64>(v, -1000000000, 1000000000)); }

} // namespace

EnvClass::EnvClass(QWidget *parent) : DrawnMouseArea(parent)
{
    setFocusPolicy(Qt::NoFocus);
    Initialize(10, 10, 200, 58, true, true);
    PaintMeP();
}

void EnvClass::Initialize(qint64 left, qint64 top, qint64 width, qint64 height, bool withBackground, bool withGrid)
{
    ScaleWN = 1.0f;
    Eleft = left;
    ETop = top;
    EWidth = width;
    EHeight = height;
    HasGrid = withGrid;
    HasBk = withBackground;
    NumberOfLines = 3;
    if (HasBk) {
        SLFbk = PictureKit::NewPicture(PixelSize(EWidth), PixelSize(EHeight));
        if (!SLFbk.isNull()) {
            QPainter g(&SLFbk);
            g.drawImage(QPoint(0, 0), Back_Module::Picture(QStringLiteral("EnvBkNew.png")));
        }
    }
    // Drags move points 1, 3 and 4 only sideways, and points 1, 2 and 4 are marked as handles.
    SkipY[1] = SkipY[3] = SkipY[4] = true;
    Box[1] = Box[2] = Box[4] = true;
    MaxX = 127;
    MinY = 0;
    MaxY = 127;
    // Maps 0..127 onto the height less 6 pixels: at 58 pixels the scale is 52 / 127, about 0.41.
    // It and MinY, MaxY must be set before the two calls below, which use them.
    Scale = static_cast<float>(static_cast<double>(EHeight - 6) / 127.0);
    SLF = PictureKit::NewPicture(PixelSize(EWidth), PixelSize(EHeight));
    SetValueY(1, 127); // the attack peak
    SetValueX(3, 80);  // the fixed sustain segment
}

void EnvClass::SetValueX(qint64 point, qint64 value)
{
    if (point < 1 || point > LastPoint)
        return;
    ValueX[point] = value;
    // Positions add up: with XX[0] at 0, a ValueX[1] of 127 puts point 1 at 52, and a ValueX[2] of
    // 40 puts point 2 at 68. Points 11 and 12 keep a value but get no position.
    for (qint64 k = 1; k <= LastPlacedPoint; ++k)
        XX[k] = Truncate(static_cast<double>(XX[k - 1]) + static_cast<double>(ValueX[k]) * static_cast<double>(Scale));
}

void EnvClass::SetValueY(qint64 point, qint64 level)
{
    if (point < 0 || point > LastPoint || level < MinY || level > MaxY)
        return;
    // The level is stored less offset, which the readout and ValueChangedY add back. Each set
    // copies point 2 into point 3, so the sustain stays flat.
    ValueY[point] = level - offset;
    ValueY[3] = ValueY[2];
    // Levels count up from the foot: at height 58, a stored level of 127 lands at 55 - 52 = 3.
    for (qint64 k = 0; k <= LastPlacedPoint; ++k)
        YY[k] = Truncate(static_cast<double>(EHeight - 3) - static_cast<double>(ValueY[k]) * static_cast<double>(Scale));
}

void EnvClass::drawCurve(QPainter &g)
{
    // With NumberOfLines at 3, the segments join points 0 through 4, and handles are drawn for
    // points 0 to 4 where Box is set.
    const qint64 lastLine = std::min(NumberOfLines, LastPoint - 1);
    g.setPen(LineColour);
    for (qint64 i = 0; i <= lastLine; ++i)
        g.drawLine(Pixel(XX[i]), Pixel(YY[i]), Pixel(XX[i + 1]), Pixel(YY[i + 1]));

    g.setBrush(LineColour);
    g.setPen(Qt::NoPen);
    const qint64 lastHandle = std::min(NumberOfLines + 1, LastBox);
    for (qint64 i = 0; i <= lastHandle; ++i) {
        if (Box[i])
            g.drawEllipse(QRect(Pixel(XX[i] - 2), Pixel(YY[i] - 2), 4, 4));
    }
    g.setBrush(Qt::NoBrush);

    if (Down && DownIndex >= 0 && DownIndex <= LastPoint) {
        g.setPen(ReadOutColour);
        g.setFont(SkinFonts::Font(QStringLiteral("System"), 9));
        const QString text = QStringLiteral("%1 , %2").arg(ValueX[DownIndex]).arg(ValueY[DownIndex] + offset);
        // The readout sits 5 pixels right of the held point and no higher than 15, so its text
        // stays inside the picture.
        g.drawText(Pixel(XX[DownIndex] + 5), Pixel(std::max<qint64>(YY[DownIndex], 15)), text);
    }
}

void EnvClass::PaintMeP()
{
    if (SLF.isNull())
        return;
    QPainter g(&SLF);
    if (!SLFbk.isNull())
        g.drawImage(QPoint(0, 0), SLFbk);
    // The area under the envelope, down to its base line.
    QPolygon area;
    for (int i = 0; i <= 4; ++i)
        area << QPoint(Pixel(XX[i]), Pixel(YY[i]));
    g.setPen(AreaColour);
    g.setBrush(AreaColour);
    g.drawPolygon(area);
    g.setBrush(Qt::NoBrush);
    drawCurve(g);
}

void EnvClass::PaintMe()
{
    if (SLF.isNull())
        return;
    QPainter g(&SLF);
    g.fillRect(SLF.rect(), PlainBack);
    g.setPen(AreaColour);
    qint64 b = 0;
    if (HasGrid) {
        // Example: at 58 pixels, b = 13 gives lines at 3, 16, 42 and 55, with vertical lines every
        // 13 pixels; the middle line at 29 is drawn below.
        b = (EHeight - 5) / 4;
        for (qint64 y : {qint64(3), b + 3, 3 * b + 3, 4 * b + 3})
            g.drawLine(0, Pixel(y), Pixel(EWidth), Pixel(y));
        // A step below 1 would never reach the control's width.
        if (b >= 1) {
            for (qint64 x = b; x < width(); x += b)
                g.drawLine(Pixel(x), 3, Pixel(x), height() - 3);
        }
    }
    // Without the mid grid, the middle line keeps the grid colour; with no grid, b is 0 and the
    // line is drawn at y = 3.
    if (HasMidGrid)
        g.setPen(MidGridGreen);
    g.drawLine(0, Pixel(2 * b + 3), width(), Pixel(2 * b + 3));
    drawCurve(g);
    g.setPen(Qt::black);
    g.drawLine(0, 1, Pixel(EWidth), 1);
    g.drawLine(1, 0, 1, Pixel(EHeight));
    g.setPen(FrameLight);
    g.drawLine(0, Pixel(EHeight - 1), Pixel(EWidth), Pixel(EHeight - 1));
    g.drawLine(Pixel(EWidth - 1), 0, Pixel(EWidth - 1), Pixel(EHeight));
}

void EnvClass::rebuild()
{
    if (HasBk)
        PaintMeP();
    else
        PaintMe();
}

void EnvClass::ParEnvel(QPainter &g)
{
    const double z = ScaleWN;
    g.drawImage(QRectF(Eleft * z, ETop * z, EWidth * z, EHeight * z), SLF, QRectF(SLF.rect()));
}

void EnvClass::send(qint64 parameter, qint64 nrpn, qint64 value)
{
    ModuleNew::SendParamChange(1, parameter, -1, nrpn, value, true);
}

void EnvClass::ValueChangedX(qint64 point, qint64 value)
{
    // Horizontal moves of points 1, 2 and 4 are sent; point 3 has no parameter here.
    switch (point) {
    case 1: send(Par1, NRPN1, value); break;
    case 2: send(Par2, NRPN2, value); break;
    case 4: send(Par4, NRPN4, value); break;
    default: break;
    }
}

void EnvClass::ValueChangedY(qint64 point, qint64 value)
{
    if (point == 2)
        send(Par3, NRPN3, value);
}

void EnvClass::ScaleMe(float factor) { ScaleWN = factor; }

void EnvClass::setBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

void EnvClass::Resized() { reDraw(false); }

void EnvClass::SetValue(qint64 kind, qint64 value)
{
    switch (kind) {
    case 0: SetValueX(1, value); break;
    case 1: SetValueX(2, value); break;
    case 2: SetValueY(2, value); break;
    case 3: SetValueX(4, value); break;
    default: break;
    }
    // Setting values alone repaints nothing, so rebuild redraws SLF and reDraw schedules the
    // widget's paint.
    rebuild();
    reDraw(false);
}

void EnvClass::SetValueS(qint64 attack, qint64 decay, qint64 sustain, qint64 release)
{
    SetValueX(1, attack);
    SetValueX(2, decay);
    SetValueY(2, sustain);
    SetValueX(4, release);
    rebuild();
    reDraw(false);
}

void EnvClass::InitializePar(qint64 attack, qint64 decay, qint64 sustain, qint64 release)
{
    Par1 = attack;
    Par2 = decay;
    Par3 = sustain;
    Par4 = release;
}

void EnvClass::InitializeNR(qint64 attack, qint64 decay, qint64 sustain, qint64 release)
{
    NRPN1 = attack;
    NRPN2 = decay;
    NRPN3 = sustain;
    NRPN4 = release;
}

void EnvClass::reDraw(bool) { update(); }

// Example: Par1 5 and point 2 give the key 5214, so the points of one envelope get different undo
// keys.
qint64 EnvClass::UndoKey(qint64 point) const { return Par1 * 1000 + point * 100 + 14; }

bool EnvClass::MouseDown(qint64 x, qint64 y)
{
    DragOn = false;
    const double z = ScaleWN;
    const qint64 lastHandle = std::min(NumberOfLines + 1, LastBox);
    for (qint64 i = 0; i <= lastHandle; ++i) {
        const double px = double(XX[i] + Eleft);
        const double py = double(YY[i] + ETop);
        // The hit test works in widget pixels: the point's place plus Eleft and ETop, 6 pixels
        // either way, all scaled by ScaleWN. With XX at 51, Eleft at 10 and a scale of 1, x must
        // lie between 55 and 67.
        const bool hit = (px - HandleReach) * z < double(x) && double(x) < (px + HandleReach) * z
                         && (py - HandleReach) * z < double(y) && double(y) < (py + HandleReach) * z;
        if (!hit || !Box[i])
            continue;
        // The undo entry is recorded before any value changes.
        newUpdateModule::UNDO_PARAM().Add_Once(UndoKey(i), QStringLiteral("Envelope"));
        DownIndex = i;
        Down = true;
        // The press position and the point's values are kept, so the drag moves the point relative
        // to where it started.
        CurrentY = y;
        CurrentX = x;
        DragOn = true;
        DValX = ValueX[i];
        DvalY = ValueY[i];
        return true;
    }
    return false;
}

void EnvClass::MouseDrag(qint64 x, qint64 y)
{
    if (!DragOn || DownIndex < 0 || DownIndex > LastPoint)
        return;
    const qint64 p = DownIndex;
    // xxx and yyy hold the last pointer coordinates seen, so an unchanged coordinate is not
    // applied again.
    if (x != xxx) {
        xxx = x;
        // Example: pressed at x 100 with ValueX 40, the pointer at 120 gives 60, held within
        // 0..MaxX.
        qint64 c = x - CurrentX + DValX;
        c = std::min(c, MaxX);
        c = std::max<qint64>(c, 0);
        if (c == ValueX[p])
            return; // this event leaves the vertical movement alone
        SetValueX(p, c);
        // Each change is sent as soon as it happens, even though the picture is not redrawn during
        // the drag.
        ValueChangedX(p, ValueX[p]);
    }
    if (y != yyy && !SkipY[p]) {
        yyy = y;
        // Moving the pointer up raises the level, which is held within MinY..MaxY.
        qint64 e = CurrentY - y + DvalY + offset;
        e = std::min(e, MaxY);
        e = std::max(e, MinY);
        if (e != ValueY[p]) {
            SetValueY(p, e);
            ValueChangedY(p, ValueY[p] + offset);
        }
    }
}

void EnvClass::MouseUp(qint64, qint64)
{
    DragOn = false;
    Down = false;
    // SLF is redrawn here, so the curve on screen catches up with the drag only on release.
    rebuild();
    reDraw(false);
}

void EnvClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    ParEnvel(g);
}

bool EnvClass::pressAt(QPoint at, bool)
{
    return MouseDown(at.x(), at.y());
}

void EnvClass::dragTo(QPoint at)
{
    MouseDrag(at.x(), at.y());
}

void EnvClass::releaseAt(QPoint at)
{
    MouseUp(at.x(), at.y());
}

void EnvClass::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Resized();
}
