#include "core/app/Global_Module.h"

#include "core/app/Key_Piano_Module.h"
#include "core/midi/MidiSenders.h"

namespace Global_Module {

int EditorChannel(qint64 value, int current)
{
    if (value < 0 || value > 16)
        return current;
    return value == 0 ? 0 : int(value - 1);
}

void SetMidiChan(qint64 channel)
{
    // The NRPN still goes out on the old channel; the editor follows after it.
    // The numbers come from the parameter tables; one outside 0-16383 is logged by the sender.
    (void)MIDI_Module::Send_NRPN(MidiChannelNrpn, int(channel));
    Key_Piano_Module::MIDI_CH() = EditorChannel(channel, Key_Piano_Module::MIDI_CH());
}

} // namespace Global_Module
