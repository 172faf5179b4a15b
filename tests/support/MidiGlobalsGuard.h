#pragma once

#include "core/app/Declarations.h"
#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Options.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/OnLineRetry.h"
#include "core/midi/PortSearch.h"
#include "support/MidiShutDown.h"

// Puts the port globals and options back to their start values, and shuts the port layer
// down, around each test.
struct MidiGlobalsGuard
{
    MidiGlobalsGuard() { reset(); }
    ~MidiGlobalsGuard()
    {
        if (MIDI_OSX_Module::client()) {
            MidiShutDown::saveAndClose();
        }
        MIDI_OSX_Module::setBackendFactory(nullptr);
        MIDI_OSX_Module::OutLamp::install(nullptr);
        PortSearch::uninstall();
        OnLineRetry::uninstall();
        reset();
    }
    static void reset()
    {
        session().ports = {};
        session().midiOptions = {};
        MIDI_OSX_Module::connections() = {};
        Declarations::XP_ON() = false;
    }
};
