/*
 * Fits a name to exactly 16 bytes: "AB" gains 14 blanks, and a 20-byte name loses its first 4.
 */
#include "core/midi/ZUZ_MIDI_Module_Format_Name.h"

namespace ZUZ_MIDI_Module {

QByteArray Format_Name(const QByteArray &name)
{
    constexpr int Length = 16;
    if (name.size() >= Length)
        return name.right(Length);
    return name + QByteArray(Length - name.size(), ' ');
}

} // namespace ZUZ_MIDI_Module
