/*
 * Sends MIDI messages to the installed output in packets, either at once or through a queue
 * drained by a 1 ms timer. send() bypasses the queue only while it is idle and the message is
 * unpaced; everything else goes through enqueue(), and tick() delivers its packets and reports
 * them to watches. sendLater() hands whole messages to the output directly, only while the queue
 * is idle.
 */
#include "core/midi/PacedSendQueue.h"

#include "core/midi/MidiOutput.h"
#include "core/midi/WireClock.h"

#include <algorithm>

PacedSendQueue::PacedSendQueue(QObject *parent)
    : QObject(parent)
{
    // The interval is the pause after each paced packet; a precise timer keeps Qt from stretching
    // it.
    m_timer.setInterval(1);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PacedSendQueue::tick);
}

// A watched message needs a connected port. Without any output an unwatched packet counts as
// delivered and nothing happens.
bool PacedSendQueue::deliver(const char *bytes, qsizetype size, bool needsPort, bool stamp)
{
    MidiOutput *out = MIDI_Module::output();
    if (needsPort && (out == nullptr || !out->isConnected()))
        return false;
    if (out == nullptr)
        return true;
    const bool sent = out->send(QByteArray::fromRawData(bytes, size));
    if (sent && stamp)
        MIDI_Module::wireClock().noteSent(size);
    return sent;
}

PacedSendQueue::Message PacedSendQueue::message(const QByteArray &bytes, int packetSize, bool paced)
{
    Message m;
    m.bytes = bytes;
    // Packet size 0 means whole: a 100-byte message becomes one 100-byte packet. The floor of 1
    // keeps packets() and sent() from dividing by zero.
    m.packetSize = packetSize > 0 ? packetSize : std::max<qsizetype>(1, bytes.size());
    m.paced = paced;
    return m;
}

void PacedSendQueue::enqueue(Message message)
{
    m_queue.push_back(std::move(message));
    // The first message starts the timer and leaves at once; the timer then stays active after the
    // last packet, which makes the pause before drained.
    if (!m_timer.isActive()) {
        m_timer.start();
        tick();
    }
}

bool PacedSendQueue::send(const QByteArray &message, int packetSize, bool paced)
{
    if (message.isEmpty())
        return true;
    if (!isBusy() && !paced) {
        // Back to back: the packets follow each other on the wire as one run of bytes, noted on
        // the wire clock once (also when a packet failed: what left before it is on the wire).
        // The packets are views into this copy, which stays alive whatever the caller's buffer does.
        const QByteArray bytes = message;
        const qsizetype step = packetSize > 0 ? packetSize : bytes.size();
        qsizetype at = 0;
        bool ok = true;
        while (at < bytes.size()) {
            const qsizetype size = std::min(step, bytes.size() - at);
            if (!deliver(bytes.constData() + at, size, false, false)) {
                ok = false;
                break;
            }
            at += size;
        }
        // The bytes that left are noted once: 60 bytes in packets of 12 with the third failing
        // notes 24 and returns false.
        if (at > 0 && MIDI_Module::output() != nullptr)
            MIDI_Module::wireClock().noteSent(at);
        return ok;
    }
    enqueue(this->message(message, packetSize, paced));
    return true;
}

PacedSendQueue::Ticket PacedSendQueue::sendWatched(const QByteArray &message, int packetSize, bool paced,
                                                   Watch watch)
{
    // Tickets start at 1, so 0 never names a watched message.
    const Ticket ticket = ++m_lastTicket;
    if (message.isEmpty()) {
        if (watch.finished)
            watch.finished();
        return ticket;
    }
    Message m = this->message(message, packetSize, paced);
    m.ticket = ticket;
    m.watch = std::move(watch);
    enqueue(std::move(m));
    return ticket;
}

bool PacedSendQueue::cancel(Ticket ticket)
{
    // The message at the front may be half sent; its other packets are dropped and its watch is
    // not called.
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (ticket != 0 && it->ticket == ticket) {
            m_queue.erase(it);
            return true;
        }
    }
    return false;
}

PacedSendQueue::Ticket PacedSendQueue::sendLater(const QByteArray &message, int delayMs)
{
    MidiOutput *out = MIDI_Module::output();
    // While the queue is busy a delayed message could overtake queued ones, so it is refused.
    if (message.isEmpty() || isBusy() || out == nullptr)
        return 0;
    const Ticket ticket = out->sendLater(message, delayMs);
    // The delay goes to the wire clock in nanoseconds; a negative delay counts as 0.
    if (ticket != 0)
        MIDI_Module::wireClock().noteSentLater(message.size(), qint64(std::max(0, delayMs)) * 1'000'000);
    return ticket;
}

bool PacedSendQueue::cancelLater(Ticket ticket)
{
    MidiOutput *out = MIDI_Module::output();
    return ticket != 0 && out != nullptr && out->cancelLater(ticket);
}

bool PacedSendQueue::isBusy() const
{
    return m_timer.isActive() || !m_queue.empty();
}

int PacedSendQueue::pendingPackets() const
{
    qsizetype n = 0;
    for (const Message &m : m_queue)
        n += m.packets() - m.sent();
    return int(n);
}

void PacedSendQueue::tick()
{
    // An active timer with an empty queue means the last pause is over: only then is drained
    // emitted.
    if (m_queue.empty()) {
        if (m_timer.isActive()) {
            m_timer.stop();
            emit drained();
        }
        return;
    }
    // Unpaced messages go back to back within one tick; after one paced packet the loop stops
    // until the next tick.
    while (!m_queue.empty()) {
        Message &m = m_queue.front();
        const bool paced = m.paced;
        const bool watched = m.ticket != 0;
        const qsizetype size = std::min(m.packetSize, m.bytes.size() - m.next);
        const bool ok = deliver(m.bytes.constData() + m.next, size, watched, true);
        m.next += size;
        const bool last = m.next >= m.bytes.size();
        // The watch runs after the message has left the queue when it is done, so that it may
        // queue or cancel freely.
        Watch watch;
        // With 30 bytes in packets of 12, the first packet gives sent 1 of 3 and the last gives 3.
        const int sent = m.sent();
        const int total = m.packets();
        if (watched)
            watch = (!ok || last) ? std::move(m.watch) : m.watch;
        if (!ok || last)
            m_queue.pop_front();
        if (watched) {
            if (!ok) {
                if (watch.failed)
                    watch.failed();
            } else {
                if (watch.sent)
                    watch.sent(sent, total);
                if (last && watch.finished)
                    watch.finished();
            }
        }
        if (paced)
            break;
    }
}

void PacedSendQueue::clear()
{
    // Stopping the timer here means drained is not emitted and no watch hears of the dropped
    // messages.
    m_queue.clear();
    m_timer.stop();
}
