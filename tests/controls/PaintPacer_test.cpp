// The pacer of quickly repeated changes: values are always current, drawing happens at most
// once a frame, and the last change of a burst is drawn when its frame ends.
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/PaintPacer.h"

namespace {

class Paints : public QObject
{
public:
    int count = 0;
    QStringList texts;      // a label's text at each of its paints
    QList<QRegion> regions; // the region of each paint
    int inChange = 0;       // paints that came while a change was being made
    bool changing = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            if (changing)
                ++inChange;
            if (auto *label = qobject_cast<QLabel *>(watched))
                texts << label->text();
            regions << static_cast<QPaintEvent *>(event)->region();
        }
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

// A steady stream of changes, closer together than a frame: each frame's drawing is made by a
// change itself (no wake-up of the event loop of its own), at most about once a frame, and the
// last change is drawn once the stream stops.
TEST(PaintPacer, ASteadyStreamIsDrawnByItsChangesAndItsLastChangeIsDrawn)
{
    QWidget window;
    window.resize(200, 40);
    auto *label = new QLabel(QStringLiteral("start"), &window);
    label->setGeometry(0, 0, 200, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    constexpr int Frame = 100;
    PaintPacer pacer({label}, &window, Frame);
    Paints paints;
    label->installEventFilter(&paints);

    constexpr int Changes = 40;
    constexpr int Every = 10;
    int made = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer stream;
    QObject::connect(&stream, &QTimer::timeout, &window, [&] {
        paints.changing = true;
        pacer.changed();
        label->setText(QString::number(made++));
        paints.changing = false;
        if (made == Changes)
            stream.stop();
    });
    stream.start(Every);
    ASSERT_TRUE(QTest::qWaitFor([&] { return made == Changes; }, 10000));
    const qint64 streamMs = clock.elapsed();
    const int duringStream = paints.count;
    // The last change is drawn without another change to draw it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.texts.isEmpty() && paints.texts.last() == QString::number(Changes - 1); }, 2000));
    EXPECT_FALSE(pacer.holding());
    EXPECT_TRUE(label->updatesEnabled());
    // At most one drawing a frame (and the first change's own), however late the timer ran.
    EXPECT_LE(duringStream, streamMs / Frame + 2);
    EXPECT_GE(duringStream, 2);
    // Apart from the first change (drawn with the next paint, as without the pacer), the
    // stream's drawings were made by its changes.
    EXPECT_GE(paints.inChange, duringStream - 2);
}

// A widget changed without drawing gives the pacer the part that changed: only that part is
// drawn, when the frame allows.
TEST(PaintPacer, APartChangedWithoutDrawingIsDrawnAloneWhenTheFrameAllows)
{
    QWidget window;
    window.resize(200, 60);
    auto *bar = new QWidget(&window);
    bar->setGeometry(0, 20, 200, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintPacer pacer({}, &window, 50);
    QTest::qWait(50);
    Paints paints;
    bar->installEventFilter(&paints);

    // After a quiet frame: drawn with the next paint.
    pacer.changed();
    pacer.update(bar, QRect(10, 0, 5, 20));
    EXPECT_FALSE(pacer.holding());
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count == 1; }, 2000));
    EXPECT_EQ(paints.regions.last(), QRegion(10, 0, 5, 20));

    // Within the frame: held, then both parts drawn together.
    pacer.changed();
    pacer.update(bar, QRect(15, 0, 5, 20));
    pacer.changed();
    pacer.update(bar, QRect(20, 0, 5, 20));
    EXPECT_TRUE(pacer.holding());
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count == 2; }, 2000));
    EXPECT_EQ(paints.regions.last(), QRegion(15, 0, 10, 20));
    QTest::qWait(120);
    EXPECT_EQ(paints.count, 2);
}

} // namespace
