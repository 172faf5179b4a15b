#pragma once

#include "core/midi/MidiBackend.h"

#include <memory>

// The computer's MIDI service: the ALSA sequencer (through RtMidi) when it opens, otherwise
// JACK (one client of our own); neither, and the program runs without MIDI.
namespace MidiService {

enum class Choice {
    AlsaThenJack, // the normal order
    JackOnly,     // for tests that run their own JACK server
};
// Which services open() tries (the session's choice); read at each open().
void setChoice(Choice choice);
Choice choice();

// Opens the client under the given name on the first service that answers; null when none does.
std::unique_ptr<MidiBackend> open(const QString &clientName, MidiBackend::ReceiveHandler onReceive);

} // namespace MidiService
