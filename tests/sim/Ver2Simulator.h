#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <jack/jack.h>
#include <jack/ringbuffer.h>

// A simulated Ver2 on JACK MIDI ports, as client "ver2" with the ports "ver2 out" (what the
// editor reads) and "ver2 in" (what the editor writes to). It answers a program request (05)
// with the program dump (02) of that slot, an edit-buffer request (06) with an edit-buffer
// dump (03) and a global request (0E) with a global dump (0F) of 26 values; it stores received
// program and edit-buffer dumps, applies received NRPNs to its edit buffer (the global NRPNs
// 4096-4124 to its globals) and loads a slot into the edit buffer on bank select (CC 32) plus
// program change. It keeps 8 banks of 128 programs.
//
// JACK's process thread only moves bytes; a worker thread of the simulator parses and answers.
class Ver2Simulator
{
public:
    // The global dump's values (slot 10 unused) and the NRPNs that set them.
    static constexpr int GlobalCount = 26;
    static constexpr int FirstGlobalNrpn = 4096;
    static constexpr int LastGlobalNrpn = 4124;

    Ver2Simulator();
    ~Ver2Simulator();
    Ver2Simulator(const Ver2Simulator &) = delete;
    Ver2Simulator &operator=(const Ver2Simulator &) = delete;

    // Another client name (before start): the ports become "<name> out" and "<name> in". Used to
    // stand in for other MIDI devices, such as a controller keyboard.
    void setClientName(const QString &name) { m_name = name; }
    // Other port names (before start), as a USB instrument's ports are named ("VER2 MIDI out",
    // "VER2 MIDI in"); empty keeps "<name> out" or "<name> in".
    void setPortNames(const QString &outPort, const QString &inPort)
    {
        m_outPortName = outPort;
        m_inPortName = inPort;
    }
    // The input port on a client of its own of that name (before start), as some bridges show a
    // device: two clients, one port each. Empty (the default): both ports on one client.
    void setInputClientName(const QString &name) { m_inClientName = name; }
    // How long start() waits between registering the ports and activating the clients, as a
    // device's client that prepares itself before it runs: meanwhile its ports are listed but
    // JACK refuses to connect them. 0 (the default): at once.
    void setActivationDelay(std::chrono::milliseconds delay) { m_activationDelay = delay; }
    // How long stop() waits between deactivating a client and closing it, as a device's client
    // that tidies up before it ends: meanwhile its ports are still listed, unconnected. Two clients
    // go one after the other, the input's first. 0 (the default): at once.
    void setCloseDelay(std::chrono::milliseconds delay) { m_closeDelay = delay; }

    // Opens the client on the JACK server JACK_DEFAULT_SERVER names. False (with a reason) when
    // no server answers.
    bool start(QString *error = nullptr);
    // Closes the clients the normal way: deactivated, then closed.
    void stop();
    bool isRunning() const;
    // Unregisters both ports while the clients stay (false), or registers them again under the
    // same names (true), as a bridge does when a USB instrument is unplugged and plugged in.
    // False when a port could not be registered.
    bool setPortsRegistered(bool registered);
    // Full JACK names of the two ports ("ver2:ver2 out", "ver2:ver2 in"; JACK may rename the
    // client when another "ver2" exists).
    QString outputPortName() const;
    QString inputPortName() const;

