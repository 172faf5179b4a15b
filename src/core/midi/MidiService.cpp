/*
 * Stores the session's choice of MIDI service and opens a client on it: with AlsaThenJack an
 * RtMidi (ALSA) backend is tried first, and JACK is tried when that fails or the choice is
 * JackOnly; the caller owns the backend returned.
 */
#include "core/midi/MidiService.h"

#include "core/app/Session.h"
#include "core/midi/JackMidiBackend.h"
#include "core/midi/RtMidiBackend.h"

namespace MidiService {

void setChoice(Choice choice)
{
    session().midiService = choice;
}

Choice choice()
{
    return session().midiService;
}

std::unique_ptr<MidiBackend> open(const QString &clientName, MidiBackend::ReceiveHandler onReceive,
                                  std::shared_ptr<ClientCloser::Line> closeListener, Complaints complaints)
{
    if (choice() == Choice::AlsaThenJack) {
        auto alsa = std::make_unique<RtMidiBackend>();
        // The listener is passed without a move because the JACK attempt below still needs it when
        // ALSA does not open.
        alsa->setCloseListener(closeListener);
        if (alsa->open(clientName, onReceive))
            return alsa;
    }
    // JACK opens no client while a close of ours still waits in its library's lock
    // (JackMidiBackend::open).
    auto jack = std::make_unique<JackMidiBackend>();
    jack->setCloseListener(std::move(closeListener));
    const bool opened = complaints == Complaints::Kept ? jack->openQuietly(clientName, std::move(onReceive))
                                                       : jack->open(clientName, std::move(onReceive));
    if (opened)
        return jack;
    return nullptr;
}

} // namespace MidiService
