#pragma once

#include "core/midi/MidiOutput.h"

#include <QList>

#include <functional>
#include <utility>

// An output that keeps every packet it is given, for tests and the simulated instrument.
class RecordingMidiOutput : public MidiOutput
{
public:
    explicit RecordingMidiOutput(QString name = QStringLiteral("ver2:ver2"));

    bool send(const QByteArray &packet) override;
    QString displayName() const override;

    void setDisplayName(const QString &name);
    // Makes send() fail from the given packet on (counted from 0 since the last clear); -1 = never.
    void failFrom(int packetIndex);
    // Whether a port is connected (true at first); without one, sends still succeed.
    void setConnected(bool connected) { m_connected = connected; }
    bool isConnected() const override { return m_connected; }
    // What was received and waits to be handed on: handed on (once) when asked for.
    void holdReceived(std::function<void()> handOn) { m_held = std::move(handOn); }
    void deliverReceived() override
    {
        if (auto handOn = std::exchange(m_held, {}))
            handOn();
    }

    const QList<QByteArray> &packets() const;
    // All packets joined, as the device would see the byte stream.
    QByteArray bytes() const;
    void clear();

private:
    QString m_name;
    QList<QByteArray> m_packets;
    int m_failFrom = -1;
    int m_attempts = 0;
    bool m_connected = true;
    std::function<void()> m_held;
};
