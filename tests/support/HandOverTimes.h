#pragma once

#include "core/midi/MidiOutput.h"
#include "core/midi/WireClock.h"

#include <QByteArray>
#include <QList>

// Passes every packet on to the port's output, noting when it was handed over by the clock
// the senders keep of the wire. The port's output is installed again when it goes.
// A JACK cycle that runs late on a loaded machine carries every packet handed over meanwhile at
// once, so the pacing of a sender is measured here, where it hands its packets over.
class HandOverTimes : public MidiOutput
{
public:
    explicit HandOverTimes(MidiOutput &to)
        : inner(to)
    {
    }
    ~HandOverTimes() override
    {
        if (MIDI_Module::output() == this)
            MIDI_Module::setOutput(&inner);
    }
    HandOverTimes(const HandOverTimes &) = delete;
    HandOverTimes &operator=(const HandOverTimes &) = delete;

    bool send(const QByteArray &packet) override
    {
        packets << QByteArray(packet.constData(), packet.size());
        atNanos << MIDI_Module::wireClock().now();
        return inner.send(packet);
    }
    QString displayName() const override { return inner.displayName(); }
    bool isConnected() const override { return inner.isConnected(); }
    void deliverReceived() override { inner.deliverReceived(); }

    MidiOutput &inner;
    QList<QByteArray> packets;
    QList<qint64> atNanos;
};
