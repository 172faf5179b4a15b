/*
 * Edits layer A's poly-sequence note and velocity entries directly in Ver_2_Module::ParV, finding
 * each one at a base index plus 128 per track plus the step. The plain changes replace the value
 * below 128 and keep the multiples of 128 above it. The flag changes keep old % 128 and either add
 * 128 or drop it. With send, each change also writes the new value through
 * ModuleNew::SendParamChange.
 */
#include "core/app/Seqen_Module_Steps.h"

#include "core/model/ModuleNew.h"
#include "core/model/QlbVirCont.h"
#include "core/model/Ver_2_Module.h"

namespace Seqen_Module {

namespace {

QlbVirCont *entry(qint64 first, qint64 track, qint64 step)
{
    if (track < 0 || track > 5 || step < 0 || step > 63)
        return nullptr;
    // Track 1, step 3 of the notes gives 256 + 128 + 3 = 387.
    return Ver_2_Module::ParV[size_t(first + 128 * track + step)].get();
}

void change(qint64 first, qint64 track, qint64 step, bool send, qint64 (*newValue)(qint64 old))
{
    QlbVirCont *r = entry(first, track, step);
    if (!r)
        return;
    r->xValue = newValue(r->xValue);
    if (send)
        ModuleNew::SendParamChange(1, first + 128 * track + step, 0, r->NRPN, r->xValue, true);
}

constexpr qint64 FirstNote = 256;
constexpr qint64 FirstVelocity = 320;

} // namespace

void Change_Note_Number(qint64 track, qint64 step, qint64 note, bool send)
{
    QlbVirCont *r = entry(FirstNote, track, step);
    if (!r)
        return;
    // With an old value of 130 and note 60, the result is 60 + 128 * 1 = 188, so the flag
    // survives.
    r->xValue = note + 128 * (r->xValue / 128);
    if (send)
        ModuleNew::SendParamChange(1, FirstNote + 128 * track + step, 0, r->NRPN, r->xValue, true);
}

void Change_Note_Velocity(qint64 track, qint64 step, qint64 velocity, bool send)
{
    QlbVirCont *r = entry(FirstVelocity, track, step);
    if (!r)
        return;
    r->xValue = velocity + 128 * (r->xValue / 128);
    if (send)
        ModuleNew::SendParamChange(1, FirstVelocity + 128 * track + step, 0, r->NRPN, r->xValue, true);
}

void Change_Note_Number_Flag(qint64 track, qint64 step, bool flag, bool send)
{
    change(FirstNote, track, step, send, flag ? +[](qint64 old) { return old % 128 + 128; } : +[](qint64 old) { return old % 128; });
}

void Change_Note_Velocity_Flag(qint64 track, qint64 step, bool flag, bool send)
{
    change(FirstVelocity, track, step, send, flag ? +[](qint64 old) { return old % 128 + 128; } : +[](qint64 old) { return old % 128; });
}

} // namespace Seqen_Module
