#pragma once

#include <QByteArray>
#include <QObject>

// An input port as the rest of the program sees it: every message received on it is handed
// to this object's thread (the user-interface thread) and emitted there as Read, in the order
// the messages arrived. The receive path connects to Read.
class MidiInPort : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Safe from any thread (the MIDI service's own threads call it).
    void post(const QByteArray &message);

signals:
    void Read(const QByteArray &packet);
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
