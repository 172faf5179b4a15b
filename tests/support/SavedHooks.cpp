#include "SavedHooks.h"

SavedHooks::SavedHooks()
    : m_receive(MIDI_Module::receiveHooks())
{
}

void SavedHooks::restore() const
{
    MIDI_Module::receiveHooks() = m_receive;
}
