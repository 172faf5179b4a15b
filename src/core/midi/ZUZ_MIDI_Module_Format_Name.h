#pragma once

#include <QByteArray>

namespace ZUZ_MIDI_Module {

// A program name as exactly 16 bytes: shorter names are padded with blanks, longer ones keep
// their last 16 bytes.
QByteArray Format_Name(const QByteArray &name);

} // namespace ZUZ_MIDI_Module
