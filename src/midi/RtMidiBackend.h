#pragma once

#include "midi/MidiBackend.h"

#include <atomic>
#include <memory>

class RtMidiIn;
class RtMidiOut;

// The MIDI service over RtMidi: the ALSA sequencer when it opens, otherwise JACK.
// RtMidi makes one service client per port, so the client name appears once per port
// (JACK numbers the further ones "-01", "-02").
class RtMidiBackend : public MidiBackend
{
public:
    enum class ServiceChoice {
        AlsaThenJack, // the normal order
        JackOnly,     // for tests that run their own JACK server
    };
    // Which services open() tries; read at each open().
    static void setServiceChoice(ServiceChoice choice);
    static ServiceChoice serviceChoice();

    RtMidiBackend();
    ~RtMidiBackend() override;

    bool open(const QString &clientName, ReceiveHandler onReceive) override;
    bool isOpen() const override;
    // "ALSA", "JACK", or empty while no service is open.
    QString serviceName() const;

    QList<Endpoint> sources() override;
    QList<Endpoint> destinations() override;

    bool connectInput(InputPort port, const QString &endpointId) override;
    void disconnectInput(InputPort port) override;
    bool connectOutput(const QString &endpointId) override;
    void disconnectOutput() override;
    bool isOutputConnected() const override;

    bool send(const QByteArray &bytes) override;
    void close() override;

private:
    struct InputContext
    {
        RtMidiBackend *backend = nullptr;
        InputPort port = SynthInput;
    };

    bool openService(int api);
    bool isAlsa() const;
    int indexOf(bool source, const QString &endpointId);
    static void onMessage(double, std::vector<unsigned char> *message, void *userData);
    static void onError(int type, const std::string &text, void *userData);

    std::unique_ptr<RtMidiIn> m_inputs[2];
    std::unique_ptr<RtMidiOut> m_output;
    InputContext m_contexts[2];
    ReceiveHandler m_onReceive;
    QString m_clientName;
    int m_api = 0;
    bool m_open = false;
    // Errors the service reported since the counters were last read.
    std::atomic<int> m_errors{0};
    std::atomic<int> m_failures{0};
};
