#pragma once

#include <QtGlobal>

#include <functional>

// The wire time of the MIDI output: at 31,250 baud a byte (start bit, eight data bits, stop
// bit) takes 320 µs on the cable. Every byte handed to the installed output is noted here, so
// the clock knows when the last of them has left the wire. Senders that must not outrun the
// instrument (the X-Y pad, the morpher, timed dumps) ask it when the wire is free and send then.
//
// One clock per installed output: installing another output (MIDI_Module::setOutput) starts a
// fresh clock (the session's connection holds it). Times are in nanoseconds on a monotonic clock; tests may install their own.
class WireClock
{
public:
    static constexpr qint64 kNanosPerByte = 320'000;

    using TimeSource = std::function<qint64()>;

    // The wire time of so many bytes.
    static constexpr qint64 wireNanos(qint64 bytes) { return bytes * kNanosPerByte; }

    // Notes bytes handed to the output now: they start when the wire is free (now, or after
    // the bytes before them) and keep it busy for their wire time.
    void noteSent(qint64 bytes);
    // Notes bytes that leave once afterNanos have passed.
    void noteSentLater(qint64 bytes, qint64 afterNanos);
    // When the bytes noted so far have all left the wire (never earlier than "now" matters).
    qint64 freeAt() const { return m_freeAt; }
    bool isFree() const { return now() >= m_freeAt; }
    // How long until the wire is free: 0 when it is free now.
    qint64 nanosUntilFree() const;
    // The same in whole milliseconds, rounded up, for a timer.
    int msUntilFree() const;
    // Forgets every byte noted: the wire is free.
    void reset() { m_freeAt = 0; }

    qint64 now() const;

    // Replaces this clock's monotonic time source (nanoseconds); an empty function restores the
    // real one. Forgetting the bytes (reset) keeps the source.
    void setTimeSource(TimeSource source) { m_source = std::move(source); }

private:
    qint64 m_freeAt = 0;
    TimeSource m_source;
};

namespace MIDI_Module {

// The clock of the output installed now.
WireClock &wireClock();

} // namespace MIDI_Module
