/*
 * Simulates the instrument over JACK MIDI for tests. JACK process callbacks, on one client or on
 * separate input and output clients, stamp incoming events into an input ring and drain an output
 * ring into the port. A worker thread started by start() reads the input ring, can pace it like a
 * serial MIDI wire, joins system-exclusive pieces, answers requests, stores dumps and applies
 * channel messages. Answers wait in m_pending until due, then leave in 512-byte records, and the
 * byte totals the callback publishes let noteRepliesLeft time each answer. Test-visible state sits
 * under m_mutex; stop() precedes freeing the rings.
 */
#include "Ver2Simulator.h"

#include "core/app/Declarations.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_Zip.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"

#include <jack/midiport.h>

#include <algorithm>
#include <utility>

namespace {

// 262144 bytes per ring; each record also carries a 4-byte size and, inbound, two timestamps.
constexpr size_t RingSize = 1 << 18;
// Long messages leave in pieces of this size, as a USB MIDI interface delivers them.
constexpr int OutPiece = 512;

// The program table's NRPN map, copied once so the worker thread never reads globals.
std::function<int(int)> tableMap()
{
    // A ParV[0] of zero is taken to mean the parameter table is not loaded yet.
    if (!Ver_2_Module::ParV[0])
        Ver_2_Module::Load_X6_Parameters();
    // Shared so that copies of the returned function use one vector; slots whose PampAt is 0 stay
    // -1, except slot 0, where index 0 is kept as a real answer.
    auto map = std::make_shared<std::vector<int>>(Ver_2_Module::PampSlots, -1);
    for (int n = 0; n < Ver_2_Module::PampSlots; ++n) {
        const qint64 index = Ver_2_Module::PampAt(n);
        if (index != 0 || n == 0)
            (*map)[n] = int(index);
    }
    (*map)[ProgramLayout::ImageSize] = ProgramLayout::LayerSize;
    // Numbers outside the vector give -1, which applyNrpn ignores.
    return [map](int nrpn) { return nrpn >= 0 && nrpn < int(map->size()) ? (*map)[nrpn] : -1; };
}

// The slot of the global dump that a global NRPN (4096-4124) sets, -1 for none: the numbers do
// not follow the slots, and 4106, 4108, 4110 and 4117 set nothing.
int globalSlot(int nrpn)
{
    // Indexed by nrpn - FirstGlobalNrpn: 4096 sets slot 1, 4097 slot 0, 4107 slot 12, and 4106
    // gives -1.
    static constexpr int Slots[] = {
        1,  0,  2,  3,  4,  5,  6,  7,  8,  9,  // 4096-4105
        -1, 12, -1, 14, -1, 13, 15, 17, 18, 19, // 4106-4115
        16, -1, 22, 21, 20, 23, 24, 11, 25,     // 4116-4124
    };
    const int at = nrpn - Ver2Simulator::FirstGlobalNrpn;
    // Numbers below the first or past the table's 29 entries give -1.
    return at >= 0 && at < int(std::size(Slots)) ? Slots[at] : -1;
}

bool writeSized(jack_ringbuffer_t *ring, const QByteArray &bytes)
{
    const quint32 size = quint32(bytes.size());
    // All or nothing: the size prefix and the bytes are written only when both fit, so a record is
    // not left half written for the reader.
    if (jack_ringbuffer_write_space(ring) < sizeof(size) + size)
        return false;
    jack_ringbuffer_write(ring, reinterpret_cast<const char *>(&size), sizeof(size));
    jack_ringbuffer_write(ring, bytes.constData(), size);
    return true;
}

} // namespace

// One image and two reply times per bank and program slot, all zero until set.
Ver2Simulator::Ver2Simulator()
    : m_programs(ProgramLayout::Banks * ProgramLayout::ProgramsPerBank, QByteArray(ProgramLayout::ImageSize, '\0'))
    , m_edit(ProgramLayout::ImageSize, '\0')
    , m_parameterMap(tableMap())
    , m_replyLeftUs(ProgramLayout::Banks * ProgramLayout::ProgramsPerBank, 0)
    , m_replyReadUs(ProgramLayout::Banks * ProgramLayout::ProgramsPerBank, 0)
{
    // The global values; the third is the MIDI channel (1 = channel 1), the eleventh is unused.
    m_pitchMsb.fill(-1);
    m_globals = QByteArray(GlobalCount, '\0');
    m_globals[2] = 1;
    // The rings are made once here and kept across any number of start() and stop() calls; start()
    // only resets them.
    m_inRing = jack_ringbuffer_create(RingSize);
    m_outRing = jack_ringbuffer_create(RingSize);
}

Ver2Simulator::~Ver2Simulator()
{
    // Stopping first closes the clients and joins the worker, so nothing still reads or writes the
    // rings when they are freed.
    stop();
    jack_ringbuffer_free(m_inRing);
    jack_ringbuffer_free(m_outRing);
}

