// The sequencer scroll bar and its repeat timer: what each press, drag,
// release and wheel turn does and tells the owner, and in which order.
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "controls/SQ_ScrollClass.h"
#include "controls/Scroll_Timer.h"

#include <memory>

namespace {

// A bar as the poly sequencer editor makes it, with every event written to a log.
struct Bar {
    SQ_ScrollClass bar;
    QStringList log;

    // Orient 1 lays the bar out horizontally, with the length along x and 18 across. The cases
    // rely on a page step (LargeChange) of 2. Paint_Me draws PIC once, so later cache keys can be
    // compared against it.
    Bar(int orient, int length, qint64 max = 63, qint64 value = 0)
    {
        bar.Orient = orient;
        bar.resize(orient ? length : 18, orient ? 18 : length);
        bar.Max = max;
        bar.LargeChange = 2;
        bar.Value = value;
        bar.Paint_Me();
        // Each slot logs Value at the moment of emission, so the log shows both the order of
        // signals and the value each one saw.
        QObject::connect(&bar, &SQ_ScrollClass::Changed, [this] { log << QStringLiteral("Changed %1").arg(bar.Value); });
        QObject::connect(&bar, &SQ_ScrollClass::Arrow_Start, [this](int s) { log << QStringLiteral("Arrow_Start %1").arg(s); });
        QObject::connect(&bar, &SQ_ScrollClass::Arrow_Stop, [this] { log << QStringLiteral("Arrow_Stop"); });
        QObject::connect(&bar, &SQ_ScrollClass::On_mouseDown, [this] { log << QStringLiteral("On_mouseDown %1").arg(bar.Value); });
        QObject::connect(&bar, &SQ_ScrollClass::On_mouseUp, [this] { log << QStringLiteral("On_mouseUp"); });
        QObject::connect(&bar, &SQ_ScrollClass::On_mouseWheel, [this] { log << QStringLiteral("On_mouseWheel %1").arg(bar.Value); });
        QObject::connect(&bar, &SQ_ScrollClass::Pop_up, [this](int x, int y) { log << QStringLiteral("Pop_up %1,%2").arg(x).arg(y); });
    }

    // Places the point at 9, the middle of the 18-pixel cross size, so only the position along the
    // bar matters.
    QPoint at(int pos) const { return bar.Orient ? QPoint(pos, 9) : QPoint(9, pos); }
    // Returns MouseDown's answer; the cases expect true for an arrow or thumb press and false for
    // a track page or a contextual click.
    bool press(int pos, bool contextual = false)
    {
        const QPoint p = at(pos);
        return bar.MouseDown(p.x(), p.y(), contextual);
    }
};

} // namespace

