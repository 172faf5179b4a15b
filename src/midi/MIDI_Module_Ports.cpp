#include "midi/MIDI_Module_Ports.h"

namespace MIDI_Module {

PortState ports;

} // namespace MIDI_Module
