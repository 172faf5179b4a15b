#include "core/midi/MidiConnection.h"

#include "core/midi/ClientCloser.h"
#include "core/midi/HeldCloseNotice.h"
#include "core/midi/MidiBackend.h"
#include "core/midi/MidiInPort.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/OnLineRetry.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/PortSearch.h"
#include "core/midi/ReceivedParameters.h"
#include "core/midi/SingleShotTimer.h"

#include <QTimer>

MidiConnection::MidiConnection() = default;

MidiConnection::~MidiConnection()
{
    portSearch.reset();
    // The client stops handing bytes on before the port objects it hands them to go away; its
    // close may go on alone (ClientCloser).
    static_cast<void>(ClientCloser::close(std::move(client)));
    // An output that outlives the connection no longer points back into it.
    MIDI_Module::forgetOutput(*this);
}
