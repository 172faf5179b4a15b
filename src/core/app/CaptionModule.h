#pragma once

#include <QString>
#include <QtGlobal>

// Names of MIDI notes: sharps only, octaves counted from 0 (note 60 is C5).
namespace CaptionModule {

// Note name and octave, such as "D#3"; empty for a negative note that is not a multiple of 12.
QString KeyListCol(qint64 note);
// Note name only, such as "D#"; empty where KeyListCol is.
QString KeyListColNote(qint64 note);
// Octave only, such as "3".
QString KeyListColNum(qint64 note);

} // namespace CaptionModule
