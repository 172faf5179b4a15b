#include "core/midi/SingleShotTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the event loop until `done` holds or `limitMs` has passed.
template <typename Done>
void runUntil(Done done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    // Wakes the loop now and then, so that the limit is seen with nothing else to wait for.
    QTimer tick;
    tick.start(5);
    while (!done() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Where the real timer is told to go, and when it must come: never before the last start's time,
// once, and before an earlier start's time that the last one moved forward.
struct Moves
{
    const char *what;
    std::vector<int> starts; // start() one after the other, at once
    bool stoppedAfter;
};

} // namespace

TEST(QtSingleShotTimer, ComesOnceAtTheTimeOfItsLastStartAndNeverEarly)
{
    const Moves cases[] = {
        {"once", {60}, false},
        {"moved later", {40, 160}, false},
        {"moved later twice", {30, 90, 180}, false},
        {"moved earlier", {3000, 50}, false},
        {"stopped", {40}, true},
        {"moved later then stopped", {40, 120}, true},
    };
    for (const Moves &c : cases) {
        SCOPED_TRACE(c.what);
        QtSingleShotTimer timer;
        int fired = 0;
        qint64 firedAt = -1;
        QElapsedTimer sinceLastStart;
        timer.onTimeout = [&] {
            ++fired;
            firedAt = sinceLastStart.elapsed();
        };
        for (int ms : c.starts) {
            sinceLastStart.start();
            timer.start(ms);
        }
        const int due = c.starts.back();
        if (c.stoppedAfter) {
            timer.stop();
            EXPECT_FALSE(timer.isActive());
            // A timer started after it and due later comes first: the stopped one is gone.
            bool probe = false;
            QTimer::singleShot(c.starts.front() + due, [&probe] { probe = true; });
            runUntil([&probe] { return probe; }, 10000);
            ASSERT_TRUE(probe);
            EXPECT_EQ(fired, 0);
            continue;
        }
        EXPECT_TRUE(timer.isActive());
        runUntil([&fired] { return fired > 0; }, 10000);
        ASSERT_EQ(fired, 1);
        EXPECT_GE(firedAt, due);
        EXPECT_FALSE(timer.isActive());
        if (c.starts.front() > due) {
            EXPECT_LT(firedAt, c.starts.front());
        }
        // Nothing else waits in it.
        bool probe = false;
        QTimer::singleShot(2 * due, [&probe] { probe = true; });
        runUntil([&probe] { return probe; }, 10000);
        EXPECT_EQ(fired, 1);
    }
}

// Moved later while it runs, it stays running past its first time, until the new one.
TEST(QtSingleShotTimer, MovedLaterItIsStillRunningAtItsFirstTime)
{
    QtSingleShotTimer timer;
    bool fired = false;
    timer.onTimeout = [&fired] { fired = true; };
    timer.start(30);
    // Far enough apart that a busy machine's late event loop still sees the probe first.
    timer.start(1500);
    bool probe = false;
    bool activeAtProbe = false;
    QTimer::singleShot(200, [&] {
        probe = true;
        activeAtProbe = timer.isActive();
    });
    runUntil([&probe] { return probe; }, 10000);
    ASSERT_TRUE(probe);
    EXPECT_FALSE(fired);
    EXPECT_TRUE(activeAtProbe);
    runUntil([&fired] { return fired; }, 10000);
    EXPECT_TRUE(fired);
}

// Started again from its own time-out, it comes again.
TEST(QtSingleShotTimer, StartedFromItsTimeOutItComesAgain)
{
    QtSingleShotTimer timer;
    int fired = 0;
    timer.onTimeout = [&] {
        if (++fired == 1)
            timer.start(20);
    };
    timer.start(20);
    runUntil([&fired] { return fired >= 2; }, 10000);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(timer.isActive());
}