bool Ver2Simulator::start(QString *error)
{
    // A second start() first tears down the running clients and worker.
    stop();
    jack_status_t status;
    m_client = jack_client_open(m_name.toUtf8().constData(), JackNoStartServer, &status);
    // With m_inClientName set, input arrives on a second client; if that cannot be opened, the
    // output client is closed too and start() fails.
    if (m_client && !m_inClientName.isEmpty()) {
        m_inClient = jack_client_open(m_inClientName.toUtf8().constData(), JackNoStartServer, &status);
        if (!m_inClient) {
            jack_client_close(m_client);
            m_client = nullptr;
        }
    }
    // status comes from whichever open failed.
    if (!m_client) {
        if (error)
            *error = QStringLiteral("no JACK server (status 0x%1)").arg(int(status), 0, 16);
        return false;
    }
    if (!setPortsRegistered(true)) {
        if (error)
            *error = QStringLiteral("could not register the ports");
        stop();
        return false;
    }
    // The rings are reset while no callback and no worker run: the clients are not active yet and
    // stop() has joined the old worker.
    jack_ringbuffer_reset(m_inRing);
    jack_ringbuffer_reset(m_outRing);
    {
        // What was waiting in the ring is gone: the count of bytes put out starts again.
        std::scoped_lock lock(m_outWrite, m_mutex);
        m_queuedBytes = 0;
        m_sentBytes = 0;
        m_readBytes = 0;
        m_holdAfterByte = 0;
        m_leaving.clear();
    }
    m_inWireFreeUs = 0;
    m_inWireFreeLeftAfterUs = 0;
    m_outWireFree = {};
    // Nothing the editor sends before the client is active reaches it.
    m_lastCycleUs = jack_get_time();
    m_running = true;
    // The worker starts before activation so that it is already draining the input ring when the
    // first cycle runs.
    m_worker = std::thread([this] { work(); });
    // An optional pause between starting the worker and activating the clients.
    if (m_activationDelay.count() > 0)
        std::this_thread::sleep_for(m_activationDelay);
    bool active = true;
    if (m_inClient) {
        m_inClientJackName = jack_get_client_name(m_inClient);
        m_inClientGone = false;
        // Callbacks are set before jack_activate; the output client also watches client
        // registrations to learn when the input client is gone, which closeClients waits for.
        jack_set_process_callback(m_client, &Ver2Simulator::processOutput, this);
        jack_set_process_callback(m_inClient, &Ver2Simulator::processInput, this);
        jack_set_client_registration_callback(m_client, &Ver2Simulator::onClientRegistration, this);
        // The input client is activated first; if that fails the output client is not activated
        // and start() fails through stop().
        active = jack_activate(m_inClient) == 0;
    } else {
        jack_set_process_callback(m_client, &Ver2Simulator::process, this);
    }
    if (!active || jack_activate(m_client) != 0) {
        if (error)
            *error = QStringLiteral("could not activate the client");
        stop();
        return false;
    }
    // m_clientActive tells closeClients whether the output client can still be told of the input
    // client's removal.
    m_clientActive = true;
    return true;
}

void Ver2Simulator::stop()
{
    // Cleared first: the worker loop and a held output cycle in writePort both poll m_running.
    m_running = false;
    closeClients();
    // Cleared after the clients are closed, so a later setPortsRegistered registers fresh ports.
    m_in = m_out = nullptr;
    if (m_worker.joinable())
        m_worker.join();
}

