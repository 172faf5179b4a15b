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

bool PacedSendQueue::deliver(const QByteArray &packet)
{
    MidiOutput *out = MIDI_Module::output();
    if (out == nullptr)
        return true;
    const bool sent = out->send(packet);
    if (sent)
        MIDI_Module::wireClock().noteSent(packet.size());
    return sent;
}

bool PacedSendQueue::send(const QList<QByteArray> &packets, bool paced)
{
    if (packets.isEmpty())
        return true;
    if (!isBusy() && !paced) {
        for (const QByteArray &p : packets) {
            if (!deliver(p))
                return false;
        }
        return true;
    }
    m_queue.push_back(Message{packets, 0, paced});
    if (!m_timer.isActive()) {
        m_timer.start();
        tick();
    }
    return true;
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
    if (m_queue.empty()) {
        if (m_timer.isActive()) {
            m_timer.stop();
            emit drained();
        }
        return;
    }
    while (!m_queue.empty()) {
        Message &m = m_queue.front();
        const bool paced = m.paced;
        const bool ok = deliver(m.packets.at(m.next++));
        if (!ok || m.next >= m.packets.size())
            m_queue.pop_front();
        if (paced)
            break;
    }
}

void PacedSendQueue::clear()
{
    m_queue.clear();
    m_timer.stop();
}
