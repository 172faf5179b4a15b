#include "midi/SingleShotTimer.h"

QtSingleShotTimer::QtSingleShotTimer()
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (onTimeout)
            onTimeout();
    });
}

void QtSingleShotTimer::start(int milliseconds) { m_timer.start(milliseconds); }
void QtSingleShotTimer::stop() { m_timer.stop(); }
bool QtSingleShotTimer::isActive() const { return m_timer.isActive(); }
