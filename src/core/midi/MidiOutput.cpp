#include "core/midi/MidiOutput.h"

#include "core/midi/WireClock.h"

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
    // Another output has its own wire: nothing is on it yet.
    if (output != g_output)
        wireClock().reset();
    g_output = output;
}

MidiOutput *output()
{
    return g_output;
}

bool hasOutputPort()
{
    return g_output != nullptr && g_output->isConnected();
}

void setSysexSpacing(int ms)
{
    if (g_output)
        g_output->setSysexSpacing(ms);
}

} // namespace MIDI_Module
