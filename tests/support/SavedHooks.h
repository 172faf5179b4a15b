#pragma once

#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/ParameterDisplays.h"

// The hook tables through which the core reaches the windows, as they were when made; restore()
// puts them back (the window targets, the bank lists' targets and the playing hooks are the
// session's, fresh for each test). A test that runs the real start-up, or installs a target
// in place of a window, otherwise leaves it installed for the tests after it, whose menu items
// then are no longer greyed and whose commands reach another test's window. The switch hooks
// are left as they are: a window open for the whole test program chains itself into them (a
// pad panel's link does nothing once its panel is gone).
class SavedHooks
{
public:
    SavedHooks();
    void restore() const;

private:
    ParameterDisplays::Hooks m_displays;
    MIDI_Module::ReceiveHooks m_receive;
    ZUZ_MIDI_Module::SysexRoutes m_routes;
};
