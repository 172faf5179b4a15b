// The two drawn scroll bars: thumb place and drag value, the press rules, the
// wheel, SetPosition and SetMax, a bound list, and a Max of 0.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "controls/HorScrollClass.h"
#include "controls/LscrollClass.h"

#include <memory>

namespace {

// Both classes are returned through their common DrawnScrollBar base. Orient is always set to 1,
// so every bar starts horizontal, and PressRules overrides this per case.
std::unique_ptr<DrawnScrollBar> MakeBar(bool hor, int w, int h, qint64 max, qint64 value, qint64 largeChange = 10)
{
    std::unique_ptr<DrawnScrollBar> bar;
    if (hor)
        bar = std::make_unique<HorScrollClass>();
    else
        bar = std::make_unique<LscrollClass>();
    bar->resize(w, h);
    bar->Orient = 1;
    bar->Max = max;
    bar->Value = value;
    bar->LargeChange = largeChange;
    return bar;
}

// Paints into a transparent ARGB image through PaintAll, without showing the widget.
QImage Render(DrawnScrollBar &bar)
{
    QImage img(bar.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter g(&img);
    bar.PaintAll(g);
    return img;
}

void Send(QWidget &w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    // Move events carry NoButton as their button, while presses and releases carry the left
    // button. The held state comes from buttons.
    QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST(ScrollBarsTest, ThumbStart)
{
    struct Case {
        const char *name;
        bool hor;   // HorScrollClass, else LscrollClass
        int length;
        qint64 max, value;
        qint64 offset, start;
    };
    // The start is always the offset plus the 16-pixel arrow zone. Offsets truncate: half of 205
    // is 102.5, so 102, and the section bar's near-117 product gives 116. With Max 0 the offset
    // stays 0, even with a Value written past Max.
    const Case cases[] = {
        {"morpher bar at 0", false, 280, 100, 0, 0, 16},
        {"morpher bar at 50: 102, not 103", false, 280, 100, 50, 102, 118},
        {"morpher bar at 100", false, 280, 100, 100, 205, 221},
        {"sequencer range bar at 63", true, 536, 63, 63, 443, 459},
        {"section bar at 7: 116.99999", true, 209, 7, 7, 116, 132},
        {"Max 0: the thumb rests at the start", true, 536, 0, 0, 0, 16},
        {"Max 0, a value written past it", false, 280, 0, 5, 0, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = MakeBar(c.hor, c.length, 16, c.max, c.value);
        EXPECT_EQ(bar->ThumbOffset(), c.offset);
        EXPECT_EQ(bar->CalculateTop(), c.start);
        // The image is discarded; only a paint that does not fail is checked.
        Render(*bar); // paints without failing
    }
}

TEST(ScrollBarsTest, ThumbDragValue)
{
    struct Case {
        const char *name;
        bool hor;
        int length;
        qint64 max;
        int x;
        qint64 value;
        int changed;
    };
    const Case cases[] = {
        {"x 139", false, 280, 100, 139, 49, 1},
        {"x 140", false, 280, 100, 140, 50, 1},
        {"x 38", false, 280, 100, 38, 0, 0},
        {"x 260, clamped", false, 280, 100, 260, 100, 1},
        {"far left, clamped", false, 280, 100, -400, 0, 0},
        {"sequencer range bar, thumb centre at 46", true, 536, 63, 46, 0, 0},
        {"sequencer range bar, 443 gives 62", true, 536, 63, 489, 62, 1},
        {"sequencer range bar, 444 gives 63", true, 536, 63, 490, 63, 1},
        {"Max 0: drags are ignored", true, 536, 0, 300, 0, 0},
        {"Max 0, LscrollClass", false, 280, 0, 300, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = MakeBar(c.hor, c.length, 16, c.max, 0);
        QSignalSpy changed(bar.get(), &DrawnScrollBar::Changed);
        // Five pixels past the thumb start is on the thumb, so the press must be captured before
        // the drag counts.
        ASSERT_TRUE(bar->Mouse_Down(int(bar->CalculateTop()) + 5, 8)); // on the thumb
        bar->Mouse_Drag(c.x, 8);
        EXPECT_EQ(bar->Value, c.value);
        // Changed is counted only when the drag moves Value off 0, so clamps at 0 and ignored
        // drags give none.
        EXPECT_EQ(changed.count(), c.changed);
    }
}

TEST(ScrollBarsTest, PressRules)
{
    struct Case {
        const char *name;
        bool hor;        // HorScrollClass
        int orient;
        QSize size;
        qint64 max, value, largeChange;
        int pos;         // along the bar
        bool captured;
        qint64 after;
    };
    // Vertical end zones page by LargeChange (50 to 38 or 62), while horizontal ends step by one.
    // The arrow zone is as long as the cross size, so on a 15-high bar 14 is the arrow and 15
    // pages by 2, from 3 to 1.
    const Case cases[] = {
        {"vertical, top arrow zone: a page", false, 0, {16, 400}, 92, 50, 12, 5, false, 38},
        {"vertical, bottom arrow zone: a page", false, 0, {16, 400}, 92, 50, 12, 390, false, 62},
        {"horizontal, left end: one", false, 1, {280, 16}, 100, 50, 10, 5, false, 49},
        {"horizontal, right end: one", false, 1, {280, 16}, 100, 50, 10, 270, false, 51},
        {"horizontal HorScrollClass, right end: one", true, 1, {209, 15}, 7, 3, 2, 200, false, 4},
        // Thumb of the 280 bar at 50 runs from 118 to 160.
        {"thumb start", false, 1, {280, 16}, 100, 50, 10, 118, true, 50},
        {"thumb start + 42", false, 1, {280, 16}, 100, 50, 10, 160, true, 50},
        {"one before the thumb", false, 1, {280, 16}, 100, 50, 10, 117, false, 40},
        {"one after the thumb", false, 1, {280, 16}, 100, 50, 10, 161, false, 60},
        {"page step clamps at 0", false, 1, {280, 16}, 100, 5, 10, 20, false, 0},
        {"page step clamps at Max", false, 1, {280, 16}, 100, 98, 10, 262, false, 100},
        {"left end of a 15-high bar", true, 1, {209, 15}, 7, 3, 2, 14, false, 2},
        {"arrow zone is the cross size: 15 is the track", true, 1, {209, 15}, 7, 3, 2, 15, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = MakeBar(c.hor, c.size.width(), c.size.height(), c.max, c.value, c.largeChange);
        // The case's orientation overrides the 1 set by MakeBar before any press.
        bar->Orient = c.orient;
        const QPoint at = c.orient ? QPoint(c.pos, 8) : QPoint(8, c.pos);
        EXPECT_EQ(bar->Mouse_Down(at.x(), at.y()), c.captured);
        EXPECT_EQ(bar->Value, c.after);
    }
}

TEST(ScrollBarsTest, OnlyAThumbPressDeliversDragAndRelease)
{
    LscrollClass bar;
    bar.resize(280, 16);
    bar.Orient = 1;
    QSignalSpy up(&bar, &DrawnScrollBar::MouseUp);
    // A page step: the drag that follows moves nothing, and no release is reported.
    Send(bar, QEvent::MouseButtonPress, {250, 8}, Qt::LeftButton);
    EXPECT_EQ(bar.Value, 10);
    Send(bar, QEvent::MouseMove, {139, 8}, Qt::LeftButton);
    Send(bar, QEvent::MouseButtonRelease, {139, 8}, Qt::NoButton);
    EXPECT_EQ(bar.Value, 10);
    EXPECT_EQ(up.count(), 0);
    // The thumb (now 36..78): drag and release follow.
    Send(bar, QEvent::MouseButtonPress, {50, 8}, Qt::LeftButton);
    Send(bar, QEvent::MouseMove, {139, 8}, Qt::LeftButton);
    EXPECT_EQ(bar.Value, 49);
    Send(bar, QEvent::MouseButtonRelease, {139, 8}, Qt::NoButton);
    EXPECT_EQ(up.count(), 1);
}

TEST(ScrollBarsTest, SetPositionAndSetValue)
{
    LscrollClass l;
    l.Max = 100;
    QSignalSpy lChanged(&l, &DrawnScrollBar::Changed);
    // A negative position clamps to 0, which equals the current value, so Changed is not raised.
    l.SetPosition(-5); // clamps to the current 0
    EXPECT_EQ(lChanged.count(), 0);
    l.SetPosition(500);
    EXPECT_EQ(l.Value, 100);
    EXPECT_EQ(lChanged.count(), 1);
    l.SetPosition(100);
    EXPECT_EQ(lChanged.count(), 1);
    // The morpher's way to have the same step raise Changed again.
    l.SetPosition(50);
    // Writing -1 directly makes the next SetPosition(50) differ from Value, so Changed is raised
    // again for the same step.
    l.Value = -1;
    l.SetPosition(50);
    EXPECT_EQ(l.Value, 50);
    EXPECT_EQ(lChanged.count(), 3);
    l.SetMax(); // no list: nothing but a repaint
    EXPECT_EQ(l.Max, 100);

    HorScrollClass h;
    h.Max = 63;
    QSignalSpy hChanged(&h, &DrawnScrollBar::Changed);
    h.SetPosition(20, false);
    EXPECT_EQ(h.Value, 20);
    EXPECT_EQ(hChanged.count(), 0);
    h.SetPosition(21, true);
    EXPECT_EQ(hChanged.count(), 1);
    // SetValue shows 80 past Max 63, without clamping and without Changed.
    h.SetValue(80); // shown as it is
    EXPECT_EQ(h.Value, 80);
    EXPECT_EQ(hChanged.count(), 1);
    // Value is clamped only by the next SetPosition: 79 becomes 10, and with Max 0 a 5 becomes 0.
    h.SetMax(10);   // the value waits for the next move
    EXPECT_EQ(h.Max, 10);
    EXPECT_EQ(h.Value, 80);
    h.SetPosition(79, true);
    EXPECT_EQ(h.Value, 10);
    h.SetMax(0);    // a sequence of one step
    h.SetPosition(5, true);
    EXPECT_EQ(h.Value, 0);
}

TEST(ScrollBarsTest, WheelStepsByOne)
{
    struct Case {
        int dx, dy;
        qint64 after;
    };
    // Any negative dy steps +1 and any positive dy steps -1, whatever the size. Zero and
    // horizontal turns do nothing.
    const Case cases[] = {{0, -3, 51}, {0, -120, 51}, {0, 1, 49}, {0, 0, 50}, {5, 0, 50}, {-5, 0, 50}};
    for (bool hor : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << (hor ? "HorScrollClass " : "LscrollClass ") << c.dx << "," << c.dy);
            auto bar = MakeBar(hor, 280, 16, 100, 50);
            EXPECT_FALSE(bar->Mouse_Wheel(c.dx, c.dy));
            EXPECT_EQ(bar->Value, c.after);
        }
    }
}

TEST(ScrollBarsTest, BoundListSetsRangeVisibilityAndTopRow)
{
    struct Case {
        int rows;
        qint64 max;
        bool visible;
    };
    // A list 180 high with rows of 18: 10 rows fit.
    const Case cases[] = {{40, 31, true}, {11, 2, true}, {10, 1, false}, {0, -9, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        QWidget panel;
        QTableWidget list(c.rows, 1, &panel);
        list.verticalHeader()->setDefaultSectionSize(18);
        list.resize(200, 180);
        LscrollClass bar(&panel);
        bar.resize(16, 50);
        bar.LSB = &list;
        panel.show();
        bar.SetMax();
        EXPECT_EQ(bar.Max, c.max);
        EXPECT_EQ(bar.isVisible(), c.visible);
        EXPECT_EQ(bar.height(), 180);
    }

    QWidget panel;
    QTableWidget list(10, 1, &panel);
    list.verticalHeader()->setDefaultSectionSize(18);
    // Per-item scrolling makes the list's scroll bar count rows, so position 7 means row 7 at the
    // top.
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list.resize(200, 180);
    HorScrollClass bar(&panel);
    bar.LSB = &list;
    panel.show();
    // With a list bound the argument 99 is ignored, and 10 rows all fit, so the bar hides.
    bar.SetMax(99); // ignored with a list
    EXPECT_FALSE(bar.isVisible());
    for (int r = 0; r < 30; ++r)
        list.insertRow(list.rowCount());
    // Without processing events the list has not yet updated its range for the new rows.
    QCoreApplication::processEvents(); // the list lays out its new rows
    bar.SetMax(99);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.Max, 31);
    // SetPosition also scrolls the bound list, even without raising Changed.
    bar.SetPosition(7, false);
    EXPECT_EQ(list.verticalScrollBar()->value(), 7);
}

TEST(ScrollBarsTest, CaptionOnlyOnHorizontalBars)
{
    for (int orient : {0, 1}) {
        SCOPED_TRACE(orient);
        LscrollClass bar;
        bar.resize(orient ? 280 : 16, orient ? 16 : 280);
        bar.Orient = orient;
        int asked = 0;
        // Counts the calls: a horizontal bar asks once per paint, a vertical one never asks.
        bar.GetCaption = [&] {
            ++asked;
            return QStringLiteral("50 %");
        };
        Render(bar);
        EXPECT_EQ(asked, orient ? 1 : 0);
    }
    // Without a handler there is no caption and nothing fails.
    HorScrollClass bare;
    bare.resize(209, 15);
    bare.Orient = 1;
    Render(bare);
}

TEST(ScrollBarsTest, ShortBarsPaintAMinimalTrack)
{
    for (int length : {32, 20, 1}) {
        SCOPED_TRACE(length);
        LscrollClass v;
        v.resize(16, length);
        // The cases expect the vertical track to be 10 high whatever the length, even for a bar 1
        // long.
        EXPECT_EQ(v.f_Scroll_Ver().height(), 10);
        Render(v);
        HorScrollClass h;
        h.resize(length, 15);
        h.Orient = 1;
        // The horizontal bar's track stays 1 by 1 at every one of these lengths.
        EXPECT_EQ(h.f_Scroll_Hor().width(), 1);
        EXPECT_EQ(h.f_Scroll_Ver().height(), 1);
        Render(h);
    }
}
