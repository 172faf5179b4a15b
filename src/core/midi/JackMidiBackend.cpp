#include "core/midi/JackMidiBackend.h"

#include "core/midi/ClientCloser.h"
#include "core/midi/LaterSendTiming.h"
#include "core/midi/MidiCc.h"
#include "core/midi/MidiPortNames.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char *const OutputPortName = "outport";
const char *const InputPortNames[2] = {"inport", "kbd inport"};

// A received event in the ring: its input port, its length, then its bytes.
struct ReceivedHeader
{
    quint8 port;
    quint32 size;
};
constexpr size_t ReceivedHeaderBytes = 1 + sizeof(quint32);
// A message to send in the ring: its length and the spacing it keeps from the SysEx before
// (microseconds, 0: none), then its bytes.
struct SendHeader
{
    quint32 size;
    quint32 spacingUs;
};
constexpr size_t SendHeaderBytes = sizeof(SendHeader);

// After the last bytes left, the close waits this long at most for the cycle that carries them.
constexpr int FlushMs = 250;
// The longest the user-interface thread hands received events on at one go.
constexpr qint64 DrainSliceMs = 10;

bool peekReceived(jack_ringbuffer_t *ring, ReceivedHeader &header)
{
    char raw[ReceivedHeaderBytes];
    if (jack_ringbuffer_peek(ring, raw, ReceivedHeaderBytes) != ReceivedHeaderBytes)
        return false;
    header.port = quint8(raw[0]);
    std::memcpy(&header.size, raw + 1, sizeof(header.size));
    return jack_ringbuffer_read_space(ring) >= ReceivedHeaderBytes + header.size;
}

// jack_connect's answer for a pair that is connected already: EEXIST (a server that gives the
// error's negative is understood too).
bool alreadyConnected(int result)
{
    return result == EEXIST || result == -EEXIST;
}

bool makeWakePipe(int &readEnd, int &writeEnd)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    for (int fd : fds) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    readEnd = fds[0];
    writeEnd = fds[1];
    return true;
}

// Locks the ring's pages in memory where the JACK library and the limits allow it, and writes
// every page once, which brings them in either way (the library may answer the lock without
// locking anything).
void prefault(jack_ringbuffer_t *ring)
{
    static_cast<void>(jack_ringbuffer_mlock(ring));
    std::memset(ring->buf, 0, ring->size);
}

// While it lives, JACK's library writes none of its complaints: where no server is the normal
// answer (a look for one), they say nothing.
class JackComplaintsKept
{
public:
    JackComplaintsKept() : m_errors(jack_error_callback), m_infos(jack_info_callback)
    {
        jack_set_error_function([](const char *) {});
        jack_set_info_function([](const char *) {});
    }
    ~JackComplaintsKept()
    {
        jack_set_error_function(m_errors);
        jack_set_info_function(m_infos);
    }
    JackComplaintsKept(const JackComplaintsKept &) = delete;
    JackComplaintsKept &operator=(const JackComplaintsKept &) = delete;

private:
    void (*m_errors)(const char *);
    void (*m_infos)(const char *);
};

} // namespace

JackMidiBackend::JackMidiBackend() = default;

JackMidiBackend::~JackMidiBackend()
{
    close();
}