    // Behaviour: a silent instrument answers no request; a late one waits before answering.
    void setSilent(bool silent);
    void setReplyDelay(std::chrono::milliseconds delay);
    // Falls silent (as setSilent(true)) right after answering the request of that slot.
    void setSilentAfter(int bank, int program);
    // From the first request (program, edit-buffer or global) whose command byte is fromCommand
    // on, count requests of any kind go unanswered, as if lost on their way; the others are
    // answered as before.
    void leaveUnanswered(int fromCommand, int count);
    // The next answer to a request of that slot waits this long instead (once).
    void delayReplyOnce(int bank, int program, std::chrono::milliseconds delay);
    // Holds this simulator's part of the JACK cycle that carries the next answer to a request of
    // that slot (once), from when the answer has left, until releaseHeldCycle() or for at most
    // longest (keep it below the test server's time-out of two seconds). The server runs its
    // cycles one after the other, so no client's part of a later cycle runs meanwhile: a loaded
    // machine that holds up the server, made to order.
    void holdCycleAfterReply(int bank, int program, std::chrono::milliseconds longest);
    void releaseHeldCycle();
    // Whether that cycle is held now: from before the answer counts as left (replyLeftUs) until
    // the hold ends.
    bool holdingCycle() const { return m_holding; }
    // The time the instrument needs to store a received program dump: a program dump that
    // surely arrived sooner than that after the last one it stored is dropped and counted. 0
    // (the default) stores every dump. Where a loaded machine leaves it open when a dump left the
    // editor (see receivedLeftAfterUs), the dump is given the longest gap it can have had: the
    // instrument stands for a USB one, which receives each message as the host passes it on,
    // however late this simulator's own part of the JACK cycle runs.
    void setWriteTime(std::chrono::milliseconds time);
    int droppedDumps() const;
    // A link paced like a MIDI cable (31,250 baud: 320 µs a byte), each way one message after
    // another: a received message is taken (and its arrival time noted) when its last byte has
    // crossed, and an answer reaches the editor when its last byte has crossed. Off by default:
    // messages are taken and answered as soon as JACK carries them. Applies to the messages that
    // come or are answered from then on.
    void setWirePaced(bool paced) { m_wirePaced = paced; }
    static constexpr qint64 WireUsPerByte = 320;
    // Program dumps stored so far, in the order they were stored (bank * 128 + program).
    std::vector<int> storedSlots() const;
    void clearStoredSlots();
    // Which edit-buffer byte a received NRPN number changes (-1: none). The default is the
    // editor's parameter table.
    void setParameterMap(std::function<int(int nrpn)> map);

    // Sends an NRPN change of its own: CC 99, 98, 6, 38 on the channel.
    void sendNrpn(int number, int value, int channel = 0);
    // A knob turned on the instrument: the change goes into its edit buffer, then out as NRPN.
    void turnParameter(int number, int value, int channel = 0);
    // A program chosen on the instrument: the slot is loaded into its edit buffer, then bank
    // select (CC 32) and program change go out.
    void selectProgram(int bank, int program, int channel = 0);
    // Sends any bytes as one event.
    void sendRaw(const QByteArray &bytes);
    // Sends count MIDI clocks (F8, each an event of its own) at the tempo, 24 to a quarter
    // note: each one clock period after the one before (the first at once after a pause).
    void sendClocks(int count, double beatsPerMinute);
    // Whether clocks of sendClocks still wait to leave.
    bool clocksPending() const;

    // Memory (2048-byte images) and globals (the values of the global dump).
    QByteArray program(int bank, int program) const;
    void setProgram(int bank, int program, const QByteArray &image);
    QByteArray editBuffer() const;
    void setEditBuffer(const QByteArray &image);
    QByteArray globals() const;
    void setGlobals(const QByteArray &values);
    int currentBank() const;

    // Notes sounding now: a note-on (velocity above 0) adds one to its channel and note, a note
    // off or note-on of velocity 0 takes one away (never below 0), All Notes Off (CC 123)
    // silences its channel. Counted with the note-ons and note-offs received so far.
    int soundingNotes(int channel, int note) const;
    int soundingNotes() const; // all channels and notes
    int noteOnsReceived() const;
    int noteOffsReceived() const;
    // The most significant data byte of the last pitch bend received on a channel; -1 when none
    // came.
    int lastPitchBendMsb(int channel) const;
    // Forgets the sounding notes and the counts.
    void clearNotes();

