// The pacer of quickly repeated changes: values are always current, drawing happens at most
// once a frame, and the last change of a burst is drawn when its frame ends.
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QProgressBar>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/PaintPacer.h"

#include <memory>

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

// A window showing a label of the given width along its top.
struct ShownLabel
{
    explicit ShownLabel(int width) : label(new QLabel(QStringLiteral("start"), &window))
    {
        window.resize(width, 40);
        label->setGeometry(0, 0, width, 20);
        window.show();
    }
    QWidget window;
    QLabel *label;
};

// After a quiet frame a change is drawn with the next paint; the changes that follow within the
// frame are held and drawn together once the frame ends. Two ways to change: a label the pacer
// holds gets new texts (it holds each value while its drawing waits), and a part of a widget is
// changed without drawing (only that part is drawn, when the frame allows).
TEST(PaintPacer, AChangeAfterAQuietFrameIsDrawnAtOnceAndABurstWhenItsFrameEnds)
{
    struct Case
    {
        const char *what;
        bool label;          // a label held by the pacer, else a bar changed in parts
        int frameMs;
        int burst;           // changes within the frame after the first one
        QRegion firstRegion; // what the first change draws (empty: not checked)
        QRegion burstRegion; // what the burst draws (empty: not checked)
    };
    const Case cases[] = {
        {"label", true, PaintPacer::FrameMs, 50, {}, {}},
        {"part of a bar", false, 50, 2, QRegion(10, 0, 5, 20), QRegion(15, 0, 10, 20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(200, 60);
        QLabel *label = c.label ? new QLabel(QStringLiteral("start"), &window) : nullptr;
        QWidget *widget = label ? label : new QWidget(&window);
        widget->setGeometry(0, label ? 0 : 20, 200, 20);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        std::unique_ptr<PaintPacer> held;
        if (label)
            held = std::make_unique<PaintPacer>(std::initializer_list<QWidget *>{label}, &window, c.frameMs);
        else
            held = std::make_unique<PaintPacer>(std::initializer_list<QWidget *>{}, &window, c.frameMs);
        PaintPacer &pacer = *held;
        QTest::qWait(c.frameMs);
        Paints paints;
        widget->installEventFilter(&paints);
        // Change n: the label's text becomes n; the bar's part at 10 + 5n changes.
        const auto change = [&](int n) {
            pacer.changed();
            if (label) {
                label->setText(QString::number(n));
                EXPECT_EQ(label->text(), QString::number(n));
            } else {
                pacer.update(widget, QRect(10 + 5 * n, 0, 5, 20));
            }
        };

        // A quiet frame: the change is drawn with the next paint.
        change(0);
        EXPECT_FALSE(pacer.holding());
        ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count >= 1; }, 2000));
        if (!c.firstRegion.isEmpty()) {
            EXPECT_EQ(paints.count, 1);
            EXPECT_EQ(paints.regions.last(), c.firstRegion);
        }

        // A burst within the frame: held, then drawn together when the frame ends.
        const int before = paints.count;
        for (int n = 1; n <= c.burst; ++n)
            change(n);
        EXPECT_TRUE(pacer.holding());
        if (label)
            EXPECT_FALSE(label->updatesEnabled());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pacer.holding() && paints.count > before; }, 2000));
        if (label) {
            EXPECT_TRUE(label->updatesEnabled());
            EXPECT_EQ(label->text(), QString::number(c.burst));
            EXPECT_LE(paints.count - before, 2);
        }
        if (!c.burstRegion.isEmpty()) {
            EXPECT_EQ(paints.count, before + 1);
            EXPECT_EQ(paints.regions.last(), c.burstRegion);
            QTest::qWait(120);
            EXPECT_EQ(paints.count, before + 1);
        }
    }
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
    ShownLabel shown(200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    QWidget &window = shown.window;
    QLabel *label = shown.label;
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

// A bar's value waits with its drawing while the pacer holds: the bar takes the last value of
// the frame, and only the part that changed since its last drawing is drawn.
TEST(PaintPacer, ABarValueWaitsWithItsDrawingAndTheLastOneIsShown)
{
    QWidget window;
    window.resize(300, 60);
    auto *bar = new QProgressBar(&window);
    bar->setGeometry(0, 20, 300, 20);
    bar->setRange(0, 128);
    bar->setValue(0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintPacer pacer({}, &window, 50);
    QTest::qWait(50);
    Paints paints;
    bar->installEventFilter(&paints);

    // After a quiet frame: taken at once.
    pacer.changed();
    pacer.setValue(bar, 1);
    EXPECT_EQ(bar->value(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count == 1; }, 2000));

    // Within the frame: the values wait, the last one is taken and drawn once.
    for (int v = 2; v <= 40; ++v) {
        pacer.changed();
        pacer.setValue(bar, v);
    }
    EXPECT_TRUE(pacer.holding());
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(pacer.value(bar), 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count == 2; }, 2000));
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(pacer.value(bar), 40);
    // Only a strip of the bar, not all of it.
    EXPECT_LT(paints.regions.last().boundingRect().width(), bar->width());

    // flush() shows what waits at once. (The first change may still fall in the frame of the
    // last drawing; the second always falls in a frame.)
    pacer.changed();
    pacer.setValue(bar, 41);
    pacer.changed();
    pacer.setValue(bar, 42);
    ASSERT_TRUE(pacer.holding());
    EXPECT_NE(bar->value(), 42);
    const int before = paints.count;
    pacer.flush();
    EXPECT_EQ(bar->value(), 42);
    EXPECT_FALSE(pacer.holding());
    EXPECT_EQ(paints.count, before + 1);
}

