#pragma once

#include "core/midi/ZUZ_MIDI_Module_Router.h"

// The hook tables through which the core reaches the windows, as they were when made; restore()
// puts them back (the window targets, the bank lists' targets, the playing hooks, the parameter
// displays and what follows the switches are the session's, fresh for each test). A test that
// runs the real start-up, or installs a target in place of a window, otherwise leaves it
// installed for the tests after it, whose menu items then are no longer greyed and whose
// commands reach another test's window.
class SavedHooks
{
public:
    SavedHooks();
    void restore() const;

private:
    ZUZ_MIDI_Module::SysexRoutes m_routes;
};
