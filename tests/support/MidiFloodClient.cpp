/*
 * Feeds test-supplied MIDI events into JACK through a ring buffer shared by two threads: send()
 * writes each event as a four-byte length followed by its bytes, and process(), the callback JACK
 * runs each cycle, moves them into the output port, at most EventsPerCycle per cycle. Nothing
 * leaves before start() succeeds, and the destructor runs stop() before freeing the ring, so the
 * callback has stopped first.
 */
#include "MidiFloodClient.h"

#include <jack/midiport.h>

#include <QThread>

#include <chrono>

namespace {
constexpr size_t RingSize = 1 << 22;
}

MidiFloodClient::MidiFloodClient(const QString &name)
    : m_name(name)
    , m_ring(jack_ringbuffer_create(RingSize))
{
}

MidiFloodClient::~MidiFloodClient()
{
    stop();
    jack_ringbuffer_free(m_ring);
}

bool MidiFloodClient::start(QString *error)
{
    jack_status_t status;
    m_client = jack_client_open(m_name.toUtf8().constData(), JackNoStartServer, &status);
    if (!m_client) {
        if (error)
            *error = QStringLiteral("no JACK server (status %1)").arg(int(status));
        return false;
    }
    m_out = jack_port_register(m_client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback(m_client, &MidiFloodClient::process, this);
    // Closes the half-opened client on failure, so a later start() begins from nothing.
    if (!m_out || jack_activate(m_client) != 0) {
        if (error)
            *error = QStringLiteral("the flood client's port did not open");
        stop();
        return false;
    }
    return true;
}

void MidiFloodClient::stop()
{
    if (!m_client)
        return;
    jack_deactivate(m_client);
    jack_client_close(m_client);
    m_client = nullptr;
    m_out = nullptr;
}

QString MidiFloodClient::portName() const
{
    return m_out ? QString::fromUtf8(jack_port_name(m_out)) : QString();
}

bool MidiFloodClient::connectTo(const QString &destination)
{
    if (!m_client)
        return false;
    const int result = jack_connect(m_client, jack_port_name(m_out), destination.toUtf8().constData());
    // EEXIST means the ports are already connected, which counts as success.
    return result == 0 || result == EEXIST;
}

bool MidiFloodClient::send(const QList<QByteArray> &events)
{
    size_t needed = 0;
    for (const QByteArray &event : events)
        needed += sizeof(quint32) + size_t(event.size());
    // Room for the whole batch is checked first, so a batch is queued whole or not at all; for
    // example, a three-byte event takes seven bytes of the ring.
    if (jack_ringbuffer_write_space(m_ring) < needed)
        return false;
    for (const QByteArray &event : events) {
        const quint32 size = quint32(event.size());
        jack_ringbuffer_write(m_ring, reinterpret_cast<const char *>(&size), sizeof(size));
        jack_ringbuffer_write(m_ring, event.constData(), size);
    }
    return true;
}

bool MidiFloodClient::waitUntilSent(std::chrono::milliseconds timeout) const
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (jack_ringbuffer_read_space(m_ring) > 0) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QThread::msleep(2);
    }
    return true;
}

int MidiFloodClient::process(jack_nframes_t frames, void *arg)
{
    auto *self = static_cast<MidiFloodClient *>(arg);
    void *out = jack_port_get_buffer(self->m_out, frames);
    jack_midi_clear_buffer(out);
    quint32 size = 0;
    for (int n = 0; n < EventsPerCycle; ++n) {
        // Peeks at the length without taking it, and stops unless the whole event is already
        // queued; the length is consumed only after the event has room in the port buffer, so an
        // event that does not fit waits for a later cycle instead of being lost.
        if (jack_ringbuffer_peek(self->m_ring, reinterpret_cast<char *>(&size), sizeof(size)) != sizeof(size)
            || jack_ringbuffer_read_space(self->m_ring) < sizeof(size) + size)
            break;
        if (jack_midi_max_event_size(out) < size)
            break;
        // Frame offset 0 puts every event at the start of the cycle.
        jack_midi_data_t *data = jack_midi_event_reserve(out, 0, size);
        if (!data)
            break;
        jack_ringbuffer_read_advance(self->m_ring, sizeof(size));
        jack_ringbuffer_read(self->m_ring, reinterpret_cast<char *>(data), size);
        ++self->m_sent;
    }
    return 0;
}
