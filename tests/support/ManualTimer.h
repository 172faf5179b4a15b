#pragma once

#include "core/midi/SingleShotTimer.h"
#include "core/midi/TimerService.h"

#include <QtGlobal>

#include <vector>

class ManualTimer;

// A clock that only moves when a test advances it. Timers on it fire in time order, each at
// its due time, while the clock is advanced past them.
class ManualClock
{
public:
    ManualClock() = default;
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    qint64 now() const { return m_now; }
    void advance(qint64 milliseconds);

    // The timer service whose timers run on this clock, for what a test makes.
    const TimerService &timers() const { return m_service; }

private:
    friend class ManualTimer;
    void add(ManualTimer *timer);
    void remove(ManualTimer *timer);
    ManualTimer *nextDue(qint64 until) const;

    class Service : public TimerService
    {
    public:
        explicit Service(ManualClock &clock) : m_clock(clock) {}
        std::unique_ptr<SingleShotTimer> makeTimer() const override;

    private:
        ManualClock &m_clock;
    };

    qint64 m_now = 0;
    std::vector<ManualTimer *> m_timers;
    Service m_service{*this};
};

// A single-shot timer driven by a ManualClock.
class ManualTimer : public SingleShotTimer
{
public:
    explicit ManualTimer(ManualClock &clock);
    ~ManualTimer() override;
    ManualTimer(const ManualTimer &) = delete;
    ManualTimer &operator=(const ManualTimer &) = delete;

    void start(int milliseconds) override;
    void stop() override;
    bool isActive() const override { return m_active; }

    qint64 dueAt() const { return m_due; }
    int startCount() const { return m_starts; }
    int fireCount() const { return m_fires; }

private:
    friend class ManualClock;
    void fire();

    ManualClock &m_clock;
    bool m_active = false;
    qint64 m_due = 0;
    int m_starts = 0;
    int m_fires = 0;
};
