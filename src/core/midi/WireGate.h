#pragma once

#include "core/midi/SingleShotTimer.h"

#include <functional>
#include <memory>

class WireClock;

// Lets a stream of steps (pad positions, morph steps, timed dumps) reach the output no faster
// than its wire carries them, the newest winning: a step submitted while the bytes sent before
// it are still on the wire waits, and a later submission replaces the waiting one. The waiting
// step runs as soon as the wire is free, so the last step always goes out.
class WireGate
{
public:
    // The clock defaults to the installed output's (MIDI_Module::wireClock()), the timer to a
    // real single-shot timer; tests pass their own.
    explicit WireGate(std::unique_ptr<SingleShotTimer> timer = nullptr, WireClock *clock = nullptr);
    ~WireGate();
    WireGate(const WireGate &) = delete;
    WireGate &operator=(const WireGate &) = delete;

    // Runs the step now when the wire is free and nothing waits; otherwise keeps it as the
    // waiting step (replacing an older one) until the wire is free.
    void submit(std::function<void()> step);
    // True while a step waits for the wire.
    bool hasPending() const { return bool(m_pending); }
    // Drops the waiting step.
    void cancel();

    // Number of steps run and of waiting steps replaced by newer ones (for tests and benchmarks).
    int runCount() const { return m_runs; }
    int replacedCount() const { return m_replaced; }

private:
    WireClock &clock() const;
    void wake();
    void runPending();

    std::unique_ptr<SingleShotTimer> m_timer;
    WireClock *m_clock = nullptr;
    std::function<void()> m_pending;
    int m_runs = 0;
    int m_replaced = 0;
};
