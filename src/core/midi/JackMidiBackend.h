#pragma once

#include "core/midi/MidiBackend.h"

#include <QtGlobal>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>

#include <jack/ringbuffer.h>
#include <jack/types.h>

class QSocketNotifier;
class QTimer;

// The MIDI service over JACK: one JACK client holding all three of the program's ports
// ("outport", "inport" for the instrument, "kbd inport" for a controller keyboard).
//
// JACK's process thread only moves bytes: received events go into a lock-free ring in arrival
// order and the user-interface thread is woken through a pipe; bytes to send wait in a second
// ring and are written into the output port's buffer there. Neither side blocks or allocates
// in the process thread. Received events reach the ReceiveHandler on the thread that opened
// the client, one call per JACK event, as raw bytes (the input port cuts them into messages).
//
// A new output connection becomes part of JACK's graph a cycle or two after it is made, and
// whatever the port sends before that is lost: what is sent to a new connection waits in the
// ring until the process thread sees the connection in the graph of its cycle (at most
// SettleLimitMs), without holding up the caller.
//
// JACK tells of clients and ports that come and go, of connections made and broken and of a
// new order of the graph, on a thread of its own: the notice only wakes the user-interface
// thread, which runs the ports-changed handler at once and again GraphSettleMs after the last
// notice (one timer, started again by each notice). Each look believes the graph where it shows
// a chosen connection, and asks the server to make each one it does not show
// (ensureInputConnected, ensureOutputConnected): the server shows a change in the graph only
// from a later cycle, which a loaded server runs late or holds back, so the graph may not yet
// hold a connection the program made, and the server's answer says whether it is there.
//
// When the server goes away, the user-interface thread closes the client that went with it and
// runs the handler (no port is there any more); it then looks for a server every
// ServerRetryMs, opens the client again with its ports on the first one that answers, and runs
// the handler again, which connects the chosen ports by their names.
//
// Every close of a JACK client is bounded (ClientCloser): JACK's library may hold one for ever.
// No client opens while a close of ours still waits (ClientCloser::stillClosing), since the open
// would wait for the same lock; the search for a server tries again at its next look.
class JackMidiBackend : public MidiBackend
{
public:
    // Longest wait for a new connection to show up in the graph; then the bytes leave anyway.
    static constexpr int SettleLimitMs = 1000;
    // The second look at the ports after the last notice of a change. Quick enough that every
    // display says OFF-LINE within a second of the instrument going.
    static constexpr int GraphSettleMs = 150;
    // While there is no server: how often one is looked for (a try costs next to nothing).
    static constexpr int ServerRetryMs = 1000;
    // Bytes of each ring. A full receive ring drops events (counted); a full send ring refuses
    // the send.
    static constexpr size_t ReceiveRingBytes = 256 * 1024;
    static constexpr size_t SendRingBytes = 1024 * 1024;
    static constexpr int LaterSlots = 4;
    static constexpr quint32 LaterBytes = 64;

    JackMidiBackend();
    ~JackMidiBackend() override;

    bool open(const QString &clientName, ReceiveHandler onReceive) override;
    // As open(), without JACK's complaints on standard error when no server answers: for a look
    // for a server, where none is the normal answer.
    bool openQuietly(const QString &clientName, ReceiveHandler onReceive);
    // False also while a server that went away is being looked for.
    bool isOpen() const override;
    // The name JACK gave the client: the asked-for name, or it with a suffix when a client of
    // that name already exists.
    QString clientName() const;

    QList<Endpoint> sources() override;
    QList<Endpoint> destinations() override;

    bool connectInput(InputPort port, const QString &endpointId) override;
    void disconnectInput(InputPort port) override;
    bool connectOutput(const QString &endpointId) override;
    void disconnectOutput() override;
    bool isOutputConnected() const override;

