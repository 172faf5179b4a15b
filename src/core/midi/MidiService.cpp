#include "core/midi/MidiService.h"

#include "core/app/Session.h"
#include "core/midi/ClientCloser.h"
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

std::unique_ptr<MidiBackend> open(const QString &clientName, MidiBackend::ReceiveHandler onReceive)
{
    if (choice() == Choice::AlsaThenJack) {
        auto alsa = std::make_unique<RtMidiBackend>();
        if (alsa->open(clientName, onReceive))
            return alsa;
    }
    // JACK's client library has one lock for the process: while a close of ours still waits in
    // it, an open would wait for ever.
    if (ClientCloser::stillClosing())
        return nullptr;
    auto jack = std::make_unique<JackMidiBackend>();
    if (jack->open(clientName, std::move(onReceive)))
        return jack;
    return nullptr;
}

} // namespace MidiService
