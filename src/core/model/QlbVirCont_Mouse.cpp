// A parameter record turns presses, drags, releases and wheel steps into the value it asks for.
#include "core/model/QlbVirCont.h"

#include "core/app/Prefer_Module.h"
#include "core/model/ControlTypes.h"
#include "core/model/ModuleNew.h"
#include "core/model/newUpdateModule.h"

#include <algorithm>

namespace {

// The top band of a value box that asks for its menu.
constexpr qint64 kMenuBand = 18;

// Knob motion preference.
constexpr qint64 kCircular = 0;
// Values of the knob-motion preference, Prefer_Module::Pref_Control()[1].
constexpr qint64 kVertical = 1;
constexpr qint64 kVerticalHorizontal = 2;

// 0 becomes 1, anything else 0.
qint64 toggled(qint64 v)
{
    // Used for the single on/off controls.
    return v == 0 ? 1 : 0;
}

// Value 1 switched on or off, leaving value 2 behind (0 or 2 give 1, 1 gives 0).
qint64 firstOfTwo(qint64 v)
{
    // A pair of LEDs stored as one value, 0 none, 1 first, 2 second; a click on one lit LED turns
    // both off.
    return v == 0 || v == 2 ? 1 : 0;
}

// Value 2 switched on or off (0 or 1 give 2, 2 gives 0).
qint64 secondOfTwo(qint64 v)
{
    // For example, value 1 (first lit) clicked on the second gives 2.
    return v == 0 || v == 1 ? 2 : 0;
}

} // namespace

// Stores the press point for the drag deltas. Each control type then either claims the drag and
// release or acts at once through Send_Change.
bool QlbVirCont::MouseDown(qint64 x, qint64 y)
{
    X_onMouseDown = x;
    Y_onMouseDown = y;
    switch (CntType) {
    // Only a press in the top band arms the menu; MouseUp checks DownOn.
    case ControlType::ValueBox:
        if (y < kMenuBand) {
            DownOn = true;
            return true;
        }
        return false;
    case ControlType::Knob:
        // bValue is the base that a linear drag offsets from.
        DragOn = true;
        bValue = xValue;
        return true;
    case ControlType::Slider:
    case ControlType::InertDrag:
        DragOn = true;
        bValue = xValue;
        return false;
    case ControlType::Toggle:
    case ControlType::Toggle2:
        chValue = toggled(xValue);
        Send_Change();
        return false;
    case ControlType::LedCheck:
        if (x <= 24) {
            chValue = toggled(xValue);
            Send_Change();
        }
        return false;
    case ControlType::Switch: {
        // Hit zone is a 20-pixel band centred on the width; Width 60 gives c 20, so x 21-39
        // toggles.
        const qint64 c = (Width - 20) / 2;
        if (c < x && x < c + 20) {
            chValue = toggled(xValue);
            Send_Change();
        }
        return false;
    }
    case ControlType::ThreeState:
        // The lower half picks the first value, the upper half the second.
        if (static_cast<double>(y) > static_cast<double>(Height) / 2.0)
            chValue = firstOfTwo(xValue);
        else
            chValue = secondOfTwo(xValue);
        Send_Change();
        return false;
    case ControlType::TwoCentreLeds: {
        const double c = static_cast<double>(Width) / 2.0;
        const auto fx = static_cast<double>(x);
        // Two 24-pixel zones either side of the centre; Width 100 gives x 27-49 for the first and
        // 51-73 for the second, and x 50 does nothing.
        if (c - 24 < fx && fx < c) {
            chValue = firstOfTwo(xValue);
            Send_Change();
        } else if (c < fx && fx < c + 24) {
            chValue = secondOfTwo(xValue);
            Send_Change();
        }
        return false;
    }
    case ControlType::TwoFixedLeds:
        // Both LEDs sit in the top 15 pixels at fixed places: x 20-40 and x 64-84.
        if (y < 15 && 19 < x && x < 41) {
            if (xValue == 0 || xValue == 2)
                chValue = 1;
            else if (xValue == 1)
                chValue = 0;
            Send_Change();
        } else if (y < 15 && 63 < x && x < 85) {
            if (xValue == 0 || xValue == 1)
                chValue = 2;
            else if (xValue == 2)
                chValue = 0;
            Send_Change();
        }
        return false;
    case ControlType::StripArpMode:
    case ControlType::StripLfoShape:
        SwitchStripLedGesture(y, 5);
        return false;
    case ControlType::Strip3:
        SwitchStripLedGesture(y, 3);
        return false;
    case ControlType::StripGlideMode:
        SwitchStripLedGesture(y, 4);
        return false;
    case ControlType::StripClockDivide:
        SwitchStripLedGesture_14(x, y);
        return false;
    case ControlType::StripOscShape:
        SwitchStripLedoShape(y);
        return false;
    case ControlType::StripSeqType:
        // The lower half, the midline included, picks 1.
        chValue = static_cast<double>(y) >= static_cast<double>(Height) / 2.0 ? 1 : 0;
        Send_Change();
        return false;
    default:
        return false;
    }
}

