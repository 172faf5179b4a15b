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

// What open() says of a service that does not answer: JACK's library writes its complaints on
// standard error (Written), or they are kept back (Kept: a look for a service that may start
// later, where none is the normal answer). The ALSA sequencer's are never written.
enum class Complaints { Written, Kept };

// Opens the client under the given name on the first service that answers; null when none does.
// The client's closes that go on alone tell closeListener that they ended
// (MidiBackend::setCloseListener). While such a close still waits, no JACK client opens (the open
// would wait for the same lock for ever): JACK does not answer then.
std::unique_ptr<MidiBackend> open(const QString &clientName, MidiBackend::ReceiveHandler onReceive,
                                  std::shared_ptr<ClientCloser::Line> closeListener = {},
                                  Complaints complaints = Complaints::Written);

} // namespace MidiService
