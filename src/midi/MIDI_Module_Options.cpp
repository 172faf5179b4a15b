#include "midi/MIDI_Module_Options.h"

namespace MIDI_Module {

bool ClockOn = false;
bool RealTmCnt = false;
bool VsysexOn = false;
bool CCMapActive = false;

} // namespace MIDI_Module
