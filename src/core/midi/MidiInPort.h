#pragma once

#include "core/midi/MidiStreamParser.h"

#include <QByteArray>
#include <QObject>
#include <QQueue>

// An input port as the rest of the program sees it: the bytes received on it are cut into
// whole messages (MidiStreamParser: SysEx assembled and capped, real-time bytes on their own)
// on this object's thread (the user-interface thread), and each message is emitted there as
// Read, in the order the bytes arrived. The receive path connects to Read.
class MidiInPort : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Safe from any thread. Bytes from another thread (the MIDI service's own threads) are
    // queued to this object's thread; on this object's thread they are taken at once.
    void post(const QByteArray &bytes);

signals:
    void Read(const QByteArray &packet);

private:
    void take(const QByteArray &bytes);

    MidiStreamParser m_parser;
    // Messages cut but not yet emitted. A handler of Read may run a nested event loop that
    // brings more bytes: those messages queue behind the ones still waiting here.
    QQueue<QByteArray> m_ready;
};

// The instrument's input.
class MIDIInPortInClass : public MidiInPort
{
    Q_OBJECT

public:
    using MidiInPort::MidiInPort;
};

// The controller keyboard's input.
class MIDIInPortKbdClass : public MidiInPort
{
    Q_OBJECT

public:
    using MidiInPort::MidiInPort;
};
