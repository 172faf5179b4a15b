#include "midi/SingleShotTimer.h"

QtSingleShotTimer::QtSingleShotTimer()
{
    m_timer.setSingleShot(true);
    // These timers pace what the instrument is sent and how long it is waited for: a coarse
    // timer may fire up to 5 % early, which is sooner than the instrument was promised.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (onTimeout)
            onTimeout();
    });
}

void QtSingleShotTimer::start(int milliseconds) { m_timer.start(milliseconds); }
void QtSingleShotTimer::stop() { m_timer.stop(); }
bool QtSingleShotTimer::isActive() const { return m_timer.isActive(); }
