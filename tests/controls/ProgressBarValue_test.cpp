// A progress bar moved on without drawing gives the part that changed: drawing only that part
// over what was shown before gives exactly the bar drawn whole.
#include <QImage>
#include <QProgressBar>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/ProgressBarValue.h"

namespace {

QImage drawn(QProgressBar &bar)
{
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    bar.render(&image);
    return image;
}

// The smallest rectangle holding every pixel that differs; empty when none does.
QRect differing(const QImage &a, const QImage &b)
{
    QRect found;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                found |= QRect(x, y, 1, 1);
    return found;
}

std::string text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

std::string text(const QRegion &region)
{
    std::string out;
    for (const QRect &r : region)
        out += text(r) + " ";
    return out;
}

struct StepsCase
{
    const char *name;
    QList<int> values; // after the first, each drawn over the one before
    bool textVisible = true;
    QString format = QStringLiteral("%p%");
};

TEST(ProgressBarValue, DrawingThePartThatChangedGivesTheWholeBar)
{
    QList<int> ones;
    QList<int> threes;
    for (int v = 0; v <= 128; ++v) {
        ones << v;
        if (v % 3 == 0)
            threes << v;
    }
    const QList<StepsCase> cases{
        {"one program at a time", ones},
        {"three at a time", threes},
        {"jumps, back to the start and the full bar", {0, 37, 38, 127, 128, 0, 64, 5, 128}},
        {"without its text", ones, false},
        {"a long text of its own", threes, true, QStringLiteral("Program %v of %m, %p% done")},
        {"a text in other scripts", threes, true, QStringLiteral("\u9032\u6357 %v / %m \u0645\u0631\u062D\u0644\u0629")},
    };
    for (const StepsCase &c : cases) {
        QWidget window;
        auto *bar = new QProgressBar(&window);
        bar->setGeometry(13, 28, 395, 20);
        bar->setMaximum(128);
        bar->setTextVisible(c.textVisible);
        bar->setFormat(c.format);
        bar->setValue(c.values.first());
        QImage shown = drawn(*bar);
        for (qsizetype i = 1; i < c.values.size(); ++i) {
            const QRegion part = ProgressBarValue::setQuietly(*bar, c.values[i]);
            EXPECT_EQ(bar->value(), c.values[i]);
            // The region's drawing lands at its own place: render() puts its top left at the offset.
            bar->render(&shown, part.boundingRect().topLeft(), part);
            const QImage whole = drawn(*bar);
            ASSERT_EQ(shown, whole) << c.name << ", from " << c.values[i - 1] << " to " << c.values[i] << ": pixels in "
                                    << text(differing(shown, whole)) << "differ; drawn: " << text(part);
        }
    }
}

TEST(ProgressBarValue, OneStepChangesASmallPartAndNoStepNothing)
{
    QWidget window;
    auto *bar = new QProgressBar(&window);
    bar->setGeometry(13, 28, 395, 20);
    bar->setMaximum(128);
    bar->setValue(40);
    const QRegion part = ProgressBarValue::setQuietly(*bar, 41);
    qint64 area = 0;
    for (const QRect &r : part)
        area += qint64(r.width()) * r.height();
    EXPECT_GT(area, 0);
    EXPECT_LT(area, qint64(bar->width()) * bar->height() / 3);
    EXPECT_TRUE(ProgressBarValue::setQuietly(*bar, 41).isEmpty());
    EXPECT_TRUE(ProgressBarValue::setQuietly(*bar, 500).isEmpty()); // out of range: not taken
    EXPECT_EQ(bar->value(), 41);
}

// An upright bar has no strip to redraw: the whole of it changes.
TEST(ProgressBarValue, AnUprightBarIsRedrawnWhole)
{
    QProgressBar bar;
    bar.setOrientation(Qt::Vertical);
    bar.resize(20, 200);
    bar.setMaximum(128);
    EXPECT_EQ(ProgressBarValue::setQuietly(bar, 10), QRegion(bar.rect()));
}

} // namespace
