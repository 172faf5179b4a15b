/*
 * Keeps the process-wide service choice and opens a backend by it: the RtMidi backend first under
 * AlsaThenJack, then the JACK backend.
 */
#include "midi/MidiService.h"

#include "midi/JackMidiBackend.h"
#include "midi/RtMidiBackend.h"

namespace MidiService {

namespace {
Choice g_choice = Choice::AlsaThenJack;
}

void setChoice(Choice choice)
{
    g_choice = choice;
}

Choice choice()
{
    return g_choice;
}

std::unique_ptr<MidiBackend> open(const QString &clientName, MidiBackend::ReceiveHandler onReceive)
{
    // onReceive is copied here rather than moved, so it is still whole for the JACK attempt when
    // this open fails.
    if (g_choice == Choice::AlsaThenJack) {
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