    bool send(const QByteArray &bytes) override;
    // The process thread sends the message in the first cycle that runs once the delay has
    // passed by the system clock (whatever JACK's estimate of the cycle's times says) and in
    // which nothing handed over before it still waits (nor a SysEx sent in pieces is half
    // out). At most LaterSlots messages of at most LaterBytes wait at once.
    quint64 sendLater(const QByteArray &bytes, int delayMs) override;
    bool cancelLater(quint64 ticket) override;
    // The process thread holds a message that starts a SysEx, handed over while a spacing is
    // set, in the ring (and everything behind it) until the spacing has passed since the cycle
    // that took the end of the SysEx before.
    void setSysexSpacing(int ms) override;
    // JACK tells of every client or port registered or unregistered, every connection made or
    // broken and every new order of the graph; the handler runs on this thread at once and
    // again GraphSettleMs after the last notice.
    void setPortsChangedHandler(PortsChangedHandler handler) override;
    // The later look comes again (a few times at most until the next notice).
    void lookAgainSoon() override;
    // Already there when the graph of the current cycle holds the pair. Otherwise asks the
    // server to connect it by name: made now when it was missing, already there when the server
    // says so (a connection made a moment ago shows in the graph only from a later cycle; a
    // connection that is there is never broken), failed otherwise (the port is gone, or its
    // client not active). The server is not asked for a pair the graph holds: each answer of
    // its makes it tell every client of a new graph order, which would wake the next look, and
    // that one the next. A connection of the output made now holds what is handed over from
    // then on until it shows in the graph, as connectOutput does.
    Ensured ensureInputConnected(InputPort port, const QString &endpointId) override;
    Ensured ensureOutputConnected(const QString &endpointId) override;
    // Hands on at once everything that waits in the ring, however long its handlers take
    // (unless a drain is handing events on already): a wait that ran out looks whether its
    // answer is there, and a part of it left behind is no answer.
    void deliverReceived() override;
    // Drains the ring slice by slice until it is empty or the budget is spent.
    void deliverAllReceived(int budgetMs) override;
    // Lets what is waiting to be sent leave first (for at most a moment), then ends the client.
    void close() override;

    // Received events dropped because the user-interface thread fell behind. The first drop of
    // a burst (drops until the ring is next read empty) writes one line on standard error.
    int droppedEvents() const override { return m_dropped; }

protected:
    // Stops the settle look, the search for a server and the hand-over of received events, all
    // of this thread: what JACK's threads still do until the client is closed (a wake-up
    // through the pipe, a cycle) reaches nothing of it.
    void leaveOwnThread() override;

private:
    // What JACK's threads reach of one client: the backend while the client is its own, and the
    // client's output port. The client's close owns it and deletes it once jack_client_close has
    // returned; the backend lets go of it first, holding its lock alone (the callbacks share it,
    // and the process callback only tries it: a cycle that meets the backend letting go does
    // nothing), after which the client's callbacks reach nothing of the backend, which may then
    // open another client or go.
    struct Link
    {
        std::shared_mutex lock;
        JackMidiBackend *backend = nullptr;
        jack_port_t *output = nullptr;
    };

    static int process(jack_nframes_t frames, void *arg);
    // A notice of JACK's notification thread: the graph changed, or the server went.
    static void notice(void *arg, bool serverGone);
    static void onShutdown(void *arg);
    static void onInfoShutdown(jack_status_t code, const char *reason, void *arg);
    static void onClientRegistration(const char *name, int registered, void *arg);
    static void onPortRegistration(jack_port_id_t port, int registered, void *arg);
    static void onPortConnect(jack_port_id_t a, jack_port_id_t b, int connected, void *arg);
    static int onGraphOrder(void *arg);
    // JACK's notification thread: the graph changed; the user-interface thread looks.
    void noticeGraphChange();
    // Opens the JACK client with its ports and callbacks and activates it; false (nothing
    // open) when no server answers.
    bool openClient();
    // Closes the JACK client, if any (deactivated first when active), and forgets its ports
    // (their handles go with it). On the thread that opened it, the close runs on a thread of
    // its own, waited for a moment at most (ClientCloser): JACK's library may hold it for ever.
    void closeClient(bool active = false);
    // The server went: the client that went with it is closed and a server is looked for.
    void loseServer();
    void lookForServer();
    // Runs the ports-changed handler; false when it closed the client (this may be gone).
    bool tellPortsChanged();
    void startSettle();
    // Whether the server is to be asked for the port's connection to the endpoint (see
    // ensureInputConnected), and what its answer to jack_connect means; an answer that the
    // connection is there is noted for the cycle.
    bool mustAsk(int row, jack_port_t *own, const QByteArray &endpoint) const;
    Ensured serverAnswered(int row, int result);
    // Asks the server to connect the output to the destination (its port and name) and returns
    // the answer of jack_connect. What is handed over from now on waits until the connection
    // shows in the graph, SettleLimitMs at most: whatever the port sends before that is lost.
    // An answer that the connection could not be made lets it go at once.
    int connectOutputHeld(jack_port_t *destination, const QByteArray &name);
    void receive(jack_nframes_t frames);
    void transmit(jack_nframes_t frames);
    // Writes the messages of sendLater() that are due by the system clock into the output
    // buffer, each at the frame JACK's estimate gives its due time (LaterSendTiming).
    void transmitLater(void *out, jack_nframes_t frames);
    void dropLater();
    // Makes the user-interface thread drain the ring (from either thread).
    void wake();
    // Hands on what is in the ring now: for a slice of time at most, or with whole, all of it.
    void drain(bool whole = false);
    void drainRing(bool whole);
    // Writes the line of a new burst of drops; a ring read empty ends the burst.
    void noteDrops(bool ringEmpty);
    void waitUntilSent();
    QList<Endpoint> endpoints(unsigned long flags);
    void releaseResources();

