#include "core/midi/SingleShotTimer.h"

#include "core/midi/TimerService.h"

namespace {

class QtTimerService : public TimerService
{
public:
    std::unique_ptr<SingleShotTimer> makeTimer() const override { return std::make_unique<QtSingleShotTimer>(); }
};

} // namespace

const TimerService &TimerService::qt()
{
    // Holds nothing: every timer it makes is a new one.
    static const QtTimerService service;
    return service;
}

QtSingleShotTimer::QtSingleShotTimer()
{
    m_timer.setSingleShot(true);
    // These timers pace what the instrument is sent and how long it is waited for: a coarse
    // timer may fire up to 5 % early, which is sooner than the instrument was promised.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { fired(); });
}

void QtSingleShotTimer::start(int milliseconds)
{
    const Clock::time_point now = Clock::now();
    m_due = now + std::chrono::milliseconds(qMax(0, milliseconds));
    // Running and coming no later than the new time: it stays as it is.
    if (m_timer.isActive() && m_firing <= m_due)
        return;
    arm(m_due - now, now);
}

void QtSingleShotTimer::stop() { m_timer.stop(); }

bool QtSingleShotTimer::isActive() const { return m_timer.isActive(); }

void QtSingleShotTimer::arm(Clock::duration wait, Clock::time_point now)
{
    // Whole milliseconds, rounded up: the event loop's timer may come late, never early.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait);
    m_firing = now + ms;
    m_timer.start(ms);
}

void QtSingleShotTimer::fired()
{
    const Clock::time_point now = Clock::now();
    if (now < m_due) {
        arm(m_due - now, now);
        return;
    }
    if (onTimeout)
        onTimeout();
}
