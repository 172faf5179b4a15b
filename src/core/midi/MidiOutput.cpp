/*
 * Each output keeps a back-pointer to the connection holding it. setOutput(), forgetOutput() and
 * the destructor clear each other's links, so no connection keeps pointing at a destroyed output.
 * The forwarding calls do nothing while off-line.
 */
#include "core/midi/MidiOutput.h"

#include "core/app/Session.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/WireClock.h"

MidiOutput::~MidiOutput()
{
    // Cleared only while that connection still holds this output: another output may have been
    // installed there since.
    if (m_installedIn && m_installedIn->output == this)
        m_installedIn->output = nullptr;
}

namespace MIDI_Module {

void setOutput(MidiOutput *output)
{
    MidiConnection &connection = session().midiConnection;
    // Another output has its own wire: nothing is on it yet.
    if (output != connection.output)
        connection.wireClock.reset();
    if (connection.output)
        connection.output->m_installedIn = nullptr;
    if (output) {
        // Installed in one connection at a time.
        if (output->m_installedIn && output->m_installedIn != &connection)
            output->m_installedIn->output = nullptr;
        // Installing the same output again keeps its link and its wire clock.
        output->m_installedIn = &connection;
    }
    connection.output = output;
}

void forgetOutput(MidiConnection &connection)
{
    if (connection.output)
        connection.output->m_installedIn = nullptr;
    connection.output = nullptr;
}

MidiOutput *output()
{
    return session().midiConnection.output;
}

bool hasOutputPort()
{
    MidiOutput *out = output();
    // An installed output with no connected port counts as none.
    return out != nullptr && out->isConnected();
}

void setSysexSpacing(int ms)
{
    if (MidiOutput *out = output())
        out->setSysexSpacing(ms);
}

void deliverReceived()
{
    if (MidiOutput *out = output())
        out->deliverReceived();
}

} // namespace MIDI_Module
