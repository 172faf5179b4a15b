#pragma once

#include <QByteArray>
#include <QString>

class MidiOutput;
struct MidiConnection;

namespace MIDI_Module {
void setOutput(MidiOutput *output);
void forgetOutput(MidiConnection &connection);
} // namespace MIDI_Module

// Where every outgoing MIDI byte goes: one open output port (or a recorder in tests).
// The senders of MIDI_Module cut and pace messages; an output only delivers what it is given.
class MidiOutput
{
public:
    MidiOutput() = default;
    MidiOutput(const MidiOutput &) = delete;
    MidiOutput &operator=(const MidiOutput &) = delete;
    // An output that is still installed uninstalls itself, so nothing sends to a dead object.
    virtual ~MidiOutput();

    // Hands the bytes to the device as one packet, to leave at once, unchanged.
    // Returns false when the send failed. Implementations also flash the OUT lamp.
    // The packet may be a view into the sender's message, valid only during the call: an
    // output that keeps it copies the bytes.
    [[nodiscard]] virtual bool send(const QByteArray &packet) = 0;

    // The port's display name: model ":" name, or model ":" name ":" device.
    // Its first two letters choose the SysEx packet size.
    virtual QString displayName() const = 0;

    // Whether a port is connected to take the packets (an output without a port drops them
    // without failing).
    virtual bool isConnected() const { return true; }

    // Hands one whole message to the device to leave once delayMs have passed, with no wake-up
    // of the calling thread (MidiBackend::sendLater). 0 when this output cannot: the caller
    // waits and sends it itself.
    [[nodiscard]] virtual quint64 sendLater(const QByteArray &, int) { return 0; }
    // Withdraws it: true when it has not left and never will.
    virtual bool cancelLater(quint64) { return false; }

    // Spaces SysEx messages by at least ms between the end of one and the start of the next as
    // they really leave (MidiBackend::setSysexSpacing); 0 spaces nothing.
    virtual void setSysexSpacing(int) {}

    // Hands on at once what the port's service has received and not yet handed on
    // (MidiBackend::deliverReceived).
    virtual void deliverReceived() {}

private:
    friend void MIDI_Module::setOutput(MidiOutput *output);
    friend void MIDI_Module::forgetOutput(MidiConnection &connection);

    // The connection this output is installed in, or nullptr.
    MidiConnection *m_installedIn = nullptr;
};

namespace MIDI_Module {

// Installs the output every sender writes to; nullptr means off-line (sends do nothing).
// The output is not owned: whoever installs it keeps it alive (or it uninstalls itself).
// The session's connection holds it.
void setOutput(MidiOutput *output);
MidiOutput *output();
// The connection goes away: its output is no longer installed anywhere.
void forgetOutput(MidiConnection &connection);
// An output is installed and a port is connected to it.
bool hasOutputPort();
// The installed output spaces SysEx messages so (MidiOutput::setSysexSpacing); 0 ends it.
void setSysexSpacing(int ms);
// What has been received and is waiting to be handed on is handed on now
// (MidiOutput::deliverReceived): a wait for an answer that ran out looks first whether it came.
void deliverReceived();

} // namespace MIDI_Module