TEST(SQ_ScrollClassTest, SetPosition)
{
    struct Case {
        const char *name;
        qint64 start, to;
        bool raise;
        qint64 after;
        QStringList log;
        bool repainted;
    };
    const Case cases[] = {
        {"below 0", 10, -5, true, 0, {"Changed 0"}, true},
        {"above Max 63", 10, 200, true, 63, {"Changed 63"}, true},
        {"the current value", 10, 10, true, 10, {}, false},
        {"clamps to the current value", 0, -5, true, 0, {}, false},
        {"without raising", 10, 20, false, 20, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bar b(1, 453, 63, c.start);
        // A different cache key after the call shows that PIC was redrawn.
        const qint64 key = b.bar.PIC.cacheKey();
        b.bar.SetPosition(c.to, c.raise);
        EXPECT_EQ(b.bar.Value, c.after);
        EXPECT_EQ(b.log, c.log);
        EXPECT_EQ(b.bar.PIC.cacheKey() != key, c.repainted);
    }
}

TEST(SQ_ScrollClassTest, PressRules)
{
    // Horizontal, 453 long: arrows 0..17 and 435..452; at Value 10 the thumb
    // starts at 18 + trunc(10 x 357 / 63) = 74.
    struct Case {
        const char *name;
        qint64 value;
        int pos;
        bool contextual;
        bool taken;
        qint64 after;
        QStringList log;
        int downDec, downInc;
        bool dragOn;
    };
    // Track presses page by LargeChange 2 without taking the press. Pixels 74 through 134 are the
    // thumb at Value 10, so 135 already pages. Arrow presses step once and report Arrow_Start, but
    // they send no Changed when already at the end.
    const Case cases[] = {
        {"decreasing arrow", 10, 5, false, true, 9, {"On_mouseDown 10", "Arrow_Start -1", "Changed 9"}, 1, 0, false},
        {"increasing arrow", 10, 440, false, true, 11, {"On_mouseDown 10", "Arrow_Start 1", "Changed 11"}, 0, 1, false},
        {"increasing arrow at Max", 63, 452, false, true, 63, {"On_mouseDown 63", "Arrow_Start 1"}, 0, 1, false},
        {"decreasing arrow at 0", 0, 0, false, true, 0, {"On_mouseDown 0", "Arrow_Start -1"}, 1, 0, false},
        {"L - 18 is the track", 10, 435, false, false, 12, {"On_mouseDown 10", "Changed 12"}, 0, 0, false},
        {"track before the thumb", 10, 73, false, false, 8, {"On_mouseDown 10", "Changed 8"}, 0, 0, false},
        {"thumb start", 10, 74, false, true, 10, {"On_mouseDown 10"}, 0, 0, true},
        {"thumb start + 60", 10, 134, false, true, 10, {"On_mouseDown 10"}, 0, 0, true},
        {"thumb start + 61", 10, 135, false, false, 12, {"On_mouseDown 10", "Changed 12"}, 0, 0, false},
        {"track page clamps at Max", 62, 20, false, false, 60, {"On_mouseDown 62", "Changed 60"}, 0, 0, false},
        {"contextual click", 10, 74, true, false, 10, {"Pop_up 74,9"}, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bar b(1, 453, 63, c.value);
        // Only the Value 10 cases check the thumb start; every other case compares CalculateTop
        // with itself.
        EXPECT_EQ(b.bar.CalculateTop(), c.value == 10 ? 74 : b.bar.CalculateTop());
        EXPECT_EQ(b.press(c.pos, c.contextual), c.taken);
        EXPECT_EQ(b.bar.Value, c.after);
        EXPECT_EQ(b.log, c.log);
        EXPECT_EQ(b.bar.DownDEC(), c.downDec);
        EXPECT_EQ(b.bar.DownINC(), c.downInc);
        EXPECT_EQ(b.bar.DragON, c.dragOn);
    }
}

TEST(SQ_ScrollClassTest, MinIsNotALowerBound)
{
    // Min is set to 5 below, but eight decreasing-arrow presses from 6 still go to 0: six steps
    // down, then two that stay there.
    Bar b(0, 325, 63, 6);
    b.bar.Min = 5;
    for (int i = 0; i < 8; ++i) {
        b.press(3);
        // Releasing between presses ends each arrow hold before the next press.
        b.bar.MouseUp(9, 3);
    }
    EXPECT_EQ(b.bar.Value, 0);
}

TEST(SQ_ScrollClassTest, ArrowReleaseAndThumbRelease)
{
    Bar b(1, 453, 63, 63);
    ASSERT_TRUE(b.press(450));
    // Snapshots the increasing arrow while it is drawn pressed, to compare against after the
    // release.
    const QImage pressed = b.bar.PIC.copy(435, 0, 18, 18);
    b.log.clear();
    b.bar.MouseDrag(200, 9); // an arrow is held: nothing
    b.bar.MouseUp(450, 9);
    EXPECT_EQ(b.log, QStringList({"On_mouseUp", "Arrow_Stop"}));
    EXPECT_EQ(b.bar.DownINC(), 0);
    EXPECT_EQ(b.bar.Value, 63);
    EXPECT_NE(b.bar.PIC.copy(435, 0, 18, 18), pressed); // drawn released again

    // A thumb drag ends silently, and DragON lasts until the next press.
    ASSERT_TRUE(b.press(int(b.bar.CalculateTop()) + 30));
    b.log.clear();
    b.bar.MouseUp(200, 9);
    EXPECT_TRUE(b.log.isEmpty());
    EXPECT_TRUE(b.bar.DragON);
    b.press(440);
    EXPECT_FALSE(b.bar.DragON);
}

TEST(SQ_ScrollClassTest, ThumbDrag)
{
    struct Case {
        const char *name;
        int length;
        qint64 max;
        int pointer;
        qint64 value;
    };
    // For length 325 the cases fit value = (pointer - 48) × 63 / 229, truncated and clamped: 276
    // gives 228 × 63 / 229 = 62.7, so 62.
    const Case cases[] = {
        {"y 48 gives 0", 325, 63, 48, 0},
        {"y 277 gives 63", 325, 63, 277, 63},
        {"y 276 gives 62", 325, 63, 276, 62},
        {"beyond the end clamps", 325, 63, 600, 63},
        {"before the start clamps", 325, 63, -100, 0},
        {"Max 0: ignored", 325, 0, 200, 0},
        // The scale is negative: (40 - 48) / (-16 / 63) = 31.5.
        {"a bar shorter than 96: no failure", 80, 63, 40, 31},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bar b(0, c.length, c.max, 0);
        // DragON is set directly, so MouseDrag is tested without a preceding press.
        b.bar.DragON = true;
        b.bar.MouseDrag(9, c.pointer);
        EXPECT_EQ(b.bar.Value, c.value);
    }
}

TEST(SQ_ScrollClassTest, Wheel)
{
    struct Case {
        int dx, dy;
        qint64 after;
        QStringList log;
    };
    // Any upward turn steps +1 and any downward turn steps -1, whatever the size. A zero or
    // horizontal turn moves nothing, and On_mouseWheel still comes first.
    const Case cases[] = {
        {0, 0, 10, {"On_mouseWheel 10"}},
        {0, -3, 11, {"On_mouseWheel 10", "Changed 11"}},
        {0, 240, 9, {"On_mouseWheel 10", "Changed 9"}},
        {-7, 0, 10, {"On_mouseWheel 10"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Bar b(1, 536, 63, 10);
        // The cases expect MouseWheel to answer false whatever the turn.
        EXPECT_FALSE(b.bar.MouseWheel(c.dx, c.dy));
        EXPECT_EQ(b.bar.Value, c.after);
        EXPECT_EQ(b.log, c.log);
    }
}

TEST(SQ_ScrollClassTest, CaptionOnHorizontalBarsOnly)
{
    const QColor box(0x57, 0x57, 0x57);
    // Scr_Len answers the position plus one; Slider_L answers nothing.
    Bar len(1, 453, 63, 15);
    int asked = 0;
    // Counts the calls, so the test can show the caption is asked once per paint.
    len.bar.GetCaption = [&] {
        ++asked;
        return QString::number(len.bar.Value + 1);
    };
    len.bar.Paint_Me();
    EXPECT_EQ(asked, 1);
    const int t = int(len.bar.CalculateTop()); // the thumb's start in the bar
    // A pixel inside the thumb shows the caption box colour when a caption is given.
    EXPECT_EQ(len.bar.PIC.pixelColor(t + 15, 3), box);

    Bar bare(1, 536, 63, 15);
    const int tb = int(bare.bar.CalculateTop());
    // Without GetCaption the same spot on the thumb is not in the box colour.
    EXPECT_NE(bare.bar.PIC.pixelColor(tb + 15, 3), box);

    Bar vertical(0, 325, 63, 15);
    int askedV = 0;
    vertical.bar.GetCaption = [&] {
        ++askedV;
        return QStringLiteral("x");
    };
    vertical.bar.Paint_Me();
    // A vertical bar never asks for a caption.
    EXPECT_EQ(askedV, 0);
}

TEST(SQ_ScrollClassTest, SizeBoundsAndMax)
{
    Bar b(0, 325, 63, 40);
    qint64 key = b.bar.PIC.cacheKey();
    // Resizing to the current size leaves PIC untouched.
    b.bar.setSize(325);
    EXPECT_EQ(b.bar.PIC.cacheKey(), key);
    b.bar.setSize(300);
    EXPECT_EQ(b.bar.height(), 300);
    EXPECT_NE(b.bar.PIC.cacheKey(), key);
    key = b.bar.PIC.cacheKey();
    // setBounds redraws even when the bounds are unchanged.
    b.bar.setBounds(b.bar.x(), b.bar.y(), b.bar.width(), b.bar.height());
    EXPECT_NE(b.bar.PIC.cacheKey(), key);

    b.bar.SetMax(10);
    EXPECT_EQ(b.bar.Max, 10);
    // SetMax does not clamp Value; Increase(-1) then clamps 39 down to the new Max of 10 and
    // reports it.
    EXPECT_EQ(b.bar.Value, 40);
    b.bar.Increase(-1);
    EXPECT_EQ(b.bar.Value, 10);
    EXPECT_EQ(b.log.last(), QStringLiteral("Changed 10"));
}

TEST(SQ_ScrollClassTest, BoundList)
{
    struct Case {
        int rows;
        qint64 max;
        bool visible;
    };
    // 360 high with rows of 18: 20 fit.
    const Case cases[] = {{100, 81, true}, {21, 2, true}, {20, 1, false}, {5, -14, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        QWidget panel;
        QTableWidget list(c.rows, 1, &panel);
        list.verticalHeader()->setDefaultSectionSize(18);
        list.resize(200, 360);
        SQ_ScrollClass bar(&panel);
        bar.resize(18, 50);
        bar.LSB = &list;
        panel.show();
        // The argument 3 is ignored once a list is bound; the bar also takes the list's height.
        bar.SetMax(3);
        EXPECT_EQ(bar.Max, c.max);
        EXPECT_EQ(bar.isVisible(), c.visible);
        EXPECT_EQ(bar.height(), 360);
    }
}

TEST(SQ_ScrollClassTest, RepeatTimer)
{
    Scroll_Timer tm;
    Bar a(1, 453, 63, 61);
    Bar b(0, 325, 63, 10);
    // Both bars share one timer, which serves whichever bar last started an arrow hold.
    tm.Attach(&a.bar);
    tm.Attach(&b.bar);
    EXPECT_FALSE(tm.isActive());

    // Holding a's increasing arrow: one step at the press, then one per tick.
    ASSERT_TRUE(a.press(440));
    EXPECT_TRUE(tm.isActive());
    // The cases expect a 250 ms repeat, the held bar in Scroll and the step in tm_Command.
    EXPECT_EQ(tm.period(), 250);
    EXPECT_EQ(tm.Scroll, &a.bar);
    EXPECT_EQ(tm.tm_Command, 1);
    EXPECT_EQ(a.bar.Value, 62);
    // Each Action applies the step once: 62 goes to 63.
    tm.Action();
    EXPECT_EQ(a.bar.Value, 63);
    a.log.clear();
    tm.Action(); // at the end: no change, no Changed, still ticking
    EXPECT_EQ(a.bar.Value, 63);
    EXPECT_TRUE(a.log.isEmpty());
    EXPECT_TRUE(tm.isActive());
    // Releasing the held arrow stops the timer.
    a.bar.MouseUp(440, 9);
    EXPECT_FALSE(tm.isActive());

    // A start on the other bar replaces bar and step.
    ASSERT_TRUE(a.press(3));
    // b's decreasing arrow takes over, so the tick moves b from 9 to 8 while a stays at 62.
    ASSERT_TRUE(b.press(3));
    tm.Action();
    EXPECT_EQ(a.bar.Value, 62);
    EXPECT_EQ(b.bar.Value, 8);
    EXPECT_EQ(tm.tm_Command, -1);
    tm.Stop();
    EXPECT_FALSE(tm.isActive());
    // Stop only halts the ticks; Scroll and tm_Command keep the last hold.
    EXPECT_EQ(tm.Scroll, &b.bar); // bar and step stay
    tm.Stop();                    // stopping a stopped timer does nothing
    EXPECT_FALSE(tm.isActive());
}

TEST(SQ_ScrollClassTest, RealMouseEvents)
{
    Bar b(1, 453, 63, 10);
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), QPointF(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&b.bar, &e);
    };
    // A right-button press is the contextual click.
    send(QEvent::MouseButtonPress, {100, 9}, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, {100, 9}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(b.log, QStringList({"Pop_up 100,9"}));
    b.log.clear();
    // A thumb drag, pointer at the thumb's centre.
    send(QEvent::MouseButtonPress, {100, 9}, Qt::LeftButton, Qt::LeftButton);
    // Moving 48 pixels along the bar while holding the thumb gives Value 17, reported once by
    // Changed.
    send(QEvent::MouseMove, {48 + 100, 9}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {148, 9}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(b.bar.Value, 17);
    EXPECT_EQ(b.log, QStringList({"On_mouseDown 10", "Changed 17"}));
}
