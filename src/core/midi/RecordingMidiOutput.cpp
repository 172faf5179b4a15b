/*
 * Records each packet sent as a copy of its own, and counts every attempt so that failFrom can
 * make sends fail from a chosen index; clear() resets both the record and that count.
 */
#include "core/midi/RecordingMidiOutput.h"

RecordingMidiOutput::RecordingMidiOutput(QString name)
    : m_name(std::move(name))
{
}

bool RecordingMidiOutput::send(const QByteArray &packet)
{
    // Failed attempts count too: after failFrom(2), the third call and every later one return
    // false and record nothing, until clear() sets the count back to 0.
    const int attempt = m_attempts++;
    if (m_failFrom >= 0 && attempt >= m_failFrom)
        return false;
    // The packet may be a view into the sender's message: keep bytes of our own.
    m_packets.append(QByteArray(packet.constData(), packet.size()));
    return true;
}

QString RecordingMidiOutput::displayName() const
{
    return m_name;
}

void RecordingMidiOutput::setDisplayName(const QString &name)
{
    m_name = name;
}

void RecordingMidiOutput::failFrom(int packetIndex)
{
    m_failFrom = packetIndex;
}

const QList<QByteArray> &RecordingMidiOutput::packets() const
{
    return m_packets;
}

QByteArray RecordingMidiOutput::bytes() const
{
    QByteArray all;
    for (const QByteArray &p : m_packets)
        all += p;
    return all;
}

void RecordingMidiOutput::clear()
{
    m_packets.clear();
    m_attempts = 0;
}