    jack_client_t *m_client = nullptr;
    std::unique_ptr<Link> m_link; // the open client's
    std::thread::id m_ownThread;  // the thread that opened the client
    jack_port_t *m_inputs[2] = {nullptr, nullptr};
    jack_port_t *m_output = nullptr;
    jack_ringbuffer_t *m_received = nullptr;
    jack_ringbuffer_t *m_toSend = nullptr;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    QSocketNotifier *m_notifier = nullptr;
    // The later look after a notice, and the search for a server that went (both on the
    // user-interface thread).
    std::unique_ptr<QTimer> m_settle;
    std::unique_ptr<QTimer> m_serverRetry;
    int m_extraLooks = 0; // looks asked for by lookAgainSoon since the last notice
    // For each port (output, synth input, keyboard input): the cycle count plus one when the
    // server last said its connection is there while the graph did not show it yet. Within that
    // cycle the graph cannot change, and it is not asked again.
    quint32 m_thereAtCycle[3] = {0, 0, 0};
    ReceiveHandler m_onReceive;
    PortsChangedHandler m_onPortsChanged;
    QString m_clientName;
    QString m_ownName;
    bool m_outputConnected = false;
    std::mutex m_sendLock; // one writer at a time into m_toSend
    // False once the client is closed: a drain that handed an event to code that closed the
    // client stops there.
    std::shared_ptr<bool> m_alive;

    // A message of sendLater(). Its word holds the message's ticket and the slot's state: only
    // the sending thread takes a free slot and fills it; the process thread takes a waiting one
    // (Taken) and frees it once written; a cancel frees a waiting one. The process thread takes
    // the message it chose by its whole word, ticket included: when that message was withdrawn
    // and another handed over into the same slot meanwhile, the take fails rather than send the
    // other one before its time.
    enum LaterState : quint64 { LaterFree, LaterWaiting, LaterTaken };
    static constexpr quint64 laterWord(quint64 ticket, LaterState state) { return ticket << 2 | state; }
    static constexpr quint64 laterTicket(quint64 word) { return word >> 2; }
    static constexpr quint64 laterState(quint64 word) { return word & 3; }
    struct LaterSlot
    {
        std::atomic<quint64> word{laterWord(0, LaterFree)};
        std::atomic<jack_time_t> due{0}; // JACK time, microseconds
        quint32 size = 0;
        char bytes[LaterBytes] = {};
    };
    LaterSlot m_later[LaterSlots];
    // Set by the sending thread while a SysEx it sends in pieces is not complete: nothing
    // may leave between its pieces.
    std::atomic<bool> m_sysexOpen{false};

    std::atomic<bool> m_wakePending{false};
    // A drain is handing events on: one asked for meanwhile (deliverReceived from a handler)
    // would hand on later events before the one in hand is done with.
    bool m_draining = false;
    std::atomic<bool> m_serverGone{false};
    // Set by JACK's notification thread when the graph changed; the drain tells the handler.
    std::atomic<bool> m_portsChanged{false};
    std::atomic<int> m_dropped{0};
    // User-interface thread only: the drops noted, and whether their burst goes on.
    int m_droppedNoted = 0;
    bool m_dropBurst = false;
    std::atomic<quint32> m_cycles{0}; // process calls finished
    // The spacing of SysEx messages handed over from now (microseconds, 0: none), and the JACK
    // time of the cycle that took the last SysEx end (the process thread's alone).
    std::atomic<quint32> m_sysexSpacingUs{0};
    jack_time_t m_lastSysexEnd = 0;
    // While a new output connection settles: its destination, and the JACK time (microseconds)
    // at which the bytes leave even if the connection has not shown up.
    std::atomic<jack_port_t *> m_settling{nullptr};
    std::atomic<uint64_t> m_settleLimit{0};
};
