#include "core/app/CaptionModule.h"

namespace CaptionModule {

namespace {

const char *const kNoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Octave by division truncated toward zero, as the note texts have always counted it.
qint64 octaveOf(qint64 note) { return note / 12; }

QString noteName(qint64 note)
{
    const qint64 r = note - 12 * octaveOf(note);
    if (r < 0 || r > 11)
        return QString();
    return QString::fromLatin1(kNoteNames[r]);
}

} // namespace

QString KeyListCol(qint64 note)
{
    const QString name = noteName(note);
    if (name.isEmpty())
        return QString();
    return name + QString::number(octaveOf(note));
}

QString KeyListColNote(qint64 note) { return noteName(note); }

QString KeyListColNum(qint64 note) { return QString::number(octaveOf(note)); }

} // namespace CaptionModule
