#pragma once

// The MIDI options of the MIDI setup window. The first three are saved in the MIDI settings file.
namespace MIDI_Module {

// "Enable MIDI Clock Thru to Midi Out": while true, system messages from the controller keyboard
// (all but F0 and F7) are passed on to the output.
extern bool ClockOn;
// "Enable editor's controls real time update."
extern bool RealTmCnt;
// "Use Sysex parameter messages"
extern bool VsysexOn;
// "Activate CC Mapping" (not saved).
extern bool CCMapActive;

} // namespace MIDI_Module
