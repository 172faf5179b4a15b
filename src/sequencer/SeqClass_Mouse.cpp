// The step slider strip: mouse and wheel editing, and the step selection.
#include "sequencer/SeqClass.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_Sequencers.h"
#include "core/app/Prefer_Module.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"

#include <cmath>

namespace {

// The step's highest value in the parameter table (127 on track 1, 126 on the others); layer A's
// entry serves for both layers.
qint64 stepMax(qint64 track, qint64 step)
{
    // The index runs track by track through the parameter table, StepsPerTrack entries per track,
    // starting at FirstStep; Layer_ID is not part of it.
    const qint64 index = ProgramLayout::FirstStep + ProgramLayout::StepsPerTrack * track + step;
    // An index outside the table, or an empty entry, falls back to 126.
    if (index < 0 || index >= qint64(Ver_2_Module::ParV.size()) || !Ver_2_Module::ParV[std::size_t(index)])
        return 126;
    return Ver_2_Module::ParV[std::size_t(index)]->Max;
}

} // namespace

bool SeqClass::Event_MouseDown(qint64 x, qint64 y)
{
    // A press that hits nothing leaves CurCnt at NoElement, so the release that follows does
    // nothing.
    CurCnt = NoElement;
    emit Hide_Combo();
    qint64 step = FindSlider(x, y);
    Drag_ON = false;
    if (step < 0) {
        step = FindLabel(x, y);
        if (step < 0)
            step = FindReset(x, y);
    }
    if (step < 0)
        return false;
    // Only a press on a value bar starts a drag; a press on a caption or a reset box acts on
    // release instead.
    if (CurCnt == ValueSlider)
        Drag_ON = true;
    Cur_Slid = step;
    return true;
}

void SeqClass::Event_MouseDrag(qint64 x, qint64 y)
{
    if (!Drag_ON)
        return;
    if (Declaration_Module::sequencers().GrMode == 1) {
        // Pen: the step under the pointer; off every column the step edited last.
        const qint64 at = FindIndex(x);
        if (at >= 0)
            Cur_Slid = at;
    }
    const qint64 max = stepMax(SeqIndex, Cur_Slid);
    // Worked example with max 127 and Top 17: y 60 gives 127 - (55 x 1.25 - 17) = 75.25, which
    // becomes 75; y 20 gives 125.25, which becomes 125.
    double v = double(max) - (double(y - 5) * 1.25 - double(Slider[0].Top));
    qint64 value = qint64(std::trunc(v));
    // A drag never produces 126 or 127, which the strip draws as RST and OFF; anything below 1,
    // including points under the bar, becomes 0.
    if (value < 1)
        value = 0;
    if (value > 125)
        value = 125;
    // The value is emitted only when it differs from the stored one, so a pointer that holds still
    // sends nothing more.
    if (value != stored(SeqIndex, Cur_Slid))
        emit Value_Changed(Cur_Slid, value);
}

void SeqClass::Event_MouseUp(qint64 x, qint64 y)
{
    // A reset click counts only when the release also lands on a reset box, in whatever column the
    // release falls.
    if (CurCnt == ResetBox) {
        const qint64 step = FindReset(x, y);
        if (step < 0)
            return;
        const qint64 v = stored(Index, step);
        // mValue keeps the last 0-125 value drawn, so the cycle can return to it: on track 1, 60
        // goes to 126, then 127, then back to 60.
        const qint64 last = mValue[std::size_t(step)];
        if (Index == 0) {
            // Track 1 cycles value, "RST", "OFF"; the others value, "RST".
            emit Value_Changed(step, v == 126 ? 127 : v == 127 ? last : 126);
        } else {
            emit Value_Changed(step, v == 126 ? last : 126);
        }
    } else if (CurCnt == ValueCaption) {
        const qint64 step = FindLabel(x, y);
        // When released over no caption, step is -1 and the reported x lies one StepWidth left of
        // the strip's position.
        emit Label_Click(step, pos().x() + step * StepWidth, pos().y() + Label[0].Top);
    }
}

bool SeqClass::Event_MouseWheel(qint64, qint64, qint64, qint64 deltaY)
{
    CurCnt = NoElement;
    emit Hide_Combo();
    // The wheel acts on the position of the last hover, not on the event's own coordinates.
    qint64 step = FindSlider(msX, msY);
    if (step < 0)
        step = FindLabel(msX, msY);
    if (step < 0)
        step = FindReset(msX, msY);
    if (step < 0)
        return false;
    // Only a preference of 1 or -1 moves a value: 1 makes a positive deltaY raise the value, -1
    // makes it lower the value, and any other setting leaves steps unchanged.
    const qint64 preference = Prefer_Module::Pref_Control()[0];
    const qint64 direction = deltaY > 0 ? preference : deltaY < 0 ? -preference : 0;
    const qint64 v = stored(Index, step);
    // The wheel keeps values within 0-125 and never steps into 126 or 127.
    if (direction == 1 && v < 125)
        emit Value_Changed(step, v + 1);
    else if (direction == -1 && v > 0)
        emit Value_Changed(step, v - 1);
    // The turn is never reported as used, so the wheel event passes on to the parent.
    return false;
}

void SeqClass::Event_MouseMove(qint64 x, qint64 y)
{
    msX = x;
    msY = y;
}

void SeqClass::SelectSliders(qint64 from, qint64 to, bool on)
{
    for (LabelObject &s : Slider)
        s.Visible = false;
    // The range is clamped to steps 0-15; for example, from 3 to 5 flags steps 3, 4 and 5, while
    // from greater than to flags none.
    for (qint64 step = std::max<qint64>(from, 0); step <= to && step <= 15; ++step)
        Slider[std::size_t(step)].Visible = on;
    SetAllSliders();
}

bool SeqClass::pressAt(QPoint at, bool) { return Event_MouseDown(at.x(), at.y()); }

void SeqClass::dragTo(QPoint at) { Event_MouseDrag(at.x(), at.y()); }

void SeqClass::hoverAt(QPoint at) { Event_MouseMove(at.x(), at.y()); }

void SeqClass::releaseAt(QPoint at) { Event_MouseUp(at.x(), at.y()); }

bool SeqClass::wheelAt(QPoint at, int deltaX, int deltaY) { return Event_MouseWheel(at.x(), at.y(), deltaX, deltaY); }
