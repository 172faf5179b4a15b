#include "midi/MidiInPort.h"

void MidiInPort::post(const QByteArray &message)
{
    // Queued even on our own thread: events posted to one object are delivered in order.
    QMetaObject::invokeMethod(this, [this, message] { emit Read(message); }, Qt::QueuedConnection);
}
