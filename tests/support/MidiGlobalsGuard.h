#pragma once

#include "app/core/Declarations.h"
#include "midi/MIDI_Module_Options.h"
#include "midi/MIDI_Module_Ports.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/PortSearch.h"

// Puts the port globals and options back to their start values, and shuts the port layer
// down, around each test.
struct MidiGlobalsGuard
{
    MidiGlobalsGuard() { reset(); }
    ~MidiGlobalsGuard()
    {
        if (MIDI_OSX_Module::client) {
            MIDI_OSX_Module::KillMIDI_OSX();
        }
        MIDI_OSX_Module::setBackendFactory(nullptr);
        MIDI_OSX_Module::setOutLamp(nullptr);
        PortSearch::uninstall();
        PortSearch::setTimerFactory(nullptr);
        reset();
    }
    static void reset()
    {
        using namespace MIDI_Module;
        MIDIPORT_OUT_COUNT = MIDIPORT_IN_COUNT = 0;
        MIDIPORT_OUT_NAME = QStringList(MaxListedPorts + 1);
        MIDIPORT_IN_NAME = QStringList(MaxListedPorts + 1);
        MIDI_OUT_NUMBER = MIDI_IN_NUMBER = MIDI_KBD_NUMBER = 0;
        MIDI_OUT_STRING.clear();
        MIDI_IN_STRING.clear();
        MIDI_KBD_STRING.clear();
        ClockOn = RealTmCnt = VsysexOn = false;
        Declarations::XP_ON = false;
        MIDI_OSX_Module::currentDest.clear();
        MIDI_OSX_Module::currentSource.clear();
        MIDI_OSX_Module::currentSourceKBD.clear();
    }
};