    // Every message received so far, whole (SysEx joined from its pieces), oldest first.
    QList<QByteArray> received() const;
    // The messages received so far, which are then forgotten (no message is lost between the two).
    QList<QByteArray> takeReceived();
    // When each of them arrived, in microseconds of the system clock: when the JACK cycle
    // that carried its first byte ran. A byte is taken by the first cycle after it was
    // sent, so a time lies at or after the send, up to a period later on a quiet machine and
    // more when the loaded server runs a cycle late.
    QList<qint64> receivedAtUs() const;
    // For each of them, a time before which it had not left the editor's port: when this
    // simulator's part of the JACK cycle before the one that carried its first byte ran. The
    // test server runs its cycles one after the other (synchronous mode), so the editor's part
    // of the carrying cycle ran between the two times; on a loaded machine either part may wake
    // late, by tens of milliseconds, so at[k] - leftAfter[k-1] is the longest the gap between
    // two messages can have been as they left, and at[k] - at[k-1] is no measure of it.
    QList<qint64> receivedLeftAfterUs() const;
    void clearReceived();
    // Number of MIDI events (pieces of messages included) that arrived so far, and that left.
    int eventCount() const;
    int sentEventCount() const { return m_sentEvents; }
    // When the latest answer to a request of that slot had left the instrument's port whole,
    // in microseconds of the system clock (as nowUs and receivedAtUs): the time of this
    // simulator's part of the JACK cycle that carried its last byte. 0 while no answer to that
    // slot has left.
    qint64 replyLeftUs(int bank, int program) const;
    // When the editor's port had surely read that answer's last byte: the time of this
    // simulator's part of the cycle after the one that carried it. The editor's part of a cycle
    // reads what this simulator put out in the same cycle or, when JACK runs the editor first
    // (its output feeds this simulator, so a connection back is read a cycle late), in the next
    // one; either way it has run before this simulator's part of the next cycle, as the test
    // server runs its cycles one after the other (synchronous mode). On a loaded machine that
    // cycle may come long after the one that carried the answer: until it has run, the editor
    // may not have the answer. 0 while not read.
    qint64 replyReadUs(int bank, int program) const;
    // The system clock in microseconds, as the times above.
    static qint64 nowUs();
    // Waits until at least count messages have been received; false on time-out.
    bool waitForReceived(int count, std::chrono::milliseconds timeout) const;

private:
    struct Pending
    {
        std::chrono::steady_clock::time_point due;
        QByteArray bytes;
        int slot = -1; // the program slot a program dump answers, -1 for anything else
    };
    // An answer handed to JACK, waiting for its last byte to leave and to be read.
    struct Leaving
    {
        int slot = 0;
        quint64 endByte = 0; // sent bytes counted up to and with its last one
        bool left = false;
    };
    // A received event waiting to have crossed the paced link.
    struct Inbound
    {
        qint64 atUs = 0;  // JACK time of its arrival (on the paced link: when it has crossed)
        qint64 leftAfterUs = 0; // it had not left the editor before (on the paced link: crossed)
        qint64 dueUs = 0; // when it is taken: its arrival on the paced link, else at once (0)
        QByteArray bytes;
    };

    static int process(unsigned int frames, void *self);
    // The input client's and the output client's parts when the ports are on two clients.
    static int processInput(unsigned int frames, void *self);
    static int processOutput(unsigned int frames, void *self);
    // JACK's notification thread of the output's client: a client came or went.
    static void onClientRegistration(const char *name, int registered, void *self);
    // Closes the input's client, then the output's once JACK has told it so.
    void closeClients();
    void readPort(unsigned int frames);  // with m_portsLock held
    void writePort(unsigned int frames); // with m_portsLock held
    jack_client_t *inputClient() const { return m_inClient ? m_inClient : m_client; }
    QString outPortName() const;
    QString inPortName() const;
    void work();
    void readInbound();
    void takeEvent(const QByteArray &event, qint64 atUs, qint64 leftAfterUs);
    void handleMessage(const QByteArray &message, qint64 atUs, qint64 leftAfterUs);
    void handleSysex(const QByteArray &message);
    // Whether a request of that command goes unanswered (leaveUnanswered); counts it.
    bool unanswered(int command);
    void handleChannel(const QByteArray &message);
    void reply(const QByteArray &bytes, int slot = -1);
    void queueOut(const QByteArray &bytes, int slot = -1);
    quint64 writeOut(const QByteArray &bytes); // with m_outWrite held: the bytes queued so far, 0 once stopped
    void flushDue();
    void noteRepliesLeft();
    void applyNrpn(int number, int value); // with m_mutex held