void QlbVirCont::MouseDrag(qint64 x, qint64 y)
{
    // Only presses that set DragOn (knob, slider, inert drag) get past here.
    if (!DragOn)
        return;
    if (CntType == ControlType::Slider) {
        chValue = GetValueV(y);
        Send_Change();
        return;
    }
    if (CntType != ControlType::Knob)
        return;

    // Pixels per step of a linear drag: small ranges move slower.
    const qint64 d = Max < 15 ? 15 : 1;
    switch (Prefer_Module::Pref_Control()[1]) {
    case kVertical:
        // Moving up raises the value; bValue 64, press at y 100, pointer at y 80 and d 1 give 84.
        // The integer division truncates toward zero.
        chValue = bValue - (y - Y_onMouseDown) / d;
        Send_Change();
        break;
    case kVerticalHorizontal:
        // Moving right adds to the vertical result.
        chValue = bValue - (y - Y_onMouseDown) / d + (x - X_onMouseDown) / d;
        Send_Change();
        break;
    case kCircular: {
        // The angle offset from Min is clamped into Min..Max, with the knob centre at (Width/2,
        // Width/2).
        const qint64 v = std::max(std::min(KnobImg_Turn(x, y, Width / 2) + Min, Max), Min);
        const double middle = static_cast<double>(Max + Min) / 2.0;
        if (v == chValue)
            return;
        // The knob does not jump across the gap between its two ends.
        if (chValue == Max && static_cast<double>(v) < middle)
            return;
        if (chValue == Min && static_cast<double>(v) > middle)
            return;
        chValue = v;
        Send_Change();
        break;
    }
    default:
        break;
    }
}

void QlbVirCont::MouseUp(qint64 /*x*/, qint64 y)
{
    // The menu opens only when both press and release fall inside the top band of a value box.
    if (CntType == ControlType::ValueBox && DownOn && y < kMenuBand) {
        CallType = ModuleNew::CallValueMenu;
        // The undo step is recorded before the request goes out.
        newUpdateModule::UNDO_PARAM().Add_Param(xIndex);
        // The program pops the value menu and takes the chosen value in place of Max.
        ModuleNew::SendParamChange(ModuleNew::CallValueMenu, xIndex, Param, NRPN, Max, true);
    }
    // Every release ends any drag or armed press, whatever the control type.
    DragOn = false;
    DownOn = false;
}

bool QlbVirCont::MouseWheel(qint64 delta)
{
    if (delta == 0)
        return false;
    const qint64 step = Prefer_Module::Pref_Control()[0];
    // The step comes from the wheel preference, Pref_Control()[0]; Send_Change clamps the result.
    chValue = delta < 0 ? xValue - step : xValue + step;
    Send_Change();
    return false;
}

void QlbVirCont::SwitchStripLedGesture(qint64 y, qint64 rows)
{
    if (rows < 1)
        return;
    const float step = static_cast<float>(static_cast<double>(Height) / static_cast<double>(rows));
    // A height below 1 gives no positive row height, so nothing is sent.
    if (!(step > 0.0f))
        return;
    // Rows are counted from the top; Height 50 with 5 rows gives step 10, so y 37 picks 3 before
    // clamping.
    chValue = static_cast<qint64>(static_cast<float>(y) / step);
    chValue = std::max(std::min(chValue, Max), Min);
    Send_Change();
}

void QlbVirCont::SwitchStripLedGesture_14(qint64 x, qint64 y)
{
    // Seven rows in two columns: the left gives 0-6, the right 7-13. Height 70 with x in the right
    // half and y 25 gives 2 + 7 = 9.
    const float step = static_cast<float>(static_cast<double>(Height) / 7.0);
    if (!(step > 0.0f))
        return;
    qint64 v = static_cast<qint64>(static_cast<float>(y) / step);
    if (static_cast<double>(x) > static_cast<double>(Width) / 2.0)
        v += 7;
    chValue = std::max(std::min(v, Max), Min);
    Send_Change();
}

void QlbVirCont::SwitchStripLedoShape(qint64 y)
{
    const float step = static_cast<float>(static_cast<double>(Height) / 4.0);
    if (!(step > 0.0f))
        return;
    // The four rows give 1-4 from the top; Height 40 and y 15 give 2.
    qint64 v = static_cast<qint64>(static_cast<float>(y) / step) + 1;
    // A click on the lit row turns the shape off.
    if (v == xValue)
        v = 0;
    chValue = std::max(std::min(v, Max), Min);
    Send_Change();
}
