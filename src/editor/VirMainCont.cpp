#include "editor/VirMainCont.h"

#include "core/app/Prefer_Module.h"
#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/PictureKit.h"
#include "controls/SkinFonts.h"
#include "editor/Global_Module_Panel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int TextSize = 11;
const QColor CaptionColour(0xFF, 0xFF, 0xFF);
const QColor ValueBoxTextColour(0xFF, 0xB0, 0xB0);
constexpr int LedSize = 20;
constexpr int LedTop = 3;
constexpr int SwitchCaptionX = 30;
constexpr int SwitchCaptionBaseline = 16;
constexpr int KnobTextBaseline = 48;
constexpr int KnobCaptionBaseline = 61;
constexpr int LabelBoxHeight = 16;
constexpr int LabelBoxRightWidth = 14;
constexpr int ValueBoxTextBaseline = 12;
// Knob motion preferences (Prefer_Module::Pref_Control entry 1).
constexpr qint64 CircularMotion = 0;
constexpr qint64 VerticalMotion = 1;
constexpr qint64 VerticalHorizontalMotion = 2;
// A knob with fewer than 15 steps moves one step every 15 pixels, others every pixel.
constexpr qint64 FewSteps = 15;
constexpr float DegreesPerRadian = 57.295828f;

QFont textFont()
{
    return SkinFonts::Font(QStringLiteral("System"), TextSize);
}

double textWidth(const QString &s)
{
    return QFontMetricsF(textFont()).horizontalAdvance(s);
}

// The left end that centres a text of width w on span pixels, truncated towards zero.
double centredX(float span, double w)
{
    return double(qint64((double(span) - w) / 2.0));
}

void drawText(QPainter &p, double x, double y, const QString &s, const QColor &colour)
{
    p.setFont(textFont());
    p.setPen(colour);
    p.drawText(QPointF(x, y), s);
}

qint64 clampTo(qint64 value, qint64 min, qint64 max)
{
    // Lowered to Max first, then raised to Min, so a range with Max below Min gives Min.
    return std::max(std::min(value, max), min);
}

} // namespace

void VirMainCont::InitializeMe(qint64 index, qint64 group, const QString &caption, qint64 left, qint64 top,
                               qint64 width, qint64 height, qint64 min, qint64 max, qint64 type, qint64 param,
                               qint64 nrpn)
{
    if (width < 1 || height < 1)
        return;
    Visible = true;
    Group = group;
    NRPN = nrpn;
    Width = width;
    Height = height;
    ImageX = PictureKit::NewPicture(int(std::min<qint64>(width, 32767)), int(std::min<qint64>(height, 32767)));
    Left = left;
    Top = top;
    xIndex = index;
    Caption = caption;
    Min = min;
    Max = max;
    CntType = type;
    Param = param;
    xValue = 0;
    mLeft = float(left);
    mTop = float(top);
    mWidth = float(width);
    mHeight = float(height);
    if (type == Knob) {
        KnobIndex = 0;
        Range = max - min;
    }
}

QRect VirMainCont::rect() const
{
    return QRect(int(Left), int(Top), int(Width), int(Height));
}

void VirMainCont::setValue(qint64 value, bool send)
{
    xValue = clampTo(value, Min, Max);
    xCaption = Global_Module::MainValDes(Param, value);
    if (CntType == Knob)
        KnobIndex = GetValueK(xValue);
    Paint();
    if (send)
        Global_Module::SendGlobalChange(1, xIndex, Param, NRPN, value, true);
}

qint64 VirMainCont::GetValueK(qint64 value) const
{
    if (Range <= 0)
        return 0;
    // In single precision, as the film strip's frames were counted: 290 degrees of travel,
    // 4.8 degrees a frame; the highest value gives 60.42, shown as frame 60.
    const float range = float(Range);
    const float k = KnobTravel / range;
    const float travelLeft = (range - float(value - Min)) * k;
    const float a = KnobTravel - travelLeft;
    // The degrees a frame as a double constant, the quotient kept in single precision.
    float frame = float(double(a) / 4.8);
    frame = std::max(std::min(frame, 60.0f), 0.0f);
    return qint64(frame);
}