bool JackMidiBackend::open(const QString &clientName, ReceiveHandler onReceive)
{
    close();
    m_clientName = clientName;
    m_ownThread = std::this_thread::get_id();
    if (!openClient())
        return false;
    m_received = jack_ringbuffer_create(ReceiveRingBytes);
    m_toSend = jack_ringbuffer_create(SendRingBytes);
    if (!m_received || !m_toSend || !makeWakePipe(m_wakeRead, m_wakeWrite)) {
        close();
        return false;
    }
    // The rings' pages are made resident now, not one by one as the first megabyte of a
    // transfer passes through them: a fault on the process thread is a stall of the audio
    // cycle, one on the user-interface thread a cost on every early program of a transfer.
    prefault(m_received);
    prefault(m_toSend);
    m_notifier = new QSocketNotifier(qintptr(m_wakeRead), QSocketNotifier::Read);
    QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { drain(); });
    m_settle = std::make_unique<QTimer>();
    m_settle->setSingleShot(true);
    QObject::connect(m_settle.get(), &QTimer::timeout, [this] { static_cast<void>(tellPortsChanged()); });
    m_serverRetry = std::make_unique<QTimer>();
    // A late try is no harm: the coarse timer lets the system bunch its wake-ups.
    m_serverRetry->setTimerType(Qt::CoarseTimer);
    QObject::connect(m_serverRetry.get(), &QTimer::timeout, [this] { lookForServer(); });
    m_onReceive = std::move(onReceive);
    m_alive = std::make_shared<bool>(true);
    m_wakePending = false;
    m_draining = false;
    m_dropped = 0;
    m_droppedNoted = 0;
    m_dropBurst = false;
    m_portsChanged = false;
    // The process thread and the notices start with the activation: the rest is ready first.
    if (jack_activate(m_client) != 0) {
        close();
        return false;
    }
    return true;
}

bool JackMidiBackend::openQuietly(const QString &clientName, ReceiveHandler onReceive)
{
    const JackComplaintsKept quiet;
    return open(clientName, std::move(onReceive));
}

