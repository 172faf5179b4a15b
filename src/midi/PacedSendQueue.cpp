/*
 * Sends packets to the installed MidiOutput either at once or through a queue of messages drained
 * by a 1 ms precise timer. enqueue() starts the timer and ticks immediately, and each tick sends
 * up to and including the next paced packet. A nonzero ticket marks a watched message, whose
 * callbacks hear each packet, a failure and the end. The timer runs one more tick after the last
 * packet, and drained is emitted when that tick finds the queue empty.
 */
#include "midi/PacedSendQueue.h"

#include "midi/MidiOutput.h"
#include "midi/WireClock.h"

PacedSendQueue::PacedSendQueue(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(1);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PacedSendQueue::tick);
}

bool PacedSendQueue::deliver(const QByteArray &packet, bool needsPort)
{
    MidiOutput *out = MIDI_Module::output();
    // needsPort is true only for watched messages, which fail without a connected port; unwatched
    // packets go to send() even when the port is not connected.
    if (needsPort && (out == nullptr || !out->isConnected()))
        return false;
    // With no output installed, an unwatched packet is discarded but counted as delivered.
    if (out == nullptr)
        return true;
    const bool sent = out->send(packet);
    if (sent)
        MIDI_Module::wireClock().noteSent(packet.size());
    return sent;
}

void PacedSendQueue::enqueue(Message message)
{
    m_queue.push_back(std::move(message));
    // An idle queue starts the timer and ticks at once, so the first packet leaves without waiting
    // 1 ms; an active timer already has a tick due.
    if (!m_timer.isActive()) {
        m_timer.start();
        tick();
    }
}

bool PacedSendQueue::send(const QList<QByteArray> &packets, bool paced)
{
    if (packets.isEmpty())
        return true;
    // A direct send while messages wait would overtake them, so a busy queue takes unpaced sends
    // too.
    if (!isBusy() && !paced) {
        for (const QByteArray &p : packets) {
            // The first failure returns false and leaves this call's later packets unsent.
            if (!deliver(p, false))
                return false;
        }
        return true;
    }
    enqueue(Message{packets, 0, paced, 0, {}});
    return true;
}

PacedSendQueue::Ticket PacedSendQueue::sendWatched(const QList<QByteArray> &packets, bool paced, Watch watch)
{
    // Pre-increment makes the first ticket 1, keeping 0 for unwatched messages, which cancel()
    // never matches.
    const Ticket ticket = ++m_lastTicket;
    if (packets.isEmpty()) {
        // An empty message finishes at once and is never queued, so cancel() on its ticket returns
        // false.
        if (watch.finished)
            watch.finished();
        return ticket;
    }
    enqueue(Message{packets, 0, paced, ticket, std::move(watch)});
    return ticket;
}

bool PacedSendQueue::cancel(Ticket ticket)
{
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (ticket != 0 && it->ticket == ticket) {
            m_queue.erase(it);
            return true;
        }
    }
    return false;
}

bool PacedSendQueue::isBusy() const
{
    return m_timer.isActive() || !m_queue.empty();
}

int PacedSendQueue::pendingPackets() const
{
    qsizetype n = 0;
    for (const Message &m : m_queue)
        n += m.packets.size() - m.next;
    return int(n);
}

void PacedSendQueue::tick()
{
    // Calling tick on an idle queue does nothing; otherwise this empty tick ends the pause after
    // the last packet.
    if (m_queue.empty()) {
        if (m_timer.isActive()) {
            m_timer.stop();
            emit drained();
        }
        return;
    }
    // Example: an unpaced message of 3 packets followed by a paced message of 2. This tick sends
    // all 3 unpaced packets and the first paced one, and the next tick sends the second paced
    // packet. The tick after that stops the timer and emits drained.
    while (!m_queue.empty()) {
        Message &m = m_queue.front();
        // Read before the pop below, which destroys the element m refers to; sent and total are
        // taken early for the same reason.
        const bool paced = m.paced;
        const bool watched = m.ticket != 0;
        const bool ok = deliver(m.packets.at(m.next++), watched);
        const bool last = m.next >= m.packets.size();
        // The watch runs after the message has left the queue when it is done, so that it may
        // queue or cancel freely.
        Watch watch;
        const int sent = int(m.next);
        const int total = int(m.packets.size());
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
    // Watches of the dropped messages are not called, and drained is not emitted.
    m_queue.clear();
    m_timer.stop();
}
