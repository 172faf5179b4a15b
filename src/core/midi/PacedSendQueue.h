#pragma once

#include <QByteArray>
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

// Sends messages to the installed output in order, without blocking the event loop. A message
// leaves cut into packets of a given size (the last one may be shorter), or whole.
// A paced message leaves one packet per timer tick (1 ms apart, a 1 ms pause after its last
// packet too); messages queued behind it leave at the next tick, unpaced ones back to back.
// While the queue is busy every other send is queued as well, so nothing cuts into a message.
//
// The packets are handed to the output as views into the message (no copy per packet); an
// output that keeps a packet copies it.
class PacedSendQueue : public QObject
{
    Q_OBJECT

public:
    explicit PacedSendQueue(QObject *parent = nullptr);

    using Watch = PacedSendWatch;
    using Ticket = quint64;

    // Sends the message, in packets of packetSize bytes (0: whole), now when the queue is idle
    // and the message is unpaced (returning false when a packet failed), otherwise queues it and
    // returns true. A failed packet drops the rest of its own message.
    [[nodiscard]] bool send(const QByteArray &message, int packetSize, bool paced);

    // Queues a watched message (paced: 1 ms after each packet) behind what waits; its first
    // packet leaves now when nothing waits. The ticket names it for cancel().
    Ticket sendWatched(const QByteArray &message, int packetSize, bool paced, Watch watch);
    // Drops what is left of the message (a packet that has left stays sent); its watch hears
    // nothing more. False when the message is no longer queued.
    bool cancel(Ticket ticket);

    // Hands a whole message to the output to leave once delayMs have passed, without a
    // timer here (MidiOutput::sendLater): only while nothing waits in this queue, which it
    // must not overtake. 0 when not handed over; the caller then waits and sends it itself.
    [[nodiscard]] Ticket sendLater(const QByteArray &message, int delayMs);
    // Withdraws a message of sendLater(): true when it never leaves.
    bool cancelLater(Ticket ticket);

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
        QByteArray bytes;
        qsizetype packetSize = 0; // never 0 once queued: a whole message is one packet
        qsizetype next = 0;       // offset of the next packet
        bool paced = false;
        Ticket ticket = 0;
        Watch watch;

        int packets() const { return int((bytes.size() + packetSize - 1) / packetSize); }
        int sent() const { return int((next + packetSize - 1) / packetSize); }
    };

    // Hands one packet to the output; with stamp, its bytes are noted on the wire clock.
    static bool deliver(const char *bytes, qsizetype size, bool needsPort, bool stamp);
    static Message message(const QByteArray &bytes, int packetSize, bool paced);
    void enqueue(Message message);

    std::deque<Message> m_queue;
    QTimer m_timer;
    Ticket m_lastTicket = 0;
};
