/*
 * Holds the installed MidiOutput in a file-scope pointer, which that output's destructor clears.
 */
#include "midi/MidiOutput.h"

namespace {
MidiOutput *g_output = nullptr;
}

MidiOutput::~MidiOutput()
{
    if (g_output == this)
        g_output = nullptr;
}

namespace MIDI_Module {

void setOutput(MidiOutput *output)
{
    g_output = output;
}

MidiOutput *output()
{
    return g_output;
}

} // namespace MIDI_Module
