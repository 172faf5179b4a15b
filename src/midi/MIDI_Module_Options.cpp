#include "midi/MIDI_Module_Options.h"

namespace MIDI_Module {

Options options;

} // namespace MIDI_Module
