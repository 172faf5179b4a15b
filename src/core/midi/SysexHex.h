#pragma once

#include <QByteArray>
#include <QString>

namespace ZUZ_MIDI_Module {

// Every byte in upper-case hexadecimal without leading zero, separated by single blanks:
// F0 01 2F 03 F7 reads "F0 1 2F 3 F7".
QString Display_Excl(const QByteArray &message);

} // namespace ZUZ_MIDI_Module
