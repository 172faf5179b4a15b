#pragma once

#include "core/app/Preferences_Module.h"
#include "core/midi/MIDI_OSX_Module.h"

// The port layer's part of a quit, as two of the program's save steps do it (src/app/QuitApp.cpp):
// the MIDI settings file is written, then the client closes (MIDI_OSX_Module::CloseMIDI_OSX).
namespace MidiShutDown {

// The client closes in any case; false when the MIDI settings file could not be written.
inline bool saveAndClose()
{
    const bool saved = Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write);
    MIDI_OSX_Module::CloseMIDI_OSX();
    return saved;
}

} // namespace MidiShutDown