void Ver2Simulator::closeClients()
{
    const auto closeNormally = [this](jack_client_t *&client) {
        if (!client)
            return;
        jack_deactivate(client);
        if (m_closeDelay.count() > 0)
            std::this_thread::sleep_for(m_closeDelay);
        jack_client_close(std::exchange(client, nullptr));
    };
    // Decided before closing anything: only when both clients exist and the output client was
    // active can it be told of the input's removal.
    const bool toldOfInput = m_inClient && m_client && m_clientActive;
    closeNormally(m_inClient);
    // JACK tells the output's client of the input's removal on that client's notification
    // thread, which holds a lock of this process's JACK library meanwhile. Closing a client stops
    // its notification thread wherever it is, and then waits for that lock: a close at that moment
    // would wait for ever. The output's client stays active, so that JACK hands it the news,
    // until it has been told.
    for (int waited = 0; toldOfInput && !m_inClientGone && waited < 2000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above gives up after about 2000 one-millisecond sleeps, roughly two seconds, and
    // the output client is closed anyway.
    closeNormally(m_client);
    m_clientActive = false;
}

void Ver2Simulator::onClientRegistration(const char *name, int registered, void *arg)
{
    auto *self = static_cast<Ver2Simulator *>(arg);
    // Runs on JACK's notification thread for the output client; a removal matching the input
    // client's JACK name sets the flag closeClients polls.
    if (!registered && name && self->m_inClientJackName == name)
        self->m_inClientGone = true;
}

bool Ver2Simulator::isRunning() const
{
    // True from a successful client open until closeClients, whether or not the client is active
    // or its ports exist.
    return m_client != nullptr;
}

QString Ver2Simulator::outPortName() const
{
    // An explicit port name wins; otherwise the client name plus " out".
    return m_outPortName.isEmpty() ? m_name + QStringLiteral(" out") : m_outPortName;
}

QString Ver2Simulator::inPortName() const
{
    return m_inPortName.isEmpty() ? m_name + QStringLiteral(" in") : m_inPortName;
}

bool Ver2Simulator::setPortsRegistered(bool registered)
{
    if (!m_client)
        return false;
    // Held while ports change, so the process callbacks, which only try this lock, skip those
    // cycles instead of using a port being unregistered.
    const std::lock_guard lock(m_portsLock);
    if (!registered) {
        if (m_in)
            jack_port_unregister(inputClient(), m_in);
        if (m_out)
            jack_port_unregister(m_client, m_out);
        m_in = m_out = nullptr;
        return true;
    }
    // Registering keeps ports that already exist and adds the missing ones, the output on m_client
    // and the input on inputClient(); the result is true only when both exist.
    if (!m_out)
        m_out = jack_port_register(m_client, outPortName().toUtf8().constData(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (!m_in)
        m_in = jack_port_register(inputClient(), inPortName().toUtf8().constData(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    return m_in && m_out;
}

QString Ver2Simulator::outputPortName() const
{
    // Empty while the port is not registered.
    return m_out ? QString::fromUtf8(jack_port_name(m_out)) : QString();
}

QString Ver2Simulator::inputPortName() const
{
    return m_in ? QString::fromUtf8(jack_port_name(m_in)) : QString();
}

int Ver2Simulator::process(unsigned int frames, void *arg)
{
    auto *self = static_cast<Ver2Simulator *>(arg);
    // The ports are being unregistered or registered: this cycle carries nothing.
    const std::unique_lock lock(self->m_portsLock, std::try_to_lock);
    if (!lock || !self->m_in || !self->m_out)
        return 0;
    // Within one cycle, input is read before output is written.
    self->readPort(frames);
    self->writePort(frames);
    return 0;
}

int Ver2Simulator::processInput(unsigned int frames, void *arg)
{
    auto *self = static_cast<Ver2Simulator *>(arg);
    // In the two-client setup each callback handles only its own port, under the same try-lock.
    const std::unique_lock lock(self->m_portsLock, std::try_to_lock);
    if (lock && self->m_in)
        self->readPort(frames);
    return 0;
}

int Ver2Simulator::processOutput(unsigned int frames, void *arg)
{
    auto *self = static_cast<Ver2Simulator *>(arg);
    const std::unique_lock lock(self->m_portsLock, std::try_to_lock);
    if (lock && self->m_out)
        self->writePort(frames);
    return 0;
}

void Ver2Simulator::readPort(unsigned int frames)
{
    void *in = jack_port_get_buffer(m_in, frames);
    const uint32_t count = jack_midi_get_event_count(in);
    // When the events arrived: the system clock as the cycle that carries them runs, the
    // instrument's clock rather than the worker's. JACK's estimate of the cycle's times would
    // not do: under load it runs ahead of the clock or behind it by tens of milliseconds, and
    // frame counts lose the time a late cycle lagged. The time of this part of the cycle before
    // goes with them: the events left the editor between the two (receivedLeftAfterUs).
    const jack_time_t at = jack_get_time();
    const jack_time_t leftAfter = m_lastCycleUs;
    // This cycle's time becomes the next cycle's leftAfter.
    m_lastCycleUs = at;
    for (uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        // Events that cannot be fetched or are empty are skipped, so takeEvent can always read a
        // first byte.
        if (jack_midi_event_get(&event, in, i) != 0 || event.size == 0)
            continue;
        const quint32 size = quint32(event.size);
        // A record is size, arrival time, previous cycle's time, then the bytes; the room check
        // covers all four so readInbound finds whole records.
        if (jack_ringbuffer_write_space(m_inRing) < sizeof(size) + sizeof(at) + sizeof(leftAfter) + size)
            break; // the worker is far behind: drop rather than block the server
        jack_ringbuffer_write(m_inRing, reinterpret_cast<const char *>(&size), sizeof(size));
        jack_ringbuffer_write(m_inRing, reinterpret_cast<const char *>(&at), sizeof(at));
        jack_ringbuffer_write(m_inRing, reinterpret_cast<const char *>(&leftAfter), sizeof(leftAfter));
        jack_ringbuffer_write(m_inRing, reinterpret_cast<const char *>(event.buffer), size);
    }
}

void Ver2Simulator::writePort(unsigned int frames)
{
    // The time of the cycle that puts the bytes out.
    const jack_time_t at = jack_get_time();
    // What the cycles before this one put out, the editor's part of them has read by now: it
    // reads this port in the same cycle or the next, and has run before this part of the next.
    quint64 sentBytes = m_sentBytes.load(std::memory_order_relaxed);
    const quint64 sentBefore = sentBytes;
    // sentBefore is what earlier cycles put out; when it moved since the last stamp, those bytes
    // are stamped as read at this cycle's time, the time stored before the count so a reader that
    // sees the count sees that time or a later one.
    if (sentBefore != m_readBytes.load(std::memory_order_relaxed)) {
        m_readBytesAtUs.store(qint64(at), std::memory_order_release);
        m_readBytes.store(sentBefore, std::memory_order_release);
    }

    void *out = jack_port_get_buffer(m_out, frames);
    // The buffer is cleared every cycle, also when nothing waits, as JACK expects of an output
    // port.
    jack_midi_clear_buffer(out);
    quint32 size = 0;
    // Each record becomes one event at frame 0, and a record is taken only when its whole body is
    // in the ring.
    while (jack_ringbuffer_peek(m_outRing, reinterpret_cast<char *>(&size), sizeof(size)) == sizeof(size)
           && jack_ringbuffer_read_space(m_outRing) >= sizeof(size) + size) {
        if (jack_midi_max_event_size(out) < size)
            break; // full for this cycle: the rest leaves in the next one
        // The reservation can still fail when the buffer is out of room; the record then stays for
        // the next cycle, as its size was only peeked.
        jack_midi_data_t *data = jack_midi_event_reserve(out, 0, size);
        if (!data)
            break;
        jack_ringbuffer_read_advance(m_outRing, sizeof(size));
        jack_ringbuffer_read(m_outRing, reinterpret_cast<char *>(data), size);
        // Counts grow only for records actually put in the buffer.
        ++m_sentEvents;
        sentBytes += size;
    }
    // The answer to hold after has left: this part of the cycle returns only once released.
    // Held before the answer counts as left.
    const quint64 holdAfter = m_holdAfterByte.load(std::memory_order_acquire);
    // holdAfter is the byte total at which the chosen answer ends; the hold starts in the cycle
    // that reaches or passes it, and the target is cleared so it holds once.
    const bool hold = holdAfter != 0 && sentBytes >= holdAfter;
    if (hold) {
        m_holdAfterByte = 0;
        m_holding = true;
    }
    if (sentBytes != sentBefore) {
        // Time stored before count, for the same reason as the read counters above.
        m_sentBytesAtUs.store(qint64(at), std::memory_order_release);
        m_sentBytes.store(sentBytes, std::memory_order_release);
    }
    if (hold) {
        // Sleeps the JACK cycle up to m_holdLongestUs, leaving early once releaseHeldCycle() sets
        // m_holdReleased or stop() clears m_running; m_holding shows tests that a cycle is held.
        const jack_time_t until = at + jack_time_t(m_holdLongestUs.load());
        while (!m_holdReleased && m_running && jack_get_time() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_holding = false;
    }
}

void Ver2Simulator::work()
{
    // Each pass takes every event whose dueUs has come, sends the replies that are due and notes
    // which answers have left, sleeping 1 ms only when no event was taken.
    while (m_running) {
        readInbound();
        bool took = false;
        const qint64 nowUs = qint64(jack_get_time());
        // Unpaced events keep dueUs 0 and are taken at once; paced ones wait for their computed
        // wire time.
        while (!m_inbound.empty() && m_inbound.front().dueUs <= nowUs) {
            const Inbound event = std::move(m_inbound.front());
            m_inbound.pop_front();
            // Kept in members because handleSysex reads the times of the event that completed a
            // dump.
            m_eventUs = event.atUs;
            m_eventLeftAfterUs = event.leftAfterUs;
            takeEvent(event.bytes, m_eventUs, m_eventLeftAfterUs);
            took = true;
        }
        flushDue();
        noteRepliesLeft();
        if (!took)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Events still queued at stop are dropped.
    m_inbound.clear();
}

// Moves what JACK received into the worker's own queue, each event with the time it has
// crossed the link: when it arrived, or on a paced link when its last byte is through, after
// the events before it.
void Ver2Simulator::readInbound()
{
    quint32 size = 0;
    std::vector<char> buffer;
    // As in writePort, a record is taken only once its size, both times and all its bytes are in
    // the ring.
    while (jack_ringbuffer_peek(m_inRing, reinterpret_cast<char *>(&size), sizeof(size)) == sizeof(size)
           && jack_ringbuffer_read_space(m_inRing) >= sizeof(size) + 2 * sizeof(jack_time_t) + size) {
        jack_ringbuffer_read_advance(m_inRing, sizeof(size));
        jack_time_t at = 0;
        jack_time_t leftAfter = 0;
        jack_ringbuffer_read(m_inRing, reinterpret_cast<char *>(&at), sizeof(at));
        jack_ringbuffer_read(m_inRing, reinterpret_cast<char *>(&leftAfter), sizeof(leftAfter));
        buffer.resize(size);
        jack_ringbuffer_read(m_inRing, buffer.data(), size);
        Inbound event{qint64(at), qint64(leftAfter), 0, QByteArray(buffer.data(), qsizetype(size))};
        if (m_wirePaced) {
            // On a paced link each event holds the wire for size * WireUsPerByte after the later
            // of its arrival and the previous event's end: two 10-byte events arriving together at
            // time t become due at t + 10w and t + 20w, w being WireUsPerByte. The left-after
            // times are chained the same way.
            m_inWireFreeUs = std::max(m_inWireFreeUs, event.atUs) + qint64(size) * WireUsPerByte;
            m_inWireFreeLeftAfterUs = std::max(m_inWireFreeLeftAfterUs, event.leftAfterUs) + qint64(size) * WireUsPerByte;
            event.atUs = event.dueUs = m_inWireFreeUs;
            event.leftAfterUs = m_inWireFreeLeftAfterUs;
        }
        m_inbound.push_back(std::move(event));
    }
}

int Ver2Simulator::eventCount() const
{
    // Counts every event taken, real-time bytes and sysex pieces included.
    return m_events;
}

void Ver2Simulator::takeEvent(const QByteArray &event, qint64 atUs, qint64 leftAfterUs)
{
    ++m_events;
    const quint8 first = quint8(event.at(0));
    // 0xF0 starts a new message and drops any unfinished one; the first piece's times are kept for
    // the whole message.
    if (first == 0xF0) {
        m_sysex = event;
        m_sysexAt = atUs;
        m_sysexLeftAfter = leftAfterUs;
        m_inSysex = true;
    } else if (m_inSysex && (first < 0x80 || first == 0xF7)) {
        m_sysex += event;
    } else if (first >= 0xF8) {
        return; // real-time bytes between pieces of a message change nothing
    } else {
        m_inSysex = false;
        handleMessage(event, atUs, leftAfterUs);
        return;
    }
    // The message is handled once its last piece ends in 0xF7, with the times of its first piece.
    if (m_inSysex && quint8(m_sysex.back()) == 0xF7) {
        m_inSysex = false;
        handleMessage(m_sysex, m_sysexAt, m_sysexLeftAfter);
    }
}

void Ver2Simulator::handleMessage(const QByteArray &message, qint64 atUs, qint64 leftAfterUs)
{
    {
        // Recorded under the lock, waiters woken after it is released, and only then acted on.
        std::lock_guard lock(m_mutex);
        m_received.append(message);
        m_receivedAt.append(atUs);
        m_receivedLeftAfter.append(leftAfterUs);
    }
    m_receivedChanged.notify_all();
    if (quint8(message.at(0)) == 0xF0)
        handleSysex(message);
    else
        handleChannel(message);
}

void Ver2Simulator::handleSysex(const QByteArray &m)
{
    // Only messages of at least 5 bytes whose second and third bytes are 0x01 and 0x2F are acted
    // on; others stay recorded but change nothing.
    if (m.size() < 5 || quint8(m.at(1)) != 0x01 || quint8(m.at(2)) != 0x2F)
        return;
    const int command = Ver2Sysex::command(m);
    const bool request = command == Ver2Sysex::ProgramRequest || command == Ver2Sysex::EditBufferRequest
                         || command == Ver2Sysex::GlobalRequest;
    // A request can be swallowed by the leaveUnanswered countdown before it is answered.
    if (request && unanswered(command))
        return;
    switch (command) {
    case Ver2Sysex::ProgramRequest:
        // Only a 7-byte request is answered, with the bank from byte 4 and the program from byte
        // 5; out-of-range numbers get no answer. The reply carries its slot so per-program delays,
        // silence and holds apply.
        if (m.size() == 7) {
            const int bank = quint8(m.at(4));
            const int prog = quint8(m.at(5));
            if (bank < ProgramLayout::Banks && prog < ProgramLayout::ProgramsPerBank)
                reply(Ver2Sysex::programDump(bank, prog, program(bank, prog)), bank * ProgramLayout::ProgramsPerBank + prog);
        }
        break;
    case Ver2Sysex::EditBufferRequest:
        reply(Ver2Sysex::editBufferDump(editBuffer()));
        break;
    case Ver2Sysex::GlobalRequest: {
        // Built from the shared header, the command byte, the globals and 0xF7.
        QByteArray dump = Declarations::QHEAD;
        dump.append(char(Ver2Sysex::GlobalDump));
        dump.append(globals());
        dump.append(char(0xF7));
        reply(dump);
        break;
    }
    case Ver2Sysex::ProgramDump:
        if (auto dump = Ver2Sysex::parseProgramDump(m); dump && dump->bank < ProgramLayout::Banks && dump->program < ProgramLayout::ProgramsPerBank) {
            // Still busy storing the previous dump: this one is lost. Measured from the last
            // stored dump's end to this one's, the longest the gap can have been as they left
            // the editor (receivedLeftAfterUs).
            {
                std::lock_guard lock(m_mutex);
                // Milliseconds from the last stored dump's left-after time to this dump's arrival.
                // With a write time of 100 ms, a stored dump that left by 2000000 µs and this one
                // arriving at 2050000 µs give 50 < 100, so it is counted as dropped and not
                // stored. The first dump after setWriteTime is stored whatever its timing, as
                // m_storedAny is false.
                const qint64 sinceMs = (m_eventUs - m_lastStoredLeftAfterUs) / 1000;
                if (m_writeTime.count() > 0 && m_storedAny && sinceMs < m_writeTime.count()) {
                    ++m_dropped;
                    break;
                }
                m_storedAny = true;
                m_lastStoredLeftAfterUs = m_eventLeftAfterUs;
                // Stored and listed at once: a test that sees the slot listed finds the program
                // in it.
                const int slot = dump->bank * ProgramLayout::ProgramsPerBank + dump->program;
                // An image of the wrong size leaves the program as it was, but its slot is still
                // listed.
                if (dump->image.size() == ProgramLayout::ImageSize)
                    m_programs[size_t(slot)] = dump->image;
                m_storedSlots.push_back(slot);
            }
        }
        break;
    case Ver2Sysex::EditBufferDump:
        // A parsed image of the wrong size is refused by setEditBuffer.
        if (auto image = Ver2Sysex::parseEditBufferDump(m))
            setEditBuffer(*image);
        break;
    default:
        break;
    }
}

bool Ver2Simulator::unanswered(int command)
{
    std::lock_guard lock(m_mutex);
    // The countdown starts at the first request of the command given to leaveUnanswered; from then
    // each request of the three kinds uses one of the count. With leaveUnanswered(ProgramRequest,
    // 2), earlier requests are answered, that ProgramRequest and the next request are not, and the
    // one after is answered again.
    if (!m_leavingUnanswered && command == m_unansweredFrom && m_unansweredLeft > 0) {
        m_leavingUnanswered = true;
        // Cleared so the countdown starts only once per leaveUnanswered call.
        m_unansweredFrom = -1;
    }
    if (!m_leavingUnanswered)
        return false;
    m_leavingUnanswered = --m_unansweredLeft > 0;
    return true;
}

void Ver2Simulator::handleChannel(const QByteArray &m)
{
    // One event may hold several channel messages (a packet of controllers).
    qsizetype at = 0;
    // Parsing stops at the first byte that is not a handled status with all its data, so running
    // status and unknown messages end the packet.
    while (at < m.size()) {
        const quint8 status = quint8(m.at(at));
        const quint8 kind = status & 0xF0;
        const int channel = status & 0x0F;
        if ((kind == 0x90 || kind == 0x80) && at + 2 < m.size()) {
            const int note = quint8(m.at(at + 1)) & 0x7F;
            const int velocity = quint8(m.at(at + 2));
            std::lock_guard lock(m_mutex);
            int &count = m_sounding[size_t(channel * 128 + note)];
            // A note-on with velocity 0 counts as a note-off, and counts stop at 0 for unmatched
            // note-offs.
            if (kind == 0x90 && velocity > 0) {
                ++count;
                ++m_noteOns;
            } else {
                count = std::max(0, count - 1);
                ++m_noteOffs;
            }
            at += 3;
        } else if (kind == 0xE0 && at + 2 < m.size()) {
            std::lock_guard lock(m_mutex);
            // Only the bend's third byte, the MSB, is kept.
            m_pitchMsb[size_t(channel)] = quint8(m.at(at + 2));
            at += 3;
        } else if (kind == 0xB0 && at + 2 < m.size()) {
            const int controller = quint8(m.at(at + 1));
            const int value = quint8(m.at(at + 2));
            // The NRPN number and value MSB persist between packets; controller 38 applies value
            // MSB * 128 + LSB to number MSB * 128 + LSB, so 99=32, 98=1, 6=2, 38=44 sets 4097 to
            // 300.
            if (controller == 99) {
                m_paramMsb = value;
            } else if (controller == 98) {
                m_paramLsb = value;
            } else if (controller == 6) {
                m_valueMsb = value;
            } else if (controller == 38) {
                std::lock_guard lock(m_mutex);
                applyNrpn(m_paramMsb * 128 + m_paramLsb, m_valueMsb * 128 + value);
            } else if (controller == 32) {
                std::lock_guard lock(m_mutex);
                // Bank select is kept for the next program change.
                m_bank = value;
            } else if (controller == 123) {
                std::lock_guard lock(m_mutex);
                // All notes off for this channel clears its 128 counts.
                std::fill_n(m_sounding.begin() + channel * 128, 128, 0);
            }
            at += 3;
        } else if (kind == 0xC0 && at + 1 < m.size()) {
            const int prog = quint8(m.at(at + 1));
            std::lock_guard lock(m_mutex);
            // The program change copies the stored program into the edit buffer; a bank or program
            // out of range leaves it as it is.
            if (m_bank < ProgramLayout::Banks && prog < ProgramLayout::ProgramsPerBank)
                m_edit = m_programs[size_t(m_bank * ProgramLayout::ProgramsPerBank + prog)];
            at += 2;
        } else {
            return;
        }
    }
}

void Ver2Simulator::applyNrpn(int number, int value)
{
    // Called with m_mutex held. Numbers in the global range never reach the parameter map, even
    // those with no slot, and set the slot clamped to 0..127; others go through the map into the
    // edit image clamped to 0..255, so 300 is stored as 255.
    if (number >= FirstGlobalNrpn && number <= LastGlobalNrpn) {
        const int slot = globalSlot(number);
        if (slot >= 0 && slot < m_globals.size())
            m_globals[slot] = char(std::clamp(value, 0, 127));
        return;
    }
    const int index = m_parameterMap ? m_parameterMap(number) : -1;
    if (index >= 0 && index < ProgramLayout::ImageSize)
        m_edit[index] = char(std::clamp(value, 0, 255));
}

void Ver2Simulator::reply(const QByteArray &bytes, int slot)
{
    std::lock_guard lock(m_mutex);
    // With m_silent set no answer is queued at all.
    if (m_silent)
        return;
    auto delay = m_delay;
    // The one-off delay replaces the usual one for the next answer to its slot only.
    if (slot >= 0 && slot == m_delayOnceSlot) {
        delay = m_delayOnce;
        m_delayOnceSlot = -1;
    }
    auto due = std::chrono::steady_clock::now() + delay;
    if (m_wirePaced) {
        // On the paced link the answer arrives once its last byte has crossed, after the
        // answers before it.
        m_outWireFree = std::max(due, m_outWireFree) + std::chrono::microseconds(bytes.size() * WireUsPerByte);
        due = m_outWireFree;
    }
    // Answers are appended in call order; sendClocks places clocks by due time among them.
    m_pending.push_back({due, bytes, slot});
    // The slot given to setSilentAfter still gets this answer; only later ones are dropped.
    if (slot >= 0 && slot == m_silentAfter) {
        m_silent = true;
        m_silentAfter = -1;
    }
}

void Ver2Simulator::sendClocks(int count, double beatsPerMinute)
{
    // 24 clocks per beat: 120 bpm gives 60 / 2880 s, about 20.8 ms, and tempos below 1 bpm are
    // raised to 1.
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(60.0 / (qMax(1.0, beatsPerMinute) * 24.0)));
    std::lock_guard lock(m_mutex);
    // One tempo across calls: a clock never follows the one before sooner than a period.
    auto due = std::max(std::chrono::steady_clock::now(), m_lastClockDue + period);
    for (int n = 0; n < count; ++n, due += period) {
        // In time order among the answers waiting to leave.
        const auto at = std::upper_bound(m_pending.begin(), m_pending.end(), due,
                                         [](auto t, const Pending &p) { return t < p.due; });
        // Each clock is a single 0xF8 byte with no slot, counted so clocksPending can tell when
        // all have left.
        m_pending.insert(at, Pending{due, QByteArray(1, char(0xF8))});
        m_lastClockDue = due;
        ++m_clocksQueued;
    }
}

bool Ver2Simulator::clocksPending() const
{
    std::lock_guard lock(m_mutex);
    return m_clocksQueued > 0;
}

void Ver2Simulator::flushDue()
{
    // Due answers are gathered under m_mutex and sent after it is released, since queueOut may
    // wait for room in the output ring.
    std::vector<Pending> due;
    {
        std::lock_guard lock(m_mutex);
        const auto now = std::chrono::steady_clock::now();
        while (!m_pending.empty() && m_pending.front().due <= now) {
            // Any pending entry that is exactly one 0xF8 byte is counted off as a clock.
            if (m_pending.front().bytes == QByteArray(1, char(0xF8)))
                --m_clocksQueued;
            due.push_back(std::move(m_pending.front()));
            m_pending.pop_front();
        }
    }
    for (const Pending &answer : due)
        queueOut(answer.bytes, answer.slot);
}

void Ver2Simulator::queueOut(const QByteArray &bytes, int slot)
{
    quint64 end = 0;
    {
        std::lock_guard lock(m_outWrite);
        // Armed before its bytes are in the ring, so that the cycle that puts them out holds.
        if (int held = slot; slot >= 0 && m_holdSlot.compare_exchange_strong(held, -1))
            m_holdAfterByte.store(m_queuedBytes + quint64(bytes.size()), std::memory_order_release);
        // Each 512-byte piece is its own ring record and so its own MIDI event: a 1200-byte dump
        // leaves as 512, 512 and 176 bytes.
        for (qsizetype at = 0; at < bytes.size(); at += OutPiece) {
            end = writeOut(bytes.mid(at, OutPiece));
            // A 0 from writeOut means the simulator stopped while waiting for room; the rest is
            // dropped and the answer not tracked.
            if (end == 0)
                return;
        }
    }
    if (slot >= 0 && end != 0) {
        std::lock_guard lock(m_mutex);
        // noteRepliesLeft walks m_leaving from the front and stops at the first answer whose end
        // has not been sent yet.
        m_leaving.push_back({slot, end});
    }
}

quint64 Ver2Simulator::writeOut(const QByteArray &bytes)
{
    // Polls every millisecond until the whole record fits; callers hold m_outWrite, so records
    // from different callers do not interleave.
    while (!writeSized(m_outRing, bytes)) {
        if (!m_running)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The running total since start(), so the return value marks this record's end in the same
    // count writePort keeps in m_sentBytes.
    m_queuedBytes += quint64(bytes.size());
    return m_queuedBytes;
}

// Notes the time each answer's last byte left, as the process thread has put them out, and
// the time the editor had read it. Each count is read before its time: a time written before the
// count that is read comes with it, or a later one (never one of a cycle before those bytes).
void Ver2Simulator::noteRepliesLeft()
{
    const quint64 sent = m_sentBytes.load(std::memory_order_acquire);
    const qint64 sentAtUs = m_sentBytesAtUs.load(std::memory_order_acquire);
    const quint64 read = m_readBytes.load(std::memory_order_acquire);
    const qint64 readAtUs = m_readBytesAtUs.load(std::memory_order_acquire);
    std::lock_guard lock(m_mutex);
    // An answer is marked as left once its end total has been sent, and removed with its read time
    // once the editor had read up to it; a slot answered twice keeps the latest times.
    for (Leaving &answer : m_leaving) {
        if (answer.endByte > sent)
            break;
        if (!answer.left) {
            m_replyLeftUs[size_t(answer.slot)] = sentAtUs;
            answer.left = true;
        }
    }
    while (!m_leaving.empty() && m_leaving.front().endByte <= read) {
        m_replyReadUs[size_t(m_leaving.front().slot)] = readAtUs;
        m_leaving.pop_front();
    }
}

qint64 Ver2Simulator::replyLeftUs(int bank, int prog) const
{
    // Out-of-range numbers and answers not yet sent give 0.
    if (bank < 0 || bank >= ProgramLayout::Banks || prog < 0 || prog >= ProgramLayout::ProgramsPerBank)
        return 0;
    std::lock_guard lock(m_mutex);
    return m_replyLeftUs[size_t(bank * ProgramLayout::ProgramsPerBank + prog)];
}

qint64 Ver2Simulator::replyReadUs(int bank, int prog) const
{
    if (bank < 0 || bank >= ProgramLayout::Banks || prog < 0 || prog >= ProgramLayout::ProgramsPerBank)
        return 0;
    std::lock_guard lock(m_mutex);
    return m_replyReadUs[size_t(bank * ProgramLayout::ProgramsPerBank + prog)];
}

qint64 Ver2Simulator::nowUs()
{
    // The JACK clock in microseconds, the clock the received and reply times use.
    return qint64(jack_get_time());
}

void Ver2Simulator::setSilent(bool silent)
{
    std::lock_guard lock(m_mutex);
    m_silent = silent;
}

void Ver2Simulator::setReplyDelay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(m_mutex);
    m_delay = delay;
}

void Ver2Simulator::setSilentAfter(int bank, int program)
{
    std::lock_guard lock(m_mutex);
    // Slots are numbered bank * ProgramsPerBank + program throughout.
    m_silentAfter = bank * ProgramLayout::ProgramsPerBank + program;
}

void Ver2Simulator::leaveUnanswered(int fromCommand, int count)
{
    std::lock_guard lock(m_mutex);
    m_unansweredFrom = fromCommand;
    m_unansweredLeft = std::max(0, count);
    m_leavingUnanswered = false;
}

void Ver2Simulator::delayReplyOnce(int bank, int program, std::chrono::milliseconds delay)
{
    std::lock_guard lock(m_mutex);
    m_delayOnceSlot = bank * ProgramLayout::ProgramsPerBank + program;
    m_delayOnce = delay;
}

void Ver2Simulator::holdCycleAfterReply(int bank, int program, std::chrono::milliseconds longest)
{
    // No m_mutex here, as queueOut and writePort read these fields without it; m_holdSlot is set
    // last so the limit and release flag are in place before the hold can arm.
    m_holdLongestUs = qint64(std::chrono::duration_cast<std::chrono::microseconds>(longest).count());
    m_holdReleased = false;
    m_holdSlot = bank * ProgramLayout::ProgramsPerBank + program;
}

void Ver2Simulator::releaseHeldCycle()
{
    m_holdReleased = true;
}

void Ver2Simulator::setWriteTime(std::chrono::milliseconds time)
{
    std::lock_guard lock(m_mutex);
    m_writeTime = time;
    // Resetting m_storedAny lets the next dump be stored whatever its timing.
    m_storedAny = false;
}

int Ver2Simulator::droppedDumps() const
{
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

std::vector<int> Ver2Simulator::storedSlots() const
{
    std::lock_guard lock(m_mutex);
    return m_storedSlots;
}

void Ver2Simulator::clearStoredSlots()
{
    std::lock_guard lock(m_mutex);
    m_storedSlots.clear();
    // Also resets the count of dropped dumps.
    m_dropped = 0;
}

void Ver2Simulator::setParameterMap(std::function<int(int)> map)
{
    std::lock_guard lock(m_mutex);
    m_parameterMap = std::move(map);
}

void Ver2Simulator::sendNrpn(int number, int value, int channel)
{
    const char status = char(0xB0 | (channel & 0x0F));
    // Values outside 0..511 are sent as 0; the number is split into 7-bit halves and each
    // controller message is queued as its own record, so number 1000 with value 100 sends 99=7,
    // 98=104, 6=0, 38=100.
    const int valueMsb = value >= 0 && value <= 511 ? value / 128 : 0;
    const int valueLsb = value >= 0 && value <= 511 ? value % 128 : 0;
    auto cc = [status](int controller, int value) {
        const char bytes[3] = {status, char(controller), char(value & 0x7F)};
        return QByteArray(bytes, 3);
    };
    queueOut(cc(99, number / 128));
    queueOut(cc(98, number % 128));
    queueOut(cc(6, valueMsb));
    queueOut(cc(38, valueLsb));
}

void Ver2Simulator::turnParameter(int number, int value, int channel)
{
    {
        std::lock_guard lock(m_mutex);
        // Applied to the simulator's own state first, as a knob turned on the instrument would be,
        // then sent to the editor.
        applyNrpn(number, value);
    }
    sendNrpn(number, value, channel);
}

void Ver2Simulator::selectProgram(int bank, int prog, int channel)
{
    if (bank < 0 || bank >= ProgramLayout::Banks || prog < 0 || prog >= ProgramLayout::ProgramsPerBank)
        return;
    {
        std::lock_guard lock(m_mutex);
        // The edit buffer takes the stored program before bank select and program change are sent.
        m_edit = m_programs[size_t(bank * ProgramLayout::ProgramsPerBank + prog)];
    }
    const char status = char(channel & 0x0F);
    queueOut(QByteArray() + char(0xB0 | status) + char(32) + char(bank));
    queueOut(QByteArray() + char(0xC0 | status) + char(prog));
}

void Ver2Simulator::sendRaw(const QByteArray &bytes)
{
    // Empty input sends nothing.
    if (bytes.isEmpty())
        return;
    // Sent as one record whatever its length, with no slot and so no reply timing.
    std::lock_guard lock(m_outWrite);
    (void)writeOut(bytes);
}

QByteArray Ver2Simulator::program(int bank, int prog) const
{
    if (bank < 0 || bank >= ProgramLayout::Banks || prog < 0 || prog >= ProgramLayout::ProgramsPerBank)
        return {};
    std::lock_guard lock(m_mutex);
    return m_programs[size_t(bank * ProgramLayout::ProgramsPerBank + prog)];
}

void Ver2Simulator::setProgram(int bank, int prog, const QByteArray &image)
{
    // Wrong slots and sizes are ignored.
    if (bank < 0 || bank >= ProgramLayout::Banks || prog < 0 || prog >= ProgramLayout::ProgramsPerBank || image.size() != ProgramLayout::ImageSize)
        return;
    std::lock_guard lock(m_mutex);
    m_programs[size_t(bank * ProgramLayout::ProgramsPerBank + prog)] = image;
}

QByteArray Ver2Simulator::editBuffer() const
{
    std::lock_guard lock(m_mutex);
    return m_edit;
}

void Ver2Simulator::setEditBuffer(const QByteArray &image)
{
    if (image.size() != ProgramLayout::ImageSize)
        return;
    std::lock_guard lock(m_mutex);
    m_edit = image;
}

QByteArray Ver2Simulator::globals() const
{
    std::lock_guard lock(m_mutex);
    return m_globals;
}

void Ver2Simulator::setGlobals(const QByteArray &values)
{
    std::lock_guard lock(m_mutex);
    m_globals = values;
    // Each value is masked to 7 bits, so 0xC8 is stored as 0x48.
    for (char &v : m_globals)
        v = char(v & 0x7F);
}

int Ver2Simulator::currentBank() const
{
    std::lock_guard lock(m_mutex);
    return m_bank;
}

QList<QByteArray> Ver2Simulator::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

QList<QByteArray> Ver2Simulator::takeReceived()
{
    std::lock_guard lock(m_mutex);
    // The time lists are cleared with the messages so the three lists stay aligned.
    m_receivedAt.clear();
    m_receivedLeftAfter.clear();
    return std::exchange(m_received, {});
}

QList<qint64> Ver2Simulator::receivedAtUs() const
{
    std::lock_guard lock(m_mutex);
    return m_receivedAt;
}

QList<qint64> Ver2Simulator::receivedLeftAfterUs() const
{
    std::lock_guard lock(m_mutex);
    return m_receivedLeftAfter;
}

void Ver2Simulator::clearReceived()
{
    std::lock_guard lock(m_mutex);
    m_received.clear();
    m_receivedAt.clear();
    m_receivedLeftAfter.clear();
}

bool Ver2Simulator::waitForReceived(int count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // Waits until the list holds count messages in total, including those there before the call;
    // false on timeout.
    return m_receivedChanged.wait_for(lock, timeout, [&] { return m_received.size() >= count; });
}

int Ver2Simulator::soundingNotes(int channel, int note) const
{
    // An out-of-range channel or note gives 0.
    if (channel < 0 || channel > 15 || note < 0 || note > 127)
        return 0;
    std::lock_guard lock(m_mutex);
    return m_sounding[size_t(channel * 128 + note)];
}

int Ver2Simulator::soundingNotes() const
{
    // The total over all channels and notes.
    std::lock_guard lock(m_mutex);
    int total = 0;
    for (int count : m_sounding)
        total += count;
    return total;
}

int Ver2Simulator::noteOnsReceived() const
{
    std::lock_guard lock(m_mutex);
    return m_noteOns;
}

int Ver2Simulator::noteOffsReceived() const
{
    std::lock_guard lock(m_mutex);
    return m_noteOffs;
}

int Ver2Simulator::lastPitchBendMsb(int channel) const
{
    // -1 for a channel out of range or with no pitch bend since construction or clearNotes.
    if (channel < 0 || channel > 15)
        return -1;
    std::lock_guard lock(m_mutex);
    return m_pitchMsb[size_t(channel)];
}

void Ver2Simulator::clearNotes()
{
    std::lock_guard lock(m_mutex);
    // Clears the note counts and pitch bends but not the received messages.
    m_sounding.fill(0);
    m_pitchMsb.fill(-1);
    m_noteOns = 0;
    m_noteOffs = 0;
}
