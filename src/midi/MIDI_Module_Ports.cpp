#include "midi/MIDI_Module_Ports.h"

namespace MIDI_Module {

qint64 MIDIPORT_OUT_COUNT = 0;
qint64 MIDIPORT_IN_COUNT = 0;
QStringList MIDIPORT_OUT_NAME(MaxListedPorts + 1);
QStringList MIDIPORT_IN_NAME(MaxListedPorts + 1);

qint64 MIDI_OUT_NUMBER = 0;
qint64 MIDI_IN_NUMBER = 0;
qint64 MIDI_KBD_NUMBER = 0;
QString MIDI_OUT_STRING;
QString MIDI_IN_STRING;
QString MIDI_KBD_STRING;

} // namespace MIDI_Module
