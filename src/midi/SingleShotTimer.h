#pragma once

#include <QTimer>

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

// The real timer, on the Qt event loop of the thread that creates it.
class QtSingleShotTimer : public SingleShotTimer
{
public:
    QtSingleShotTimer();

    void start(int milliseconds) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer m_timer;
};