    QString m_name = QStringLiteral("ver2");
    QString m_outPortName;
    QString m_inPortName;
    QString m_inClientName;
    std::chrono::milliseconds m_activationDelay{0};
    std::chrono::milliseconds m_closeDelay{0};
    jack_client_t *m_client = nullptr;
    jack_client_t *m_inClient = nullptr; // the input port's own client, when there are two
    std::string m_inClientJackName;       // its name as JACK gave it, set before activation
    bool m_clientActive = false;          // the output's client was activated
    std::atomic<bool> m_inClientGone{false}; // the output's client was told the input's went
    // The process threads skip their cycle while the ports are being unregistered or registered.
    std::mutex m_portsLock;
    jack_port_t *m_in = nullptr;
    jack_port_t *m_out = nullptr;
    jack_ringbuffer_t *m_inRing = nullptr;
    jack_ringbuffer_t *m_outRing = nullptr;
    std::mutex m_outWrite; // one writer at a time into m_outRing
    std::thread m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_events{0};
    std::atomic<int> m_sentEvents{0};
    // The bytes the process thread has put out so far, and the time of the cycle that put out
    // the last of them (written time first, so a reader never pairs bytes with an earlier time).
    std::atomic<quint64> m_sentBytes{0};
    std::atomic<qint64> m_sentBytesAtUs{0};
    // The bytes put out in the cycles before the latest one, which the editor has read by then,
    // and the time of the latest one (written in the same order).
    std::atomic<quint64> m_readBytes{0};
    std::atomic<qint64> m_readBytesAtUs{0};
    quint64 m_queuedBytes = 0; // with m_outWrite held: bytes handed to the out ring so far
    std::atomic<bool> m_wirePaced{false};
    jack_time_t m_lastCycleUs = 0; // process thread: when its part of the cycle before ran
    // holdCycleAfterReply: the slot whose answer is waited for (-1 none), the count of bytes
    // put out with its last one (0 none), how long at most, and whether the hold is released.
    std::atomic<int> m_holdSlot{-1};
    std::atomic<quint64> m_holdAfterByte{0};
    std::atomic<qint64> m_holdLongestUs{0};
    std::atomic<bool> m_holdReleased{false};
    std::atomic<bool> m_holding{false};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_receivedChanged;
    std::vector<QByteArray> m_programs;
    QByteArray m_edit;
    QByteArray m_globals;
    QList<QByteArray> m_received;
    QList<qint64> m_receivedAt;
    QList<qint64> m_receivedLeftAfter;
    std::deque<Pending> m_pending;
    std::chrono::steady_clock::time_point m_lastClockDue{};
    std::chrono::steady_clock::time_point m_outWireFree{}; // paced link: when the last answer has crossed
    int m_clocksQueued = 0;
    std::function<int(int)> m_parameterMap;
    bool m_silent = false;
    std::chrono::milliseconds m_delay{0};
    int m_silentAfter = -1; // slot (bank * 128 + program), -1 none
    int m_delayOnceSlot = -1;
    int m_unansweredFrom = -1; // the command whose first request starts leaving them unanswered
    int m_unansweredLeft = 0;  // requests still to leave unanswered
    bool m_leavingUnanswered = false;
    std::chrono::milliseconds m_delayOnce{0};
    std::chrono::milliseconds m_writeTime{0};
    qint64 m_lastStoredLeftAfterUs = 0;
    bool m_storedAny = false;
    int m_dropped = 0;
    std::vector<int> m_storedSlots;
    std::deque<Leaving> m_leaving;
    std::vector<qint64> m_replyLeftUs; // per slot, 0 none
    std::vector<qint64> m_replyReadUs; // per slot, 0 none
    std::array<int, 16 * 128> m_sounding{};
    std::array<int, 16> m_pitchMsb{};
    int m_noteOns = 0;
    int m_noteOffs = 0;

    // Worker-only state.
    std::deque<Inbound> m_inbound; // read from JACK, not yet taken
    qint64 m_inWireFreeUs = 0;     // paced link: when the last received event has crossed
    qint64 m_inWireFreeLeftAfterUs = 0; // the same, from the times it had not left the editor before
    qint64 m_eventUs = 0; // arrival time of the event being taken
    qint64 m_eventLeftAfterUs = 0;
    QByteArray m_sysex;
    qint64 m_sysexAt = 0;
    qint64 m_sysexLeftAfter = 0;
    bool m_inSysex = false;
    int m_bank = 0;
    int m_paramMsb = 0;
    int m_paramLsb = 0;
    int m_valueMsb = 0;
};
