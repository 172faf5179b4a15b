#pragma once

#include "core/midi/SysexAssembler.h"

#include <QByteArray>

#include <functional>

// Cuts the bytes of one MIDI input, in whatever pieces they arrive, into whole messages by the
// rules of MIDI 1.0: channel messages (running status included), system common messages,
// System Exclusive (through a SysexAssembler, so a message that never ends is cut off by the
// next status byte and capped in length) and real-time bytes, each handed on by itself, at
// once, wherever it came: between the bytes of another message too. Data bytes that belong to
// no message are dropped.
class MidiStreamParser
{
public:
    using Handler = std::function<void(const QByteArray &message)>;

    // Feeds the bytes; calls handler once for each message completed by them, in order.
    void feed(const QByteArray &bytes, const Handler &handler);
    void clear();

private:
    void status(unsigned char byte, const Handler &handler);
    void data(unsigned char byte, const Handler &handler);

    SysexAssembler m_sysex;
    QByteArray m_message;    // the channel or system common message being collected
    int m_expected = 0;      // its data bytes in all
    unsigned char m_running = 0; // running status: the last channel status, 0 when none
};
