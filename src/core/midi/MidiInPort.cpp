/*
 * Cuts posted bytes into messages on the port's thread and emits each as Read, in arrival order.
 */
#include "core/midi/MidiInPort.h"

#include <QPointer>
#include <QThread>

void MidiInPort::post(const QByteArray &bytes)
{
    if (QThread::currentThread() == thread()) {
        take(bytes);
        return;
    }
    // Events posted to one object are delivered in order.
    QMetaObject::invokeMethod(this, [this, bytes] { take(bytes); }, Qt::QueuedConnection);
}

void MidiInPort::take(const QByteArray &bytes)
{
    m_parser.feed(bytes, [this](const QByteArray &message) { m_ready.enqueue(message); });
    // A Read handler may delete this port; the guard then ends the loop.
    const QPointer<MidiInPort> alive(this);
    while (alive && !m_ready.isEmpty())
        emit Read(m_ready.dequeue());
}
