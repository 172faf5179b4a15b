// The split-point strip: its hit test, hover, press and release.
#include "controls/GrandPiano_Roll.h"

#include "controls/Back_Module.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QList<qint64> keys(const QSignalSpy &spy)
{
    QList<qint64> list;
    for (const QList<QVariant> &args : spy)
        list << args.at(0).toLongLong();
    return list;
}

class Roll : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Back_Module::SetEditBack(); }
    void SetUp() override { roll.resize(656, 48); }
    GrandPiano_Roll roll;
};

TEST_F(Roll, HitTestTable)
{
    struct Case {
        qint64 x, y, key, curX, curK;
    };
    const Case cases[] = {
        {9, 40, 0, 0, 0},     {10, 40, 2, 9, 2},    {9, 20, 1, 6, 1},     {14, 20, 2, 9, 2},
        {15, 28, 3, 15, 1},   {15, 29, 2, 9, 2},    {18, 40, 2, 9, 2},    {19, 40, 4, 18, 3},
        {27, 40, 4, 18, 3},   {28, 40, 5, 27, 0},   {62, 40, 11, 54, 3},  {63, 40, 12, 63, 0},
        {63 + 42, -30, 20, 63 + 42, 1}, {630 + 46, 40, 129, 630 + 45, 2}, {676, 20, 128, 630 + 42, 1},
        {0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(roll.PianoZone(c.x, c.y), c.key);
        EXPECT_EQ(roll.CurX, c.curX);
        EXPECT_EQ(roll.CurK, c.curK);
    }
    // Outside 0-676: -1, and the last key found stays.
    roll.PianoZone(9, 20);
    for (qint64 x : {677, -1, 5000}) {
        EXPECT_EQ(roll.PianoZone(x, 40), -1) << x;
        EXPECT_EQ(roll.CurX, 6);
        EXPECT_EQ(roll.CurK, 1);
    }
}

TEST_F(Roll, PressReleaseAndHover)
{
    QSignalSpy on(&roll, &GrandPiano_Roll::KeyON);
    QSignalSpy off(&roll, &GrandPiano_Roll::KeyOFF);
    QSignalSpy shown(&roll, &GrandPiano_Roll::ShowKey);
    // A first press at x 0 is not taken (xqx starts at 0), nor any again there.
    EXPECT_FALSE(roll.Event_MouseDown(0, 40));
    EXPECT_FALSE(roll.Event_MouseDown(0, 40));
    EXPECT_TRUE(on.isEmpty());
    // Keys above 127 raise nothing; the press x is kept.
    EXPECT_FALSE(roll.Event_MouseDown(676, 40));
    EXPECT_EQ(roll.xqx, 676);
    EXPECT_TRUE(on.isEmpty());
    // A press on key 64 and its release.
    const qint64 x64 = 63 * 5 + 18 + 4;
    EXPECT_TRUE(roll.Event_MouseDown(x64, 40));
    EXPECT_EQ(keys(on), QList<qint64>{64});
    EXPECT_EQ(roll.Value, 64);
    EXPECT_TRUE(roll.KON[64]);
    roll.Event_MouseUp();
    EXPECT_EQ(keys(off), QList<qint64>{64});
    EXPECT_FALSE(roll.KON[64]);
    EXPECT_EQ(roll.xqx, -1);
    // Hovering onto key 0 of a fresh strip raises nothing; moving within one key raises once.
    roll.Event_MouseMove(3, 40);
    EXPECT_TRUE(shown.isEmpty());
    roll.Event_MouseMove(x64, 40);
    roll.Event_MouseMove(x64 + 1, 40);
    roll.Event_MouseMove(x64 + 2, 45);
    roll.Event_MouseMove(677, 40);
    roll.Event_MouseMove(676, 40); // 129: nothing
    EXPECT_EQ(keys(shown), QList<qint64>{64});
}

TEST_F(Roll, APressedKeyIsDrawnWithItsPictureUntilTheRelease)
{
    roll.PaintAll();
    const QImage released = roll.BUFF.copy();
    ASSERT_TRUE(roll.Event_MouseDown(63 + 42 + 2, 10)); // key 20, G sharp
    const QImage &picture = Back_Module::Picture(QStringLiteral("keyGS.bmp"));
    EXPECT_EQ(roll.BUFF.pixel(63 + 42 + 3, 10), picture.pixel(3, 10));
    roll.PaintAll();
    EXPECT_EQ(roll.BUFF.pixel(63 + 42 + 3, 10), picture.pixel(3, 10));
    roll.Event_MouseUp();
    roll.PaintAll();
    EXPECT_EQ(roll.BUFF, released);
}

} // namespace
