/*
 * Copies the router's hook table when made; restore() assigns that copy back.
 */
#include "SavedHooks.h"

SavedHooks::SavedHooks()
    : m_routes(ZUZ_MIDI_Module::routes())
{
}

void SavedHooks::restore() const
{
    ZUZ_MIDI_Module::routes() = m_routes;
}
