#include "core/midi/MidiConnection.h"

#include "core/midi/MidiBackend.h"
#include "core/midi/MidiInPort.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/PortSearch.h"
#include "core/midi/ReceivedParameters.h"
#include "core/midi/SingleShotTimer.h"

MidiConnection::MidiConnection() = default;

MidiConnection::~MidiConnection()
{
    portSearch.reset();
    // The client's threads stop before the port objects they hand bytes to go away.
    if (client)
        client->close();
    client.reset();
    // An output that outlives the connection no longer points back into it.
    MIDI_Module::forgetOutput(*this);
}
