#pragma once

#include <QTimer>

#include <chrono>
#include <functional>

// A one-shot timer behind a small interface, so that code which arms timers can be driven by a
// hand-advanced clock in tests. start() (re)arms it; onTimeout runs once when it fires.
class SingleShotTimer
{
public:
    virtual ~SingleShotTimer() = default;

    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    std::function<void()> onTimeout;
};

// The real timer, on the Qt event loop of the thread that creates it. It never fires before its
// time. Moved to a later time while it runs (a time-out armed again with every answer), it
// keeps the event loop's timer and only notes the new time: when that timer comes, it waits
// on for the rest.
class QtSingleShotTimer : public SingleShotTimer
{
public:
    QtSingleShotTimer();

    void start(int milliseconds) override;
    void stop() override;
    bool isActive() const override;

private:
    using Clock = std::chrono::steady_clock;

    void arm(Clock::duration wait, Clock::time_point now);
    void fired();

    QTimer m_timer;
    Clock::time_point m_due;    // when onTimeout runs
    Clock::time_point m_firing; // when m_timer comes
};
