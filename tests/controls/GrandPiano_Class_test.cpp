// The drawn piano: which key lies under a point, and what presses, drags and releases raise.
#include "controls/GrandPiano_Class.h"

#include "controls/Back_Module.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QList<qint64> notes(const QSignalSpy &spy)
{
    QList<qint64> list;
    for (const QList<QVariant> &args : spy)
        list << args.at(0).toLongLong();
    return list;
}

} // namespace

class Piano : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Back_Module::SetEditBack(); }
    void SetUp() override { piano.resize(810, 96); }
    GrandPiano_Class piano;
};

TEST_F(Piano, ZonesOfBlackAndWhiteKeys)
{
    struct Case
    {
        qint64 x, y, key;
    };
    const Case cases[] = {
        {10, 5, 1},    {10, 63, 0},   {21, 62, 1},   {22, 5, 2},    {42, 5, 3},    {43, 5, 4},
        {125, 80, 11}, {126, 5, 12},  {0, 0, 0},     {9, 5, 0},     {11, 62, 1},   {65, 10, 6},
        {64, 10, 5},   {75, 10, 6},   {76, 10, 7},   {84, 62, 8},   {104, 1, 10},  {115, 1, 11},
        {1333, 70, 127}, {1333, 10, 126}, {1344, 10, 128}, {1350, 90, 129},
    };
    for (const Case &c : cases)
        EXPECT_EQ(piano.PianoZone(c.x, c.y), c.key) << c.x << "," << c.y;
    // The C-sharp zone starts one pixel before its picture; the others at their picture.
    EXPECT_EQ(piano.kLeft[1], 11);
    EXPECT_EQ(piano.PianoZone(10, 20), 1);
    EXPECT_EQ(piano.PianoZone(31, 20), 2);
    EXPECT_EQ(piano.kLeft[155], 126 * 12 + 108);
    EXPECT_EQ(piano.kIndex[155], 11);
}

TEST_F(Piano, PressesDragsAndReleases)
{
    QSignalSpy on(&piano, &GrandPiano_Class::Key_ON);
    QSignalSpy off(&piano, &GrandPiano_Class::Key_OFF);
    EXPECT_EQ(piano.LastN, -1);
    // The first press on key 0 of a fresh piano raises it.
    EXPECT_TRUE(piano.Event_MouseDown(2, 80));
    EXPECT_EQ(notes(on), QList<qint64>{0});
    EXPECT_TRUE(piano.KON[0]);
    // Drags do nothing without DragMe.
    piano.Event_MouseDrag(20, 80);
    EXPECT_EQ(notes(on), QList<qint64>{0});
    piano.Event_MouseUp();
    EXPECT_EQ(notes(off), QList<qint64>{0});
    EXPECT_EQ(piano.xqx, -1);

    // Presses outside the keys or below row 95 are not taken.
    on.clear();
    off.clear();
    for (QPoint p : {QPoint(-1, 10), QPoint(810, 10), QPoint(20, -1), QPoint(20, 96)})
        EXPECT_FALSE(piano.Event_MouseDown(p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_TRUE(on.isEmpty());

    // A press on the key the owner lit last (an incoming note) strikes it all the same, and the
    // release puts out every key that is down.
    piano.PaintKeyDN(40, true);
    piano.PaintKeyDN(30, true);
    EXPECT_EQ(piano.LastN, 30);
    EXPECT_TRUE(piano.Event_MouseDown(126 * 2 + 70, 10)); // key 30, lit last
    EXPECT_EQ(notes(on), QList<qint64>{30});
    EXPECT_TRUE(piano.Event_MouseDown(126 * 2 + 55, 80)); // key 29
    EXPECT_TRUE(piano.Event_MouseDown(126 * 2 + 55, 80)); // key 29 again
    EXPECT_EQ(notes(on), (QList<qint64>{30, 29, 29}));
    piano.Event_MouseUp();
    EXPECT_EQ(notes(off), (QList<qint64>{29, 30, 40}));
    for (bool down : piano.KON)
        EXPECT_FALSE(down);

    // With DragMe, C, D and E low on the keys, in order, and released together.
    on.clear();
    off.clear();
    piano.DragMe = true;
    piano.Event_MouseDown(5, 80);
    piano.Event_MouseDrag(5, 10);    // only vertical: nothing
    piano.Event_MouseDrag(20, 80);
    piano.Event_MouseDrag(900, 80);  // outside: ignored, x kept
    EXPECT_EQ(piano.xqx, 20);
    piano.Event_MouseDrag(40, 80);
    EXPECT_EQ(notes(on), (QList<qint64>{0, 2, 4}));
    EXPECT_TRUE(off.isEmpty());
    piano.Event_MouseUp();
    EXPECT_EQ(notes(off), (QList<qint64>{0, 2, 4}));
    // A release with nothing down raises nothing.
    off.clear();
    piano.Event_MouseUp();
    EXPECT_TRUE(off.isEmpty());
}

TEST_F(Piano, OwnerLightsKeysInRange)
{
    piano.PaintKeyDN(-1, true);
    piano.PaintKeyDN(128, true);
    EXPECT_EQ(piano.LastN, -1);
    piano.PaintKeyDN(7, true);
    piano.PaintKeyDN(9, true);
    piano.PaintKeyUP(7, true); // not the last one: LastN goes all the same
    EXPECT_EQ(piano.LastN, -1);
    EXPECT_TRUE(piano.KON[9]);
    EXPECT_FALSE(piano.KON[7]);
    // A lit key is drawn with its down picture.
    piano.PaintKeyALL();
    const QImage down = Back_Module::Picture(QStringLiteral("key_Ad.png"));
    EXPECT_EQ(piano.BUFF.pixel(90 + 5, 80), down.pixel(5, 80));
}
