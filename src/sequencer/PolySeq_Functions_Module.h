#pragma once

#include "sequencer/SeqPolyClass.h"

#include <QString>
#include <QtGlobal>

// The step patterns the poly sequencer's functions window lays over its step range.
namespace PolySeq_Functions_Module {

// The pattern of a named riff ("Basic", "Major", ... "Roll Down", "Transpose Up",
// "Transpose Down"); the single entry 0 for any other name.
StepPattern MakeChord(const QString &name);

// count + 2 entries: 0, then count + 1 offsets drawn uniformly from -(range / 2) to
// +(range / 2), a fresh random sequence on every call. No drawn entry for a count below 0.
StepPattern RandomizeSteps(qint64 count, qint64 range);

} // namespace PolySeq_Functions_Module
