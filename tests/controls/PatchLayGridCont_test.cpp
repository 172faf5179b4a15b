// The program-layer list: its scroll range, the layer half under a press, the thumb's place,
// keys that raise nothing, a refill and a contextual press.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "controls/PatchLayGridCont.h"

namespace {

// A list 394 px high with n entries of bank 4.
struct List {
    PatchLayGridCont list;
    QStringList log;

    explicit List(int entries = 128)
    {
        list.resize(300, 394);
        fill(entries);
        QObject::connect(&list, &PatchLayGridCont::ValueChanged,
                         [this](qint64 r, Layer layer) { log << QStringLiteral("ValueChanged %1 %2").arg(r).arg(layerNumber(layer)); });
        QObject::connect(&list, &PatchLayGridCont::Pop_Menu,
                         [this](qint64 r, qint64 c, qint64, qint64) { log << QStringLiteral("Pop_Menu %1 %2").arg(r).arg(c); });
    }
    void fill(int entries)
    {
        list.LayerTemp_Reset();
        for (int i = 0; i < entries; ++i)
            list.LayerTemp_Add(4, i);
        list.setVisible();
    }
    // A paint, which recomputes the scroll range.
    void paint()
    {
        QImage image(list.size(), QImage::Format_ARGB32);
        QPainter g(&image);
        list.RepaintMe(g);
    }
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&list, button, {}, QPoint(x, y));
        QTest::mouseRelease(&list, button, {}, QPoint(x, y));
    }
    // The pointer moved to x, nothing held.
    void hover(int x)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 50), list.mapToGlobal(QPointF(x, 50)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&list, &move);
    }
    // One wheel step; Qt's angle delta, positive away from the user.
    void wheel(int angle)
    {
        QWheelEvent e(QPointF(50, 50), list.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&list, &e);
    }
};

} // namespace

TEST(PatchLayGridContTest, ScrollRange)
{
    struct Case {
        int entries;
        qint64 lines;
        bool visible;
        qint64 max;
    };
    for (const Case c : {Case{128, 8, true, 121}, Case{8, 8, false, 7}, Case{9, 8, true, 2}}) {
        List l(c.entries);
        EXPECT_EQ(l.list.scroll().visibleLines(), c.lines);
        l.paint();
        EXPECT_EQ(l.list.scroll().scrollVisible, c.visible) << c.entries;
        EXPECT_EQ(l.list.scroll().Max, c.max) << c.entries;
    }
}

TEST(PatchLayGridContTest, PressPicksTheLayerHalf)
{
    struct Case {
        int y;
        qint64 row;
        Layer layer;
    };
    for (const Case c : {Case{23, 0, Layer::A}, Case{24, 0, Layer::B}, Case{46 + 23, 1, Layer::A}, Case{46 + 45, 1, Layer::B}}) {
        List l;
        l.list.show();
        l.press(100, c.y);
        EXPECT_EQ(l.list.Row, c.row) << c.y;
        EXPECT_EQ(l.list.LastLayer, c.layer) << c.y;
        EXPECT_EQ(l.log, QStringList{QStringLiteral("ValueChanged %1 %2").arg(c.row).arg(layerNumber(c.layer))});
    }
    // Three entries: a press below the last row picks the last row.
    List three(3);
    three.list.show();
    three.press(100, 300);
    EXPECT_EQ(three.list.Row, 2);
}

TEST(PatchLayGridContTest, ThumbPlaceAndDrag)
{
    List l;
    l.list.show();
    l.paint();
    GridScrollModel m = l.list.scroll();
    m.Value = 121;
    EXPECT_EQ(m.CalculateTop(), 319);
    m.Value = 0;
    EXPECT_EQ(m.CalculateTop(), 0);
    // A drag of the thumb to the bottom of its travel.
    QTest::mousePress(&l.list, Qt::LeftButton, {}, QPoint(290, 30));
    QMouseEvent move(QEvent::MouseMove, QPointF(290, 357), l.list.mapToGlobal(QPointF(290, 357)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&l.list, &move);
    QTest::mouseRelease(&l.list, Qt::LeftButton, {}, QPoint(290, 357));
    EXPECT_EQ(l.list.scroll().Value, 121);
    EXPECT_TRUE(l.log.isEmpty());
}

TEST(PatchLayGridContTest, KeysRaiseNothing)
{
    List l;
    l.list.show();
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(&l.list, Qt::Key_Down);
    EXPECT_EQ(l.list.Row, 7);
    EXPECT_EQ(l.list.scroll().TopIndex, 0);
    QTest::keyClick(&l.list, Qt::Key_Down);
    EXPECT_EQ(l.list.Row, 8);
    EXPECT_EQ(l.list.scroll().TopIndex, 1);
    EXPECT_TRUE(l.log.isEmpty());
    l.list.LastLayer = Layer::B;
    QTest::keyClick(&l.list, Qt::Key_Up);
    EXPECT_EQ(l.list.LastLayer, Layer::B);
    EXPECT_TRUE(l.log.isEmpty());
}

TEST(PatchLayGridContTest, RefillAndContextualPress)
{
    List l;
    l.list.show();
    for (int i = 0; i < 100; ++i) {
        QWheelEvent e(QPointF(50, 50), l.list.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&l.list, &e);
    }
    EXPECT_EQ(l.list.scroll().TopIndex, 100);
    l.press(100, 30);
    l.log.clear();
    l.fill(5);
    EXPECT_EQ(l.list.Row, -1);
    EXPECT_EQ(l.list.scroll().TopIndex, 0);
    EXPECT_EQ(l.list.Rows(), 5);
    EXPECT_TRUE(l.list.isVisible());

    l.press(100, 70);
    l.log.clear();
    l.press(100, 120, Qt::RightButton);
    EXPECT_EQ(l.list.Row, 1);
    EXPECT_EQ(l.list.LastLayer, Layer::B);
    EXPECT_EQ(l.log, QStringList{"Pop_Menu 2 3"});

    // No entries: hidden.
    l.fill(0);
    EXPECT_FALSE(l.list.isVisible());
}

TEST(PatchLayGridContTest, TheWheelsSenseFollowsWhereThePointerWas)
{
    struct Case {
        int x;       // where the pointer last moved
        int angle;   // Qt's angle delta of each step
        qint64 top;  // the top row after five steps from row 50
    };
    // Over the rows the wheel scrolls as the page does; over the scroll column the other way.
    for (const Case c : {Case{50, -120, 55}, Case{50, 120, 45}, Case{290, -120, 45}, Case{290, 120, 55}}) {
        List l;
        l.list.show();
        l.paint();
        for (int i = 0; i < 50; ++i)
            l.wheel(-120);
        ASSERT_EQ(l.list.scroll().TopIndex, 50);
        l.hover(c.x);
        EXPECT_EQ(l.list.msX, c.x);
        for (int i = 0; i < 5; ++i)
            l.wheel(c.angle);
        EXPECT_EQ(l.list.scroll().TopIndex, c.top) << c.x << " " << c.angle;
        EXPECT_TRUE(l.log.isEmpty()) << "the wheel picks nothing";
    }
}
