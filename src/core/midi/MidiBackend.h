#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

class PortPoll;

namespace ClientCloser {
struct Line;
}

// The computer's MIDI service as the port layer sees it: one client with an output port and
// two input ports (the instrument's input and a controller keyboard's input).
// Endpoints are named by the service's own port name (their id); each also has the display
// name the user sees and the settings file stores. The client's own ports are never listed.
class MidiBackend
{
public:
    enum InputPort { SynthInput = 0, KeyboardInput = 1 };

    struct Endpoint
    {
        QString id;
        QString displayName;

        friend bool operator==(const Endpoint &, const Endpoint &) = default;
    };

    // Called with the bytes received on an input port, in order: whole messages or any pieces of
    // them (the input port cuts them into messages). Called on a thread of the service or on
    // the thread that opened the client.
    using ReceiveHandler = std::function<void(InputPort port, const QByteArray &message)>;

    MidiBackend();
    MidiBackend(const MidiBackend &) = delete;
    MidiBackend &operator=(const MidiBackend &) = delete;
    virtual ~MidiBackend();

    // Opens the client under the given name. False when no MIDI service could be reached; the
    // backend then lists nothing and connects nothing.
    virtual bool open(const QString &clientName, ReceiveHandler onReceive) = 0;
    virtual bool isOpen() const = 0;

    virtual QList<Endpoint> sources() = 0;
    virtual QList<Endpoint> destinations() = 0;

    // Connects a port to one endpoint (dropping its previous connection). False when the
    // endpoint could not be connected; the port is then left unconnected.
    virtual bool connectInput(InputPort port, const QString &endpointId) = 0;
    virtual void disconnectInput(InputPort port) = 0;
    virtual bool connectOutput(const QString &endpointId) = 0;
    virtual void disconnectOutput() = 0;
    virtual bool isOutputConnected() const = 0;

    // Hands the bytes to the connected destination as one message. False when nothing could
    // be sent (no destination connected, or the service refused). The bytes may be a view into
    // the sender's message, valid only during the call.
    [[nodiscard]] virtual bool send(const QByteArray &bytes) = 0;

    // Hands the bytes to the service to leave as one message once delayMs have passed (not
    // earlier), without the calling thread waking up for it. Returns a ticket for
    // cancelLater(), or 0 when the service cannot do this or did not take the bytes: the
    // caller then waits and sends them itself. A message that was handed over never cuts
    // into another one; one still waiting when the output is disconnected or the client
    // closes is dropped.
    [[nodiscard]] virtual quint64 sendLater(const QByteArray &bytes, int delayMs);
    // Withdraws a message handed to sendLater(): true when it has not left and now never
    // will; false when it has left (or is leaving at this moment) or the ticket is unknown.
    virtual bool cancelLater(quint64 ticket);

    // Keeps each SysEx message from starting to leave sooner than ms after the one before
    // ended, by the system clock as the bytes really leave (a late service or a late sender
    // never bunches them): an instrument that needs time to store what it was sent. 0 (the
    // start) spaces nothing. A service that hands bytes to the device at once does nothing here:
    // its senders' own timing is all there is.
    virtual void setSysexSpacing(int ms);

    // Called on the thread that opened the client when ports of other clients came, went or
    // were renamed (an instrument switched off and on, a program that closed and opened its
    // ports). A service that tells of them (JACK) overrides this and calls it when told; the
    // ports of one that does not (the ALSA sequencer through RtMidi) are looked at every
    // PortPoll::IntervalMs, and it is called when their lists changed. Null stops the calls.
    using PortsChangedHandler = std::function<void()>;
    virtual void setPortsChangedHandler(PortsChangedHandler handler);
    // Asks for the handler to run again a moment later even when nothing changes meanwhile: a
    // port that is listed but could not be connected yet (its client not yet active) is tried
    // again then. A service whose ports are looked at now and then does nothing here: its next
    // look comes anyway.
    virtual void lookAgainSoon() {}
    // What a look at a connection that should be there found: there, made again now (the
    // service had dropped it), or not there and could not be made.
    enum class Ensured { AlreadyThere, MadeNow, Failed };
    // Makes sure a port holds its connection to the endpoint it was connected to, without
    // touching one that is there. Where an endpoint keeps its id when its device goes and comes
    // back (JACK names ports by client and port name), a port that went and came back between
    // two looks is listed as before with its connection gone, and the service connects it
    // again. Elsewhere a device that came back has another id, which the lists show, and
    // there is nothing to do.
    virtual Ensured ensureInputConnected(InputPort port, const QString &endpointId)
    {
        (void)port;
        (void)endpointId;
        return Ensured::AlreadyThere;
    }
    virtual Ensured ensureOutputConnected(const QString &endpointId)
    {
        (void)endpointId;
        return Ensured::AlreadyThere;
    }

    // Hands what has been received and not yet handed on to the receive handler now, on the
    // thread that opened the client: a wait for an answer that ran out while that thread was
    // held up looks first whether the answer is already here. A service that hands on every
    // event as it comes does nothing here.
    virtual void deliverReceived() {}
    // Hands on everything received so far, for at most budgetMs (a flood that goes on is not
    // waited out): a quit takes in what came before it. A service that hands each event to the
    // thread's queue as it comes does nothing here.
    virtual void deliverAllReceived(int budgetMs) { (void)budgetMs; }

    // Disconnects everything and ends the client. Safe to call more than once. Called on the
    // thread that opened the client, or, after prepareClose(), on any one thread.
    virtual void close() = 0;
    // The part of closing that belongs to the thread that opened the client: from here on nothing
    // is handed on to the receive handler or the ports-changed handler, and none of that
    // thread's timers or notifiers is used any more, so the rest of the close may run on another
    // thread (ClientCloser), which may wait on the service.
    void prepareClose();

    // Received events the service dropped since the client opened because the program fell
    // behind; 0 where the service drops nothing it could count.
    virtual int droppedEvents() const { return 0; }

    // Where each close of this client's that goes on alone tells that it ended (ClientCloser):
    // the connection that opens the client again then. Set before open().
    void setCloseListener(std::shared_ptr<ClientCloser::Line> listener) { m_closeListener = std::move(listener); }
    const std::shared_ptr<ClientCloser::Line> &closeListener() const { return m_closeListener; }

    // Draws the tickets of sendLater() from this count, which outlives the client (the
    // connection's), so a ticket of a closed client never names a message of a later one.
    // Without one the client counts its own.
    void setLaterTickets(std::atomic<quint64> *count) { m_laterTickets = count; }

protected:
    // The next ticket of sendLater(); safe from any thread.
    quint64 nextLaterTicket();
    // The service's own part of prepareClose(), on the thread that opened the client.
    virtual void leaveOwnThread() {}

private:
    std::atomic<quint64> m_ownLaterTickets{0};
    std::atomic<quint64> *m_laterTickets = nullptr;
    // The look at the ports of a service that does not tell of their changes.
    std::unique_ptr<PortPoll> m_portPoll;
    std::shared_ptr<ClientCloser::Line> m_closeListener;
};