// A label's text waits with its drawing while the pacer holds, like a bar's value: the label
// takes the last text when it is drawn, and a text given as a function is made only then, so a
// text replaced while it waits is never made.
TEST(PaintPacer, ALabelTextWaitsWithItsDrawingAndOnlyTheLastIsMade)
{
    ShownLabel shown(300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    QWidget &window = shown.window;
    QLabel *label = shown.label;
    PaintPacer pacer({label}, &window, 50);
    QTest::qWait(50);
    Paints paints;
    label->installEventFilter(&paints);
    QStringList made;
    const auto text = [&made](int n) {
        return [&made, n] {
            made << QString::number(n);
            return QString::number(n);
        };
    };

    // After a quiet frame: taken at once.
    pacer.changed();
    pacer.setText(label, text(0));
    EXPECT_EQ(label->text(), QStringLiteral("0"));
    EXPECT_EQ(made, QStringList{QStringLiteral("0")});

    // Within the frame: the texts wait, only the last is made, when it is drawn.
    for (int n = 1; n <= 20; ++n) {
        pacer.changed();
        pacer.setText(label, text(n));
    }
    EXPECT_TRUE(pacer.holding());
    EXPECT_EQ(label->text(), QStringLiteral("0"));
    EXPECT_EQ(made.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pacer.holding(); }, 2000));
    EXPECT_EQ(label->text(), QStringLiteral("20"));
    EXPECT_EQ(made, (QStringList{QStringLiteral("0"), QStringLiteral("20")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.texts.isEmpty() && paints.texts.last() == QStringLiteral("20"); }, 2000));

    // A plain text waits the same way; text() tells what the label will show, and flush()
    // shows it at once in one paint.
    pacer.changed();
    pacer.changed();
    ASSERT_TRUE(pacer.holding());
    pacer.setText(label, QStringLiteral("last"));
    EXPECT_EQ(label->text(), QStringLiteral("20"));
    EXPECT_EQ(pacer.text(label), QStringLiteral("last"));
    const int before = paints.count;
    pacer.flush();
    EXPECT_EQ(label->text(), QStringLiteral("last"));
    EXPECT_EQ(pacer.text(label), QStringLiteral("last"));
    EXPECT_EQ(paints.count, before + 1);
}

} // namespace
