#pragma once

#include "midi/SingleShotTimer.h"

#include <QElapsedTimer>
#include <QtGlobal>

// A real one-shot timer that adds the time its handler runs to a counter: the program's own
// work on each tick, with the wait before the tick left out.
class TimedTimer : public SingleShotTimer
{
public:
    explicit TimedTimer(qint64 &nanoseconds) : m_ns(nanoseconds)
    {
        m_timer.onTimeout = [this] {
            QElapsedTimer t;
            t.start();
            if (onTimeout)
                onTimeout();
            m_ns += t.nsecsElapsed();
        };
    }

    void start(int milliseconds) override { m_timer.start(milliseconds); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    qint64 &m_ns;
    QtSingleShotTimer m_timer;
};
