/*
 * Sets the output's SysEx spacing through MIDI_Module and notes whether it is held, so follow and
 * release act only while it is held.
 */
#include "core/midi/SysexSpacing.h"

#include "core/midi/MidiOutput.h"

SysexSpacing::~SysexSpacing()
{
    release();
}

void SysexSpacing::hold(int ms)
{
    m_held = true;
    MIDI_Module::setSysexSpacing(ms);
}

void SysexSpacing::follow(int ms)
{
    if (m_held)
        MIDI_Module::setSysexSpacing(ms);
}

void SysexSpacing::release()
{
    if (!m_held)
        return;
    m_held = false;
    MIDI_Module::setSysexSpacing(0);
}
