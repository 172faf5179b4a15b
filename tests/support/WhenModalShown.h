#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

// Runs a test's steps on each window of type T once it shows modally: armed before the call that
// opens the window (a call that returns only when the window has closed), it looks for the window
// every few milliseconds of the event loop the window runs, and runs the steps once for each
// window it finds; while a window it served lives it does not look. Armed until it is armed
// again, disarmed or destroyed.
template<class T>
class WhenModalShown
{
public:
    WhenModalShown()
    {
        m_timer.setInterval(LookEveryMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    }
    WhenModalShown(const WhenModalShown &) = delete;
    WhenModalShown &operator=(const WhenModalShown &) = delete;

    void arm(std::function<void(T &window)> steps)
    {
        m_steps = std::move(steps);
        m_served.clear();
        if (m_steps)
            m_timer.start();
        else
            m_timer.stop();
    }
    void disarm() { arm({}); }

private:
    static constexpr int LookEveryMs = 2;

    void look()
    {
        T *window = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!window || window == m_served || !window->isVisible())
            return;
        m_served = window;
        m_timer.stop();
        QObject::connect(window, &QObject::destroyed, &m_timer, [this] {
            if (m_steps)
                m_timer.start();
        });
        // The steps may run event loops of their own, and may arm again: they run on a copy.
        const auto steps = m_steps;
        steps(*window);
    }

    QTimer m_timer;
    std::function<void(T &)> m_steps;
    QPointer<T> m_served;
};
