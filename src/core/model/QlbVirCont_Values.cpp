// A parameter record shows values and hands the values a control asks for on to the program.
#include "core/model/ProgramLayout.h"
#include "core/model/QlbVirCont.h"

#include "core/model/ControlTypes.h"
#include "core/model/ModuleNew.h"
#include "core/model/Ver_2_Module_ValueTexts.h"
#include "core/model/newUpdateModule.h"

#include <algorithm>
#include <cmath>

namespace {

// Effect records whose user changes retune their neighbours.
constexpr qint64 kEffectTypeB = ProgramLayout::LayerSize + ProgramLayout::EffectType;
constexpr qint64 kClockSyncB = ProgramLayout::LayerSize + ProgramLayout::EffectClockSync;

// The knob's sweep in degrees and the degrees per frame of its 61-frame film strip.
constexpr double kSweep = 290.0;
constexpr double kDegreesPerFrame = 4.8;
constexpr qint64 kLastFrame = 60;

} // namespace

static qint64 clampTo(qint64 v, qint64 lo, qint64 hi)
{
    return std::max(std::min(v, hi), lo);
}

void QlbVirCont::setValueNS(qint64 value)
{
    const qint64 v = clampTo(value, Min, Max);
    // The effect records set their neighbours' captions before anything is drawn.
    Dynamic_Captions(v);
    xValue = v;
    // The text comes from the value as passed.
    xCaption = Ver_2_Module::SndValDes(Param, value);
    if (CntType == ControlType::Knob)
        KnobIndex = GetValueK(v);
    else if (CntType == ControlType::Slider)
        MoveSlider(v);
    if (CntType != ControlType::DataOnly)
        Paint();
}

void QlbVirCont::setValue_ooo(qint64 value, bool send)
{
    setValueNS(value);
    if (send)
        ModuleNew::SendParamChange(1, xIndex, Param, NRPN, value, true);
}

void QlbVirCont::setValueWS(qint64 value)
{
    setValueNS(xValue);
    newUpdateModule::UNDO_PARAM().Add_Param(xIndex);
    ModuleNew::SendParamChange(1, xIndex, Param, NRPN, value, true);
}

void QlbVirCont::ValueChanged(qint64 value, const QString &text)
{
    const qint64 v = clampTo(value, Min, Max);
    if (v == xValue)
        return;
    xValue = v;
    if (CntType == ControlType::Knob)
        KnobIndex = GetValueK(v);
    else if (CntType == ControlType::Slider)
        MoveSlider(v);
    xCaption = text;
    PaintCnt();
}

void QlbVirCont::ValueChanging(qint64 value, const QString &text)
{
    xValue = clampTo(value, Min, Max);
    if (CntType == ControlType::Knob)
        KnobIndex = GetValueK(xValue);
    else if (CntType == ControlType::Slider)
        MoveSlider(xValue);
    xCaption = text;
}

void QlbVirCont::Send_Change()
{
    chValue = clampTo(chValue, Min, Max);
    if (chValue == xValue)
        return;
    CallType = 1;
    newUpdateModule::UNDO_PARAM().Add_Param(xIndex);
    // The program shows the new value on this record before the call returns.
    ModuleNew::SendParamChange(1, xIndex, Param, NRPN, chValue, true);
    switch (xIndex) {
    case ProgramLayout::EffectType:
        setFX_1(Layer::A, chValue);
        break;
    case kEffectTypeB:
        setFX_1(Layer::B, chValue);
        break;
    case ProgramLayout::EffectClockSync:
        setFX_Sync1(Layer::A, chValue);
        break;
    case kClockSyncB:
        setFX_Sync1(Layer::B, chValue);
        break;
    default:
        break;
    }
}

qint64 QlbVirCont::GetValueK(qint64 value) const
{
    // A knob without a range has no angle to show.
    if (Range <= 0)
        return 0;
    const float s = static_cast<float>(kSweep / static_cast<double>(Range));
    const float a = static_cast<float>(kSweep - static_cast<double>(Range - (value - Min)) * static_cast<double>(s));
    const float f = static_cast<float>(static_cast<double>(a) / kDegreesPerFrame);
    if (!std::isfinite(f) || f < 0.0f)
        return 0;
    if (f > static_cast<float>(kLastFrame))
        return kLastFrame;
    return static_cast<qint64>(f);
}

qint64 QlbVirCont::GetValueV(qint64 y) const
{
    const auto travel = static_cast<qint64>(static_cast<double>(y) - static_cast<double>(THUMBSize) / 2.0);
    return Max - travel * Range;
}

qint64 QlbVirCont::KnobImg_Turn(qint64 x, qint64 y, qint64 c) const
{
    // Degrees per radian as the knobs have always turned.
    constexpr float kDegrees = 57.295828f;
    const qint64 dx = x - c;
    const qint64 dy = y - c;
    if (dx == 0 && dy == 0)
        return 0;

    // The angle between the pointer and the vertical, 0 to 90 degrees.
    const float t = static_cast<float>(std::atan2(std::abs(static_cast<double>(dx)), std::abs(static_cast<double>(dy))));
    const float e = t * kDegrees;

    // The pointer's direction from straight down, growing through left, up and right.
    float d = 0.0f;
    if (dx > 0)
        d = dy < 0 ? 180.0f + e : dy == 0 ? 270.0f : 360.0f - e;
    else if (dx == 0)
        d = dy < 0 ? 180.0f : 0.0f;
    else
        d = dy > 0 ? e : dy < 0 ? 180.0f - e : 90.0f;

    float a = d - 35.0f;
    a = std::clamp(a, 0.0f, 290.0f);
    const qint64 span = Max - Min;
    if (span <= 0)
        return 0;
    const float k = static_cast<float>(static_cast<double>(span) / 290.0);
    const float offset = k * a;
    if (!std::isfinite(offset))
        return 0;
    return clampTo(static_cast<qint64>(offset), 0, span);
}