qint64 VirMainCont::KnobImg_Turn(qint64 x, qint64 y, qint64 c) const
{
    const float dx = float(x - c);
    const float dy = float(y - c);
    if (dx == 0.0f && dy == 0.0f)
        return -1;
    // The pointer's angle, clockwise on the screen from straight down: down 0, left 90,
    // up 180, right 270.
    const float t = dy != 0.0f ? std::atan(dx / dy) * DegreesPerRadian : 0.0f;
    float a = 0.0f;
    if (dx > 0.0f)
        a = dy < 0.0f ? 180.0f - t : dy == 0.0f ? 270.0f : 360.0f - t;
    else if (dx == 0.0f)
        a = dy < 0.0f ? 180.0f : 0.0f;
    else
        a = dy > 0.0f ? -t : dy < 0.0f ? 180.0f - t : 90.0f;
    // The travel starts at 35 degrees (lower left); the gap at the bottom gives the minimum on
    // its left half and the maximum on its right half.
    const float g = std::max(std::min(a - KnobStartAngle, KnobTravel), 0.0f);
    const float perDegree = float(Max - Min) / KnobTravel;
    return qint64(perDegree * g);
}

void VirMainCont::Send_Change()
{
    chValue = clampTo(chValue, Min, Max);
    if (chValue == xValue)
        return;
    CallType = 1;
    Global_Module::SendGlobalChange(1, xIndex, Param, NRPN, chValue, true);
}

bool VirMainCont::MouseDown(qint64 x, qint64 y)
{
    X_onMouseDown = x;
    Y_onMouseDown = y;
    switch (CntType) {
    case ValueBox:
        if (y < ValueBoxClickHeight) {
            DownOn = true;
            return true;
        }
        return false;
    case Knob:
        DragOn = true;
        bValue = xValue;
        return true;
    case LedSwitch:
        if (x < LedClickWidth) {
            chValue = xValue == 0 ? 1 : 0;
            Send_Change();
        }
        return false;
    default:
        return false;
    }
}

void VirMainCont::MouseDrag(qint64 x, qint64 y)
{
    if (!DragOn || CntType != Knob)
        return;
    const qint64 motion = Prefer_Module::Pref_Control()[1];
    const qint64 pixelsPerStep = Max < FewSteps ? FewSteps : 1;
    switch (motion) {
    case CircularMotion: {
        const qint64 offset = KnobImg_Turn(x, y, Width / 2);
        if (offset < 0)
            return; // on the pivot: no angle
        const qint64 f = clampTo(Min + offset, Min, Max);
        if (f == chValue)
            return;
        // From one end the knob does not jump across the dead zone to the other end.
        const double middle = double(Max + Min) / 2.0;
        if (chValue == Max && middle > double(f))
            return;
        if (chValue == Min && double(f) > middle)
            return;
        chValue = f;
        Send_Change();
        return;
    }
    case VerticalMotion:
        chValue = bValue - (y - Y_onMouseDown) / pixelsPerStep;
        Send_Change();
        return;
    case VerticalHorizontalMotion:
        chValue = bValue - (y - Y_onMouseDown) / pixelsPerStep + (x - X_onMouseDown) / pixelsPerStep;
        Send_Change();
        return;
    default:
        return;
    }
}

void VirMainCont::MouseUp(qint64, qint64 y)
{
    if (CntType == ValueBox && DownOn && y < ValueBoxClickHeight) {
        CallType = 99;
        // The value menu's choice takes the place of Max.
        Global_Module::SendGlobalChange(99, xIndex, Param, NRPN, Max, true);
    }
    DragOn = false;
    DownOn = false;
}

bool VirMainCont::MouseWheel(qint64 delta)
{
    const qint64 step = Prefer_Module::Pref_Control()[0];
    if (delta < 0) {
        chValue = xValue - step;
        Send_Change();
    } else if (delta > 0) {
        chValue = xValue + step;
        Send_Change();
    }
    return false;
}

