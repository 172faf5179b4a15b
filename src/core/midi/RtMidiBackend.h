#pragma once

#include "core/midi/MidiBackend.h"

#include <atomic>
#include <memory>
#include <mutex>

class RtMidiIn;
class RtMidiOut;

// The MIDI service over RtMidi on the ALSA sequencer (JACK has a backend of its own,
// JackMidiBackend). RtMidi makes one sequencer client per port, all of the one name. It tells
// nothing of ports that come or go: its ports are looked at instead (MidiBackend's PortPoll).
class RtMidiBackend : public MidiBackend
{
public:
    RtMidiBackend();
    ~RtMidiBackend() override;

    // False when the ALSA sequencer does not open (or RtMidi was built without it).
    bool open(const QString &clientName, ReceiveHandler onReceive) override;
    bool isOpen() const override;

    QList<Endpoint> sources() override;
    QList<Endpoint> destinations() override;

    bool connectInput(InputPort port, const QString &endpointId) override;
    void disconnectInput(InputPort port) override;
    bool connectOutput(const QString &endpointId) override;
    void disconnectOutput() override;
    bool isOutputConnected() const override;

    bool send(const QByteArray &bytes) override;
    void close() override;

protected:
    // RtMidi's threads hand on nothing more: one handing a message on now has done so on return.
    void leaveOwnThread() override;

    // Makes the sequencer's clients with their ports' objects; false when the ALSA sequencer does
    // not open.
    virtual bool openSequencer();
    // Hands a message RtMidi received on an input port to the receive handler (RtMidi's thread).
    void handOn(InputPort port, const unsigned char *bytes, size_t size);

private:
    struct InputContext
    {
        RtMidiBackend *backend = nullptr;
        InputPort port = SynthInput;
    };

    int indexOf(bool source, const QString &endpointId);
    static void onMessage(double, std::vector<unsigned char> *message, void *userData);
    static void onError(int type, const std::string &text, void *userData);

    std::unique_ptr<RtMidiIn> m_inputs[2];
    std::unique_ptr<RtMidiOut> m_output;
    InputContext m_contexts[2];
    // Held by RtMidi's thread while it hands a message on, and to change the handler.
    std::mutex m_handing;
    ReceiveHandler m_onReceive;
    QString m_clientName;
    bool m_open = false;
    // Errors the service reported since the counters were last read.
    std::atomic<int> m_errors{0};
    std::atomic<int> m_failures{0};
};
