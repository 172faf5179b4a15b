#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include <deque>

// Sends packets to the installed output in order, without blocking the event loop.
// A paced message leaves one packet per timer tick (1 ms apart, a 1 ms pause after its last
// packet too); messages queued behind it leave at the next tick, unpaced ones back to back.
// While the queue is busy every other send is queued as well, so nothing cuts into a message.
class PacedSendQueue : public QObject
{
    Q_OBJECT

public:
    explicit PacedSendQueue(QObject *parent = nullptr);

    // Sends the packets now when the queue is idle and the message is unpaced
    // (returning false when a packet failed), otherwise queues them and returns true.
    // A failed packet drops the rest of its own message.
    [[nodiscard]] bool send(const QList<QByteArray> &packets, bool paced);

    // True while packets wait or the pause after a paced packet runs.
    bool isBusy() const;
    int pendingPackets() const;

    // Sends what is due now; driven by the 1 ms timer (tests may call it directly).
    void tick();
    // Drops everything queued and stops the timer.
    void clear();

signals:
    // The queue has emptied and its last pause is over.
    void drained();

private:
    struct Message
    {
        QList<QByteArray> packets;
        qsizetype next = 0;
        bool paced = false;
    };

    static bool deliver(const QByteArray &packet);

    std::deque<Message> m_queue;
    QTimer m_timer;
};
