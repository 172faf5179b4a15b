// The pacer of quickly repeated changes: values are always current, drawing happens at most
// once a frame, and the last change of a burst is drawn when its frame ends.
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/PaintPacer.h"

namespace {

class Paints : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

TEST(PaintPacer, ABurstOfChangesIsDrawnOncePerFrameAndEndsDrawn)
{
    QWidget window;
    window.resize(200, 40);
    auto *label = new QLabel(QStringLiteral("start"), &window);
    label->setGeometry(0, 0, 200, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintPacer pacer({label}, &window);
    Paints paints;
    label->installEventFilter(&paints);

    // A quiet frame: the change is drawn with the next paint.
    pacer.changed();
    label->setText(QStringLiteral("one"));
    EXPECT_FALSE(pacer.holding());
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count >= 1; }, 2000));

    // A burst within the frame: the label holds each value, its drawing waits.
    const int before = paints.count;
    for (int i = 0; i < 50; ++i) {
        pacer.changed();
        label->setText(QString::number(i));
        EXPECT_EQ(label->text(), QString::number(i));
    }
    EXPECT_TRUE(pacer.holding());
    EXPECT_FALSE(label->updatesEnabled());
    // The frame ends: the last value is drawn, and the label takes updates again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pacer.holding() && paints.count > before; }, 2000));
    EXPECT_TRUE(label->updatesEnabled());
    EXPECT_EQ(label->text(), QStringLiteral("49"));
    EXPECT_LE(paints.count - before, 2);
}

TEST(PaintPacer, AWidgetGoneBeforeTheFrameEndsIsLeftAlone)
{
    QWidget window;
    auto *label = new QLabel(&window);
    PaintPacer pacer({label}, &window);
    pacer.changed();
    pacer.changed();
    EXPECT_TRUE(pacer.holding());
    delete label;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pacer.holding(); }, 2000));
}

} // namespace
