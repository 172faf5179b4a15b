#pragma once

#include "core/model/Layer.h"

#include <QtGlobal>

// The one road of a single parameter edit: sequencer/arpeggiator exclusion, the write into
// the edit buffer (both layers while layer sync is on), the displays, the NRPN.
namespace ModuleNew {

// Panel group of the parameter last written to the layer (the running session's).
qint64 &CurParNo(Layer layer);

// Call type asking for the value from the parameter's value menu.
inline constexpr qint64 CallValueMenu = 99;

// Writes value into parameter `index` of the edit buffer and shows it; while layer sync is on,
// an index of 0-230 / 1024-1254 is written into both layers, layer A first. Turning an
// arpeggiator on (136, 1160) switches that layer's sequencer off first. With send, the
// caller's NRPN goes out once with the value, unless Declarations::GONOT is set. Call type 99
// takes the value from the value menu of `valueTextType`; no choice, no change. The caller
// clamps the value and records the undo step.
void SendParamChange(qint64 callType, qint64 index, qint64 valueTextType, qint64 nrpn, qint64 value, bool send);

// A user's edit of one parameter, in the order every editing control uses: the value clamped
// to the parameter's range, the undo step recorded, then SendParamChange with the
// parameter's own value-text type and NRPN. An index without a parameter changes nothing.
void EditParameter(qint64 index, qint64 value);

// A single value from outside (a received NRPN): the number is looked up in the NRPN map and
// the value clamped to that parameter's range before it is written and shown; nothing is
// sent back. A number no parameter carries is dropped (result false).
bool ReceivedParamChange(qint64 nrpn, qint64 value);

} // namespace ModuleNew
