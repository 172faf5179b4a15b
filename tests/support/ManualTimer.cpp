/*
 * Keeps time that moves only when advance() is called. Each ManualTimer joins its clock when made
 * and leaves it when destroyed. advance() fires due timers in order of due time. Before each fire,
 * now is set to that timer's due time, so a callback that starts a timer again counts from the
 * moment it fired.
 */
#include "ManualTimer.h"

#include <algorithm>

void ManualClock::advance(qint64 milliseconds)
{
    const qint64 until = m_now + milliseconds;
    // Among timers due at the same time, the one added first fires first. Example: at now 0,
    // advance(100) with a timer due at 30 that restarts itself for 50 fires it at 30 and again at
    // 80, then leaves now at 100.
    while (ManualTimer *timer = nextDue(until)) {
        m_now = timer->dueAt();
        timer->fire();
    }
    m_now = until;
}

std::unique_ptr<SingleShotTimer> ManualClock::Service::makeTimer() const
{
    return std::make_unique<ManualTimer>(m_clock);
}

void ManualClock::add(ManualTimer *timer) { m_timers.push_back(timer); }

void ManualClock::remove(ManualTimer *timer)
{
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
}

ManualTimer *ManualClock::nextDue(qint64 until) const
{
    ManualTimer *next = nullptr;
    for (ManualTimer *timer : m_timers) {
        if (timer->isActive() && timer->dueAt() <= until && (!next || timer->dueAt() < next->dueAt()))
            next = timer;
    }
    return next;
}

ManualTimer::ManualTimer(ManualClock &clock) : m_clock(clock) { m_clock.add(this); }

ManualTimer::~ManualTimer() { m_clock.remove(this); }

void ManualTimer::start(int milliseconds)
{
    m_active = true;
    m_due = m_clock.now() + milliseconds;
    ++m_starts;
}

void ManualTimer::stop() { m_active = false; }

void ManualTimer::fire()
{
    m_active = false;
    ++m_fires;
    if (onTimeout)
        onTimeout();
}
