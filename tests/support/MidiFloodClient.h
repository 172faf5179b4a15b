#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>

#include <jack/jack.h>
#include <jack/ringbuffer.h>

// A JACK client with one MIDI output port that sends whatever a test gives it, each piece as
// one JACK event, as fast as the port buffer takes them (at most EventsPerCycle per cycle):
// a misbehaving device or a flood. Its port is "<name>:out".
class MidiFloodClient
{
public:
    static constexpr int EventsPerCycle = 64;

    explicit MidiFloodClient(const QString &name = QStringLiteral("flood"));
    ~MidiFloodClient();
    MidiFloodClient(const MidiFloodClient &) = delete;
    MidiFloodClient &operator=(const MidiFloodClient &) = delete;

    // Opens the client on the JACK server JACK_DEFAULT_SERVER names.
    bool start(QString *error = nullptr);
    void stop();
    // Full JACK name of the output port.
    QString portName() const;
    // Connects the output to a port of another client (full name).
    bool connectTo(const QString &destination);

    // Queues the events in order; false when they do not fit in the queue now.
    bool send(const QList<QByteArray> &events);
    // Waits until every queued event has left; false on time-out.
    bool waitUntilSent(std::chrono::milliseconds timeout) const;
    int sentEvents() const { return m_sent; }

private:
    static int process(jack_nframes_t frames, void *self);

    QString m_name;
    jack_client_t *m_client = nullptr;
    jack_port_t *m_out = nullptr;
    jack_ringbuffer_t *m_ring = nullptr;
    std::atomic<int> m_sent{0};
};
