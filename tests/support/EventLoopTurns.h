#pragma once

#include <QObject>
#include <QTest>
#include <QTimer>

#include <memory>

// Lets the event loop turn `turns` times. Each turn posts a call and waits until it has run: the
// calls and zero-time timers posted before it have run by then, and what they posted in turn
// runs before the next turn's call. False when a turn did not come within the patience.
inline bool runEventLoopTurns(int turns, int patienceMs)
{
    for (int i = 0; i < turns; ++i) {
        QObject context; // drops the call should the wait give up
        const auto ran = std::make_shared<bool>(false);
        QTimer::singleShot(0, &context, [ran] { *ran = true; });
        if (!QTest::qWaitFor([ran] { return *ran; }, patienceMs))
            return false;
    }
    return true;
}