void VirMainCont::GetImage(QPainter &g) const
{
    if (Visible && !ImageX.isNull())
        g.drawImage(QPointF(double(Left), double(Top)), ImageX);
}

void VirMainCont::Paint()
{
    if (!Visible)
        return;
    PaintCnt();
    PaintCap();
}

void VirMainCont::drawBackground(QPainter &p, qint64 sourceLeft, qint64 sourceTop)
{
    Back_Module::SetEditBack();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(ImageX.rect(), Qt::transparent);
    p.drawImage(QRectF(0, 0, double(Width), double(Height)), Back_Module::Shared().ParGBack,
                QRectF(double(sourceLeft), double(sourceTop), double(Width), double(Height)));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void VirMainCont::PaintCnt()
{
    if (ImageX.isNull())
        return;
    switch (CntType) {
    case ValueBox:
        Draw_Label();
        return;
    case LedSwitch: {
        QPainter p(&ImageX);
        drawBackground(p, Left + ParentLeft, Top + ParentTop);
        const char *name = xValue == 0 ? "LED_V2_sqr_0.bmp" : (xValue == 1 || xValue == 2) ? "LED_V2_sqr_1.bmp" : nullptr;
        if (name) {
            const QImage &led = Back_Module::Picture(QLatin1String(name));
            // The part below the control's bottom edge is cut off.
            p.drawImage(QRectF(0, LedTop, LedSize, LedSize), led, QRectF(0, 0, LedSize, LedSize));
        }
        return;
    }
    case Knob:
        Draw_Knob();
        return;
    default:
        return;
    }
}

void VirMainCont::Draw_Knob()
{
    const int frame = int(std::clamp<qint64>(KnobIndex, 0, Additions_Module::KnobFrames - 1));
    const QImage &film = Additions_Module::KnobFilmWithFrame(frame);
    QPainter p(&ImageX);
    // The knob's background is the texture's top-left corner, not the area under the knob.
    drawBackground(p, 0, 0);
    const int size = Additions_Module::KnobFrameSize;
    p.drawImage(QRectF(double(qint64(double(Width - 50) * 0.5)), 0, size, size), film,
                QRectF(Additions_Module::KnobFrameX(frame), 0, size, size));
    drawText(p, centredX(mWidth, textWidth(xCaption)), KnobTextBaseline, xCaption, CaptionColour);
}

void VirMainCont::Draw_Label()
{
    QPainter p(&ImageX);
    drawBackground(p, Left + ParentLeft, Top + ParentTop);
    const double w = double(mWidth);
    p.drawImage(QRectF(0, 0, w, LabelBoxHeight), Back_Module::Picture(QStringLiteral("LabelBoxL.png")),
                QRectF(0, 0, w, LabelBoxHeight));
    p.drawImage(QRectF(w - LabelBoxRightWidth, 0, LabelBoxRightWidth, LabelBoxHeight),
                Back_Module::Picture(QStringLiteral("LabelBoxR.png")), QRectF(0, 0, LabelBoxRightWidth, LabelBoxHeight));
    const QString shown = xCaption.toUpper();
    drawText(p, centredX(mWidth, textWidth(shown)), ValueBoxTextBaseline, shown, ValueBoxTextColour);
}

void VirMainCont::PaintCap()
{
    if (NoCap || ImageX.isNull())
        return;
    switch (CntType) {
    case LedSwitch: {
        QPainter p(&ImageX);
        drawText(p, SwitchCaptionX, SwitchCaptionBaseline, Caption, CaptionColour);
        return;
    }
    case Knob: {
        QPainter p(&ImageX);
        drawText(p, centredX(mWidth, textWidth(Caption)), KnobCaptionBaseline, Caption, CaptionColour);
        return;
    }
    default:
        return; // a value box's caption is printed by the panel, left of the box
    }
}
