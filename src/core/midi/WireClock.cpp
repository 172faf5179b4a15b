/*
 * Tracks when the noted output bytes finish crossing the wire, using an installed time source or a
 * process-wide monotonic timer. The clock returned by wireClock() belongs to the session's MIDI
 * connection.
 */
#include "core/midi/WireClock.h"

#include "core/app/Session.h"
#include "core/midi/MidiConnection.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

qint64 monotonicNanos()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Offset so that a fresh clock's freeAt() of 0 lies in the past.
    return started.nsecsElapsed() + 1;
}

} // namespace

qint64 WireClock::now() const
{
    return m_source ? m_source() : monotonicNanos();
}

void WireClock::noteSent(qint64 bytes)
{
    if (bytes <= 0)
        return;
    // Taking the later of freeAt and now queues new bytes behind earlier ones: with freeAt at
    // 1,000,000 ns and now at 800,000, three bytes end at 1,960,000.
    m_freeAt = std::max(m_freeAt, now()) + wireNanos(bytes);
}

void WireClock::noteSentLater(qint64 bytes, qint64 afterNanos)
{
    if (bytes <= 0)
        return;
    m_freeAt = std::max(m_freeAt, now() + std::max<qint64>(0, afterNanos)) + wireNanos(bytes);
}

qint64 WireClock::nanosUntilFree() const
{
    return std::max<qint64>(0, m_freeAt - now());
}

int WireClock::msUntilFree() const
{
    const qint64 ns = nanosUntilFree();
    // Rounds up so a timer never fires before the wire is free: 1 ns gives 1 ms, and 0 gives 0.
    return int((ns + 999'999) / 1'000'000);
}

namespace MIDI_Module {

WireClock &wireClock()
{
    return session().midiConnection.wireClock;
}

} // namespace MIDI_Module
