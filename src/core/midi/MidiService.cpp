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

std::unique_ptr<MidiBackend> open(const QString &clientName, MidiBackend::ReceiveHandler onReceive)
{
    if (choice() == Choice::AlsaThenJack) {
        auto alsa = std::make_unique<RtMidiBackend>();
        if (alsa->open(clientName, onReceive))
            return alsa;
    }
    auto jack = std::make_unique<JackMidiBackend>();
    if (jack->open(clientName, std::move(onReceive)))
        return jack;
    return nullptr;
}

} // namespace MidiService
