#pragma once

// The MIDI options of the MIDI setup window. The first three are saved in the MIDI settings file.
namespace MIDI_Module {

struct Options
{
    // "Enable MIDI Clock Thru to Midi Out": while true, system messages from the controller
    // keyboard (all but F0 and F7) are passed on to the output.
    bool ClockOn = false;
    // "Enable editor's controls real time update."
    bool RealTmCnt = false;
    // "Use Sysex parameter messages"
    bool VsysexOn = false;
    // "Activate CC Mapping" (not saved).
    bool CCMapActive = false;
};

} // namespace MIDI_Module