bool JackMidiBackend::openClient()
{
    // JACK's client library has one lock for the process: while a close of ours still waits in
    // it, an open would wait for ever.
    if (ClientCloser::stillClosing())
        return false;
    jack_status_t status;
    m_client = jack_client_open(m_clientName.toUtf8().constData(), JackNoStartServer, &status);
    if (!m_client)
        return false;
    m_link = std::make_unique<Link>();
    m_link->backend = this;
    m_ownName = QString::fromUtf8(jack_get_client_name(m_client));
    m_output = jack_port_register(m_client, OutputPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    for (int i = 0; i < 2; ++i)
        m_inputs[i] = jack_port_register(m_client, InputPortNames[i], JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (!m_output || !m_inputs[0] || !m_inputs[1]) {
        closeClient();
        return false;
    }
    m_link->output = m_output;
    m_serverGone = false;
    m_settling = nullptr;
    m_outputConnected = false;
    // The callbacks reach this backend through the client's link, which its close cuts.
    Link *const link = m_link.get();
    jack_set_process_callback(m_client, &JackMidiBackend::process, link);
    jack_on_shutdown(m_client, &JackMidiBackend::onShutdown, link);
    jack_on_info_shutdown(m_client, &JackMidiBackend::onInfoShutdown, link);
    jack_set_client_registration_callback(m_client, &JackMidiBackend::onClientRegistration, link);
    jack_set_port_registration_callback(m_client, &JackMidiBackend::onPortRegistration, link);
    jack_set_port_connect_callback(m_client, &JackMidiBackend::onPortConnect, link);
    jack_set_graph_order_callback(m_client, &JackMidiBackend::onGraphOrder, link);
    return true;
}

void JackMidiBackend::closeClient(bool active)
{
    if (m_client) {
        // From here on the client's callbacks reach nothing of this backend, which may go while
        // the close still waits, or open another client once it has ended.
        std::unique_ptr<Link> link = std::move(m_link);
        {
            const std::lock_guard<std::shared_mutex> alone(link->lock);
            link->backend = nullptr;
        }
        jack_client_t *const client = std::exchange(m_client, nullptr);
        Link *const owned = link.release();
        const auto end = [client, owned, active] {
            // The link goes once the client's threads have ended.
            const std::unique_ptr<Link> ending(owned);
            if (active)
                jack_deactivate(client);
            jack_client_close(client);
        };
        // JACK's library may hold the close for ever: on the thread that opened the client it
        // runs on a thread of its own, waited for a moment at most. Another thread closing is
        // that of a close bounded already (ClientCloser, after prepareClose()).
        if (std::this_thread::get_id() == m_ownThread)
            static_cast<void>(ClientCloser::run(end, closeListener()));
        else
            end();
    }
    m_output = nullptr;
    m_inputs[0] = m_inputs[1] = nullptr;
}

bool JackMidiBackend::isOpen() const
{
    return m_client != nullptr;
}

QString JackMidiBackend::clientName() const
{
    return m_ownName;
}

int JackMidiBackend::process(jack_nframes_t frames, void *arg)
{
    // The real-time thread never waits: a cycle that meets the backend letting go does nothing.
    auto *link = static_cast<Link *>(arg);
    const std::shared_lock<std::shared_mutex> held(link->lock, std::try_to_lock);
    if (!held.owns_lock() || !link->backend) {
        // What the last cycle wrote does not leave again.
        jack_midi_clear_buffer(jack_port_get_buffer(link->output, frames));
        return 0;
    }
    JackMidiBackend *const self = link->backend;
    self->receive(frames);
    self->transmit(frames);
    ++self->m_cycles;
    return 0;
}

void JackMidiBackend::notice(void *arg, bool serverGone)
{
    // JACK's notification thread; a backend that let go of the client hears nothing more of it.
    auto *link = static_cast<Link *>(arg);
    const std::shared_lock<std::shared_mutex> held(link->lock);
    if (JackMidiBackend *const self = link->backend) {
        if (serverGone)
            self->m_serverGone = true;
        self->noticeGraphChange();
    }
}

void JackMidiBackend::onShutdown(void *arg)
{
    // JACK's thread, the client's last call: the user-interface thread closes it and looks
    // for a server again.
    notice(arg, true);
}

void JackMidiBackend::onInfoShutdown(jack_status_t, const char *, void *arg)
{
    onShutdown(arg);
}

void JackMidiBackend::onClientRegistration(const char *, int, void *arg)
{
    notice(arg, false);
}

void JackMidiBackend::onPortRegistration(jack_port_id_t, int, void *arg)
{
    notice(arg, false);
}

void JackMidiBackend::onPortConnect(jack_port_id_t, jack_port_id_t, int, void *arg)
{
    notice(arg, false);
}

int JackMidiBackend::onGraphOrder(void *arg)
{
    notice(arg, false);
    return 0;
}

void JackMidiBackend::noticeGraphChange()
{
    // JACK's notification thread: only a flag and a wake-up; the user-interface thread looks.
    m_portsChanged = true;
    wake();
}

void JackMidiBackend::setPortsChangedHandler(PortsChangedHandler handler)
{
    m_onPortsChanged = std::move(handler);
}

bool JackMidiBackend::tellPortsChanged()
{
    if (!m_onPortsChanged)
        return true;
    const std::shared_ptr<bool> alive = m_alive;
    const PortsChangedHandler portsChanged = m_onPortsChanged;
    portsChanged();
    return alive && *alive;
}

void JackMidiBackend::startSettle()
{
    m_extraLooks = 0;
    if (m_settle)
        m_settle->start(GraphSettleMs);
}

void JackMidiBackend::lookAgainSoon()
{
    // A few tries after each notice: what still fails then waits for the next change.
    constexpr int MaxExtraLooks = 10;
    if (!m_settle || m_settle->isActive() || m_extraLooks >= MaxExtraLooks)
        return;
    ++m_extraLooks;
    m_settle->start(GraphSettleMs);
}

bool JackMidiBackend::mustAsk(int row, jack_port_t *own, const QByteArray &endpoint) const
{
    if (jack_port_connected_to(own, endpoint.constData()) != 0)
        return false;
    return m_thereAtCycle[row] != m_cycles.load() + 1;
}

MidiBackend::Ensured JackMidiBackend::serverAnswered(int row, int result)
{
    if (alreadyConnected(result)) {
        m_thereAtCycle[row] = m_cycles.load() + 1;
        return Ensured::AlreadyThere;
    }
    return result == 0 ? Ensured::MadeNow : Ensured::Failed;
}

MidiBackend::Ensured JackMidiBackend::ensureInputConnected(InputPort port, const QString &endpointId)
{
    if (!m_client || !m_inputs[port] || m_serverGone)
        return Ensured::Failed;
    const QByteArray name = endpointId.toUtf8();
    const int row = 1 + port;
    if (!mustAsk(row, m_inputs[port], name))
        return Ensured::AlreadyThere;
    return serverAnswered(row, jack_connect(m_client, name.constData(), jack_port_name(m_inputs[port])));
}

MidiBackend::Ensured JackMidiBackend::ensureOutputConnected(const QString &endpointId)
{
    if (!m_client || !m_outputConnected || m_serverGone)
        return Ensured::Failed;
    const QByteArray name = endpointId.toUtf8();
    jack_port_t *destination = jack_port_by_name(m_client, name.constData());
    if (!destination)
        return Ensured::Failed;
    if (!mustAsk(0, m_output, name))
        return Ensured::AlreadyThere;
    const int result = connectOutputHeld(destination, name);
    return result == 0 ? Ensured::MadeNow : serverAnswered(0, result);
}

int JackMidiBackend::connectOutputHeld(jack_port_t *destination, const QByteArray &name)
{
    m_settleLimit = jack_get_time() + jack_time_t(SettleLimitMs) * 1000;
    m_settling = destination;
    const int result = jack_connect(m_client, jack_port_name(m_output), name.constData());
    if (result != 0 && !alreadyConnected(result))
        m_settling.compare_exchange_strong(destination, nullptr);
    return result;
}

void JackMidiBackend::loseServer()
{
    // The server ended the client's threads: what is left of the client is closed, and nothing
    // that waited to be sent will leave.
    closeClient();
    m_outputConnected = false;
    m_settling = nullptr;
    for (LaterSlot &slot : m_later)
        slot.word = laterWord(laterTicket(slot.word), LaterFree);
    m_sysexOpen = false;
    jack_ringbuffer_reset(m_toSend);
    m_serverRetry->start(ServerRetryMs);
}

void JackMidiBackend::lookForServer()
{
    if (m_client) {
        m_serverRetry->stop();
        return;
    }
    // No server is the normal answer here: JACK's complaints about each try say nothing. While a
    // close of ours still waits nothing opens, and the next look tries again.
    bool opened = false;
    {
        const JackComplaintsKept quiet;
        opened = openClient() && jack_activate(m_client) == 0;
    }
    if (!opened) {
        closeClient();
        return;
    }
    m_serverRetry->stop();
    // The ports of the new server are listed and the chosen ones connected, at once and again
    // once its graph has settled.
    startSettle();
    static_cast<void>(tellPortsChanged());
}

void JackMidiBackend::receive(jack_nframes_t frames)
{
    void *buffers[2];
    uint32_t counts[2];
    uint32_t next[2] = {0, 0};
    jack_midi_event_t events[2];
    bool have[2];
    for (int p = 0; p < 2; ++p) {
        buffers[p] = jack_port_get_buffer(m_inputs[p], frames);
        counts[p] = jack_midi_get_event_count(buffers[p]);
        have[p] = false;
    }
    bool any = false;
    for (;;) {
        // The next event of each port; of the two, the earlier goes first.
        for (int p = 0; p < 2; ++p) {
            while (!have[p] && next[p] < counts[p]) {
                have[p] = jack_midi_event_get(&events[p], buffers[p], next[p]++) == 0 && events[p].size > 0;
            }
        }
        if (!have[0] && !have[1])
            break;
        const int p = !have[1] || (have[0] && events[0].time <= events[1].time) ? 0 : 1;
        have[p] = false;
        const jack_midi_event_t &event = events[p];
        const quint32 size = quint32(event.size);
        if (jack_ringbuffer_write_space(m_received) < ReceivedHeaderBytes + size) {
            ++m_dropped; // the user-interface thread is far behind: drop rather than block
            continue;
        }
        char header[ReceivedHeaderBytes];
        header[0] = char(p);
        std::memcpy(header + 1, &size, sizeof(size));
        jack_ringbuffer_write(m_received, header, ReceivedHeaderBytes);
        jack_ringbuffer_write(m_received, reinterpret_cast<const char *>(event.buffer), size);
        any = true;
    }
    if (any)
        wake();
}

void JackMidiBackend::transmit(jack_nframes_t frames)
{
    void *out = jack_port_get_buffer(m_output, frames);
    jack_midi_clear_buffer(out);
    if (jack_port_t *destination = m_settling.load()) {
        // Once the connection is part of this cycle's graph, the destination reads what is
        // written now; until then the bytes wait.
        if (jack_port_connected_to(m_output, jack_port_name(destination)) <= 0 && jack_get_time() < m_settleLimit.load())
            return;
        m_settling.compare_exchange_strong(destination, nullptr);
    }
    bool wrote = false;
    SendHeader header = {};
    quint32 &size = header.size;
    jack_time_t now = 0; // read once, when something is to be sent
    while (jack_ringbuffer_peek(m_toSend, reinterpret_cast<char *>(&header), SendHeaderBytes) == SendHeaderBytes
           && jack_ringbuffer_read_space(m_toSend) >= SendHeaderBytes + size) {
        if (now == 0)
            now = jack_get_time();
        // A SysEx handed over with a spacing waits until the one before has been out so long.
        if (header.spacingUs > 0 && now < m_lastSysexEnd + header.spacingUs)
            break;
        if (jack_midi_max_event_size(out) < size) {
            if (wrote)
                break; // full for this cycle: the rest leaves in the next one
            // Larger than an empty port buffer: it can never leave.
            jack_ringbuffer_read_advance(m_toSend, SendHeaderBytes + size);
            continue;
        }
        jack_midi_data_t *data = jack_midi_event_reserve(out, 0, size);
        if (!data)
            break;
        jack_ringbuffer_read_advance(m_toSend, SendHeaderBytes);
        jack_ringbuffer_read(m_toSend, reinterpret_cast<char *>(data), size);
        wrote = true;
        if (std::memchr(data, MidiCc::SysexEnd, size))
            m_lastSysexEnd = now;
    }
    transmitLater(out, frames);
}

void JackMidiBackend::transmitLater(void *out, jack_nframes_t frames)
{
    // Behind everything handed over before, and never between the pieces of a SysEx.
    if (jack_ringbuffer_read_space(m_toSend) > 0 || m_sysexOpen.load())
        return;
    // Most cycles have none waiting: they return without asking JACK for its times.
    if (std::none_of(std::begin(m_later), std::end(m_later), [](const LaterSlot &slot) {
            return laterState(slot.word.load(std::memory_order_acquire)) == LaterWaiting;
        }))
        return;
    // A message is due by the system clock when the cycle runs; JACK's estimate of the
    // cycle's times only places it within the cycle (LaterSendTiming).
    LaterSendTiming::CycleEstimate cycle;
    jack_nframes_t cycleFrame = 0;
    float periodUs = 0;
    cycle.valid = jack_get_cycle_times(m_client, &cycleFrame, &cycle.start, &cycle.nextStart, &periodUs) == 0;
    cycle.frames = frames;
    const jack_time_t now = jack_get_time();
    const auto frameOf = [&](jack_time_t due) { return LaterSendTiming::frameFor(due, now, cycle); };
    for (;;) {
        // The earliest due one first, so frames never go back within the buffer.
        LaterSlot *next = nullptr;
        quint64 nextWord = 0;
        jack_time_t nextDue = 0;
        for (LaterSlot &slot : m_later) {
            const quint64 word = slot.word.load(std::memory_order_acquire);
            if (laterState(word) != LaterWaiting)
                continue;
            const jack_time_t due = slot.due.load(std::memory_order_relaxed);
            if (frameOf(due) && (!next || due < nextDue || (due == nextDue && laterTicket(word) < laterTicket(nextWord)))) {
                next = &slot;
                nextWord = word;
                nextDue = due;
            }
        }
        if (!next)
            return;
        const quint64 ticket = laterTicket(nextWord);
        if (!next->word.compare_exchange_strong(nextWord, laterWord(ticket, LaterTaken), std::memory_order_acq_rel))
            continue; // withdrawn meanwhile, perhaps with another message in its place: look again
        // Taken, the slot is this thread's: its time is the one it was chosen by.
        jack_midi_data_t *data = jack_midi_event_reserve(out, frameOf(nextDue).value_or(0), next->size);
        if (!data) {
            // The buffer of this cycle is full: it leaves with the next one.
            next->word.store(laterWord(ticket, LaterWaiting), std::memory_order_release);
            return;
        }
        std::memcpy(data, next->bytes, next->size);
        next->word.store(laterWord(ticket, LaterFree), std::memory_order_release);
    }
}

void JackMidiBackend::wake()
{
    // One byte per batch: the user-interface thread resets the flag before it reads the ring.
    if (m_wakePending.exchange(true))
        return;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeWrite, &byte, 1);
}

void JackMidiBackend::deliverReceived()
{
    if (m_client && !m_draining)
        drain(true);
}

void JackMidiBackend::deliverAllReceived(int budgetMs)
{
    // Once the close has begun (prepareClose) nothing is handed on.
    if (!m_client || m_draining || !m_alive)
        return;
    const std::shared_ptr<bool> alive = m_alive;
    QElapsedTimer spent;
    spent.start();
    while (jack_ringbuffer_read_space(m_received) > 0 && !spent.hasExpired(budgetMs)) {
        drain();
        if (!*alive || !m_client)
            return; // a handler closed the client
    }
}

void JackMidiBackend::drain(bool whole)
{
    // Once the close has begun (prepareClose) nothing is handed on.
    if (m_draining || !m_alive)
        return;
    m_draining = true;
    const std::shared_ptr<bool> alive = m_alive;
    drainRing(whole);
    // A handler that closed the client may have ended this object too; open() clears the flag.
    if (*alive)
        m_draining = false;
}

void JackMidiBackend::drainRing(bool whole)
{
    // One byte per batch: a read that does not fill the buffer has emptied the pipe, and
    // saves a second read that would only find it empty.
    char junk[64];
    while (::read(m_wakeRead, junk, sizeof junk) == ssize_t(sizeof junk)) {
    }
    m_wakePending = false;
    noteDrops(false);
    const std::shared_ptr<bool> alive = m_alive;
    if (m_serverGone && m_client)
        loseServer();
    if (m_portsChanged.exchange(false)) {
        // A look now, and one once the graph has settled.
        startSettle();
        if (!tellPortsChanged())
            return; // the handler closed the client
    }
    // Only what is there now, and for a slice of time at most: under a flood the event loop
    // still gets its turn (a signal to end, a repaint, a click), and the rest of the ring wakes
    // this again after it. Events that come meanwhile wake this again too. A whole drain takes
    // all that is there now, however long its handlers take (on a loaded machine the slice may
    // run out in the middle of a single message).
    size_t budget = jack_ringbuffer_read_space(m_received);
    QElapsedTimer slice;
    slice.start();
    const ReceiveHandler handler = m_onReceive;
    ReceivedHeader header;
    QByteArray bytes;
    while (budget > 0 && peekReceived(m_received, header)) {
        jack_ringbuffer_read_advance(m_received, ReceivedHeaderBytes);
        bytes.resize(qsizetype(header.size));
        jack_ringbuffer_read(m_received, bytes.data(), header.size);
        budget -= std::min(budget, ReceivedHeaderBytes + header.size);
        if (handler)
            handler(header.port == 0 ? SynthInput : KeyboardInput, bytes);
        if (!*alive)
            return; // the handler closed the client
        if (!whole && slice.hasExpired(DrainSliceMs)) {
            wake();
            return;
        }
    }
    noteDrops(jack_ringbuffer_read_space(m_received) == 0);
}

void JackMidiBackend::noteDrops(bool ringEmpty)
{
    const int dropped = m_dropped.load();
    if (dropped != m_droppedNoted && !m_dropBurst)
        qWarning("MIDI input: the program fell behind and dropped received events (%d so far)", dropped);
    m_dropBurst = (m_dropBurst || dropped != m_droppedNoted) && !ringEmpty;
    m_droppedNoted = dropped;
}

QList<MidiBackend::Endpoint> JackMidiBackend::endpoints(unsigned long flags)
{
    QList<Endpoint> list;
    if (!m_client)
        return list;
    const char **names = jack_get_ports(m_client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags);
    if (!names)
        return list;
    for (const char **name = names; *name; ++name) {
        const QString id = QString::fromUtf8(*name);
        const QString display = MidiPortNames::displayName(id, false);
        if (!MidiPortNames::isOwnPort(display, m_clientName))
            list.append({id, display});
    }
    jack_free(names);
    return list;
}

QList<MidiBackend::Endpoint> JackMidiBackend::sources()
{
    return endpoints(JackPortIsOutput);
}

QList<MidiBackend::Endpoint> JackMidiBackend::destinations()
{
    return endpoints(JackPortIsInput);
}

bool JackMidiBackend::connectInput(InputPort port, const QString &endpointId)
{
    if (!m_client)
        return false;
    disconnectInput(port);
    const QByteArray source = endpointId.toUtf8();
    if (!jack_port_by_name(m_client, source.constData()))
        return false;
    const int result = jack_connect(m_client, source.constData(), jack_port_name(m_inputs[port]));
    return result == 0 || alreadyConnected(result);
}

void JackMidiBackend::disconnectInput(InputPort port)
{
    if (m_client && m_inputs[port])
        jack_port_disconnect(m_client, m_inputs[port]);
}

bool JackMidiBackend::connectOutput(const QString &endpointId)
{
    if (!m_client)
        return false;
    disconnectOutput();
    const QByteArray name = endpointId.toUtf8();
    jack_port_t *destination = jack_port_by_name(m_client, name.constData());
    if (!destination)
        return false;
    const int result = connectOutputHeld(destination, name);
    if (result != 0 && !alreadyConnected(result))
        return false;
    m_outputConnected = true;
    return true;
}

void JackMidiBackend::disconnectOutput()
{
    // What was handed over leaves first: the quit sends the sequencers off and disconnects in
    // the same moment, before JACK's next cycle has taken the bytes.
    if (m_client && m_outputConnected && !m_serverGone)
        waitUntilSent();
    if (m_client && m_output)
        jack_port_disconnect(m_client, m_output);
    m_outputConnected = false;
    m_settling = nullptr;
    dropLater();
    m_sysexOpen = false;
}

bool JackMidiBackend::isOutputConnected() const
{
    return m_client && m_outputConnected;
}

bool JackMidiBackend::send(const QByteArray &bytes)
{
    if (!isOutputConnected() || m_serverGone)
        return false;
    if (bytes.isEmpty())
        return true;
    const quint32 size = quint32(bytes.size());
    const std::lock_guard<std::mutex> lock(m_sendLock);
    if (jack_ringbuffer_write_space(m_toSend) < SendHeaderBytes + size) {
        // The message this piece belongs to is given up: what waits for its end goes on.
        m_sysexOpen = false;
        return false;
    }
    // Whether a SysEx is still open after these bytes: its last start or end decides (real-time
    // bytes may come between). Marked open before the piece is in the ring, closed after.
    bool open = m_sysexOpen.load();
    for (qsizetype i = bytes.size() - 1; i >= 0; --i) {
        const auto byte = quint8(bytes[i]);
        if (byte == MidiCc::SysexStart || byte == MidiCc::SysexEnd) {
            open = byte == MidiCc::SysexStart;
            break;
        }
    }
    if (open)
        m_sysexOpen = true;
    // The spacing goes with the message: a window that ends the spacing while its last messages
    // still wait does not bunch them.
    const SendHeader header = {size, bytes.front() == char(MidiCc::SysexStart) ? quint32(m_sysexSpacingUs.load()) : 0};
    jack_ringbuffer_write(m_toSend, reinterpret_cast<const char *>(&header), SendHeaderBytes);
    jack_ringbuffer_write(m_toSend, bytes.constData(), size);
    if (!open)
        m_sysexOpen = false;
    return true;
}

quint64 JackMidiBackend::sendLater(const QByteArray &bytes, int delayMs)
{
    if (!isOutputConnected() || m_serverGone || bytes.isEmpty() || quint32(bytes.size()) > LaterBytes)
        return 0;
    const std::lock_guard<std::mutex> lock(m_sendLock);
    for (LaterSlot &slot : m_later) {
        if (laterState(slot.word.load(std::memory_order_acquire)) != LaterFree)
            continue;
        // A free slot is this thread's alone until it is marked waiting.
        const quint64 ticket = nextLaterTicket();
        slot.due.store(jack_get_time() + jack_time_t(std::max(0, delayMs)) * 1000, std::memory_order_relaxed);
        slot.size = quint32(bytes.size());
        std::memcpy(slot.bytes, bytes.constData(), slot.size);
        slot.word.store(laterWord(ticket, LaterWaiting), std::memory_order_release);
        return ticket;
    }
    return 0;
}

void JackMidiBackend::setSysexSpacing(int ms)
{
    m_sysexSpacingUs = quint32(std::clamp(ms, 0, 60'000)) * 1000;
}

bool JackMidiBackend::cancelLater(quint64 ticket)
{
    if (ticket == 0)
        return false;
    const std::lock_guard<std::mutex> lock(m_sendLock);
    for (LaterSlot &slot : m_later) {
        if (laterTicket(slot.word.load(std::memory_order_acquire)) != ticket)
            continue;
        for (;;) {
            quint64 word = laterWord(ticket, LaterWaiting);
            if (slot.word.compare_exchange_strong(word, laterWord(ticket, LaterFree), std::memory_order_acq_rel))
                return true;
            if (word != laterWord(ticket, LaterTaken))
                return false; // it has left
            // The process thread is writing it, or finds its cycle full and puts it back:
            // a moment decides.
            std::this_thread::yield();
        }
    }
    return false;
}

void JackMidiBackend::dropLater()
{
    for (LaterSlot &slot : m_later) {
        quint64 word = slot.word.load(std::memory_order_acquire);
        if (laterState(word) == LaterWaiting)
            slot.word.compare_exchange_strong(word, laterWord(laterTicket(word), LaterFree), std::memory_order_acq_rel);
    }
}

void JackMidiBackend::waitUntilSent()
{
    // Bytes still waiting for a settling connection leave when it has settled.
    const qint64 settling = m_settling ? qint64(m_settleLimit.load()) - qint64(jack_get_time()) : 0;
    const qint64 limitMs = FlushMs + std::max<qint64>(0, settling / 1000);
    QElapsedTimer clock;
    clock.start();
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::microseconds(500)); };
    while (jack_ringbuffer_read_space(m_toSend) > 0 && !m_serverGone && clock.elapsed() < limitMs)
        pause();
    // The process call that took the last bytes has returned once the count moved on; the
    // destination reads them in that same cycle.
    const quint32 cycles = m_cycles;
    while (m_cycles == cycles && !m_serverGone && clock.elapsed() < limitMs)
        pause();
}

void JackMidiBackend::close()
{
    if (m_client && m_outputConnected && !m_serverGone)
        waitUntilSent();
    closeClient(true);
    // The process thread reaches nothing here any more: nothing is being taken.
    for (LaterSlot &slot : m_later)
        slot.word = laterWord(laterTicket(slot.word), LaterFree);
    m_sysexOpen = false;
    releaseResources();
}

void JackMidiBackend::leaveOwnThread()
{
    // A drain that handed an event to the code closing the client stops there.
    if (m_alive)
        *m_alive = false;
    m_alive.reset();
    // Closing may be reached from a handler one of them called.
    for (std::unique_ptr<QTimer> *timer : {&m_settle, &m_serverRetry}) {
        if (*timer) {
            (*timer)->stop();
            timer->release()->deleteLater();
        }
    }
    if (m_notifier) {
        m_notifier->setEnabled(false);
        // Closing may be reached from a handler the notifier's own signal called.
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    m_onReceive = nullptr;
}

void JackMidiBackend::releaseResources()
{
    leaveOwnThread();
    if (m_wakeRead >= 0)
        ::close(m_wakeRead);
    if (m_wakeWrite >= 0)
        ::close(m_wakeWrite);
    m_wakeRead = m_wakeWrite = -1;
    if (m_received)
        jack_ringbuffer_free(m_received);
    if (m_toSend)
        jack_ringbuffer_free(m_toSend);
    m_received = m_toSend = nullptr;
    m_output = nullptr;
    m_inputs[0] = m_inputs[1] = nullptr;
    m_outputConnected = false;
}
