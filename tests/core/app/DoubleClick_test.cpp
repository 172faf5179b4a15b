/*
 * Checks App::is_DoubleClick against a clock that the fixture sets through Ticks::setSource. A
 * second click counts as double when it comes fewer than 30 ticks after the first and at most one
 * pixel off on each axis. A double click resets the stored click to -100, -100 at tick 0, so the
 * next click starts over. A click that is too late is stored as the new first click.
 */
#include <gtest/gtest.h>

#include "core/app/App_DoubleClick.h"
#include "core/app/Ticks.h"

namespace {

// Drives the double-click test with a clock the test sets.
class DoubleClickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The source reads m_now, so clickAt sets the time before each call.
        Ticks::setSource([this] { return m_now; });
        // Clears the stored click; a stored tick of 0 is far from 1000, so each test's first click
        // is single.
        App::DB_X() = App::DB_Y() = App::m_Ticks() = 0;
        m_now = 100000;
    }
    // An empty source puts the real clock back for the tests that follow.
    void TearDown() override { Ticks::setSource({}); }

    bool clickAt(qint64 ticks, qint64 x, qint64 y)
    {
        m_now = ticks;
        return App::is_DoubleClick(x, y);
    }

    qint64 m_now = 0;
};

struct SecondClick
{
    const char *what;
    qint64 dt;
    qint64 dx;
    qint64 dy;
    bool isDouble;
};

TEST_F(DoubleClickTest, TimeAndDistanceWindowIsStrict)
{
    const SecondClick cases[] = {
        {"same place at once", 0, 0, 0, true},
        {"29 ticks later", 29, 0, 0, true},
        {"30 ticks later", 30, 0, 0, false},
        {"one pixel off on both axes", 10, 1, 1, true},
        {"one pixel off the other way", 10, -1, -1, true},
        {"two pixels off in x", 10, 2, 0, false},
        {"two pixels off in y", 10, 0, -2, false},
    };
    for (const SecondClick &c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again for each case so the click stored by the previous case cannot pair with
        // this case's first click.
        SetUp();
        EXPECT_FALSE(clickAt(1000, 50, 60));
        EXPECT_EQ(clickAt(1000 + c.dt, 50 + c.dx, 60 + c.dy), c.isDouble);
    }
}

TEST_F(DoubleClickTest, DoubleClickClearsStateSoThirdClickIsSingle)
{
    EXPECT_FALSE(clickAt(1000, 5, 5));
    EXPECT_TRUE(clickAt(1005, 5, 5));
    // After a double click the stored place moves to -100 on both axes and the time to 0, so no
    // click can pair with it.
    EXPECT_EQ(App::DB_X(), -100);
    EXPECT_EQ(App::DB_Y(), -100);
    EXPECT_EQ(App::m_Ticks(), 0);
    EXPECT_FALSE(clickAt(1010, 5, 5));
    EXPECT_TRUE(clickAt(1015, 5, 5));
}

TEST_F(DoubleClickTest, SlowSecondClickIsRecordedAsNewFirstClick)
{
    EXPECT_FALSE(clickAt(1000, 5, 5));
    // 40 ticks is too slow, so this click is stored at 1040, and the click at 1060, 20 ticks
    // later, pairs with it.
    EXPECT_FALSE(clickAt(1040, 5, 5));
    EXPECT_EQ(App::m_Ticks(), 1040);
    EXPECT_TRUE(clickAt(1060, 5, 5));
}

TEST(TicksTest, RealClockCountsSixtiethsFromFarBack)
{
    // An empty source selects the real clock; two reads in a row never go backwards.
    Ticks::setSource({});
    const qint64 a = Ticks::now();
    const qint64 b = Ticks::now();
    EXPECT_LE(a, b);
    // Counted from boot, not from start, so the click state's 0 never looks recent.
    EXPECT_GT(a, 30);
}

} // namespace
