#include "SavedHooks.h"

SavedHooks::SavedHooks()
    : m_receive(MIDI_Module::receiveHooks()), m_routes(ZUZ_MIDI_Module::routes())
{
}

void SavedHooks::restore() const
{
    MIDI_Module::receiveHooks() = m_receive;
    ZUZ_MIDI_Module::routes() = m_routes;
}
