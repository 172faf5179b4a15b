/*
 * Runs each submitted step at once when the clock shows the wire free and nothing waits. Otherwise
 * it keeps only the newest step and arms the single-shot timer. wake() re-arms the timer until the
 * wire is free, then runs the step.
 */
#include "core/midi/WireGate.h"

#include "core/midi/WireClock.h"

WireGate::WireGate(std::unique_ptr<SingleShotTimer> timer, WireClock *clock)
    : m_timer(timer ? std::move(timer) : std::make_unique<QtSingleShotTimer>())
    , m_clock(clock)
{
    m_timer->onTimeout = [this] { wake(); };
}

WireGate::~WireGate()
{
    // Cleared before stopping, so a late timeout cannot call wake() on a destroyed gate.
    m_timer->onTimeout = nullptr;
    m_timer->stop();
}

WireClock &WireGate::clock() const
{
    return m_clock ? *m_clock : MIDI_Module::wireClock();
}

void WireGate::submit(std::function<void()> step)
{
    if (!step)
        return;
    if (!m_pending && clock().isFree()) {
        ++m_runs;
        step();
        return;
    }
    if (m_pending)
        ++m_replaced;
    m_pending = std::move(step);
    // An armed timer is kept, so replacing a waiting step never pushes the wake back.
    if (!m_timer->isActive())
        m_timer->start(clock().msUntilFree());
}

void WireGate::cancel()
{
    m_pending = nullptr;
    m_timer->stop();
}

void WireGate::wake()
{
    if (!m_pending)
        return;
    // A timer may come a little early: wait for the rest of the wire time.
    if (!clock().isFree()) {
        m_timer->start(clock().msUntilFree());
        return;
    }
    runPending();
}

void WireGate::runPending()
{
    std::function<void()> step = std::move(m_pending);
    m_pending = nullptr;
    ++m_runs;
    step();
}
