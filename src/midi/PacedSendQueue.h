#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

// A message whose sender follows it: each packet that left (count so far, total), the first
// packet that failed (the rest is then dropped), and the end after the last packet. A watched
// message counts a packet as failed also when no port is connected to take it.
struct PacedSendWatch
{
    std::function<void(int sent, int total)> sent;
    std::function<void()> failed;
    std::function<void()> finished;
};

// Sends packets to the installed output in order, without blocking the event loop.
// A paced message leaves one packet per timer tick (1 ms apart, a 1 ms pause after its last
// packet too); messages queued behind it leave at the next tick, unpaced ones back to back.
// While the queue is busy every other send is queued as well, so nothing cuts into a message.
class PacedSendQueue : public QObject
{
    Q_OBJECT

public:
    explicit PacedSendQueue(QObject *parent = nullptr);

    using Watch = PacedSendWatch;
    using Ticket = quint64;

    // Sends the packets now when the queue is idle and the message is unpaced
    // (returning false when a packet failed), otherwise queues them and returns true.
    // A failed packet drops the rest of its own message.
    [[nodiscard]] bool send(const QList<QByteArray> &packets, bool paced);

    // Queues a watched message (paced: 1 ms after each packet) behind what waits; its first
    // packet leaves now when nothing waits. The ticket names it for cancel().
    Ticket sendWatched(const QList<QByteArray> &packets, bool paced, Watch watch);
    // Drops what is left of the message (a packet that has left stays sent); its watch hears
    // nothing more. False when the message is no longer queued.
    bool cancel(Ticket ticket);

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
        Ticket ticket = 0;
        Watch watch;
    };

    static bool deliver(const QByteArray &packet, bool needsPort);
    void enqueue(Message message);

    std::deque<Message> m_queue;
    QTimer m_timer;
    Ticket m_lastTicket = 0;
};
