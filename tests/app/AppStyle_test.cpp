#include "app/AppStyle.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <QStyle>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

// The extension buttons' icons are drawn in code; every other icon is the platform style's.
TEST(AppStyleTest, DrawsTheExtensionIconsAndPassesTheRestOn)
{
    AppStyle style;
    for (QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = style.standardIcon(which);
        ASSERT_FALSE(icon.isNull()) << which;
        const QImage image = icon.pixmap(16, 16).toImage();
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(drawn, 10) << which;
        EXPECT_LT(drawn, 16 * 16 / 2) << which;
    }
    // The two point different ways.
    EXPECT_NE(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16, 16).toImage(),
              style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).pixmap(16, 16).toImage());
    EXPECT_EQ(style.standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).toImage(),
              style.baseStyle()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).toImage());
}

namespace {

QImage drawnWith(QProgressBar &bar, QStyle *style)
{
    bar.setStyle(style);
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    bar.render(&image);
    return image;
}

// The largest difference of a colour channel between two pictures of one size and format.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
        }
    }
    return largest;
}

bool animating(const QProgressBar &bar)
{
    const QList<QAbstractAnimation *> animations = bar.findChildren<QAbstractAnimation *>();
    return std::any_of(animations.cbegin(), animations.cend(),
                       [](const QAbstractAnimation *a) { return a->state() == QAbstractAnimation::Running; });
}

} // namespace

// Progress bars are the style underneath's to draw: they look as it draws them, at every value,
// size, orientation, direction and text, and the places are its own.
TEST(AppStyleTest, ProgressBarsLookAsTheStyleUnderneathDrawsThem)
{
    AppStyle style;
    QStyle *base = style.baseStyle();
    ASSERT_EQ(base->name().toLower(), QStringLiteral("fusion"));
    // A style of its own to compare with: the one underneath asks this style for the parts.
    const std::unique_ptr<QStyle> reference(QStyleFactory::create(QStringLiteral("fusion")));
    struct Case
    {
        const char *what;
        QSize size;
        Qt::Orientation orientation;
        bool textVisible;
        QString format;
        bool inverted;
        Qt::LayoutDirection direction;
    };
    const Case cases[] = {
        {"receive bar", {395, 20}, Qt::Horizontal, true, QStringLiteral("%p%"), false, Qt::LeftToRight},
        {"small bar", {120, 16}, Qt::Horizontal, true, QStringLiteral("%p%"), false, Qt::LeftToRight},
        {"no text", {200, 20}, Qt::Horizontal, false, QStringLiteral("%p%"), false, Qt::LeftToRight},
        {"long text", {300, 22}, Qt::Horizontal, true, QStringLiteral("Program %v of %m received"), false,
         Qt::LeftToRight},
        {"upright", {20, 150}, Qt::Vertical, true, QStringLiteral("%p%"), false, Qt::LeftToRight},
        {"inverted", {250, 20}, Qt::Horizontal, true, QStringLiteral("%p%"), true, Qt::LeftToRight},
        {"right to left", {250, 20}, Qt::Horizontal, true, QStringLiteral("%p%"), false, Qt::RightToLeft},
        {"upright, inverted", {20, 150}, Qt::Vertical, true, QStringLiteral("%p%"), true, Qt::LeftToRight},
    };
    std::vector<int> values(129);
    std::iota(values.begin(), values.end(), 0);
    // And back down: the pictures made on the way up serve again.
    values.insert(values.end(), {127, 64, 1, 0});
    for (const Case &c : cases) {
        QProgressBar bar;
        bar.resize(c.size);
        bar.setOrientation(c.orientation);
        bar.setTextVisible(c.textVisible);
        bar.setFormat(c.format);
        bar.setInvertedAppearance(c.inverted);
        bar.setLayoutDirection(c.direction);
        bar.setRange(0, 128);
        for (int value : values) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(value));
            bar.setValue(value);
            EXPECT_LE(largestDifference(drawnWith(bar, &style), drawnWith(bar, reference.get())), 1);
            QStyleOptionProgressBar option;
            option.initFrom(&bar);
            if (c.orientation == Qt::Horizontal)
                option.state |= QStyle::State_Horizontal;
            option.minimum = bar.minimum();
            option.maximum = bar.maximum();
            option.progress = value;
            option.textVisible = c.textVisible;
            option.textAlignment = bar.alignment();
            option.text = bar.text();
            option.invertedAppearance = c.inverted;
            for (QStyle::SubElement part :
                 {QStyle::SE_ProgressBarGroove, QStyle::SE_ProgressBarContents, QStyle::SE_ProgressBarLabel})
                EXPECT_EQ(style.subElementRect(part, &option, &bar), reference->subElementRect(part, &option, &bar)) << part;
        }
    }
}

// A busy bar (no range) is the style's to draw: it animates. The style stops the animation when
// the bar next shows a value.
TEST(AppStyleTest, BusyBarsAreDrawnAndStoppedByTheStyleUnderneath)
{
    AppStyle style;
    const std::unique_ptr<QStyle> reference(QStyleFactory::create(QStringLiteral("fusion")));
    QProgressBar bar;
    bar.resize(395, 20);
    bar.setRange(0, 0);
    const QImage busy = drawnWith(bar, &style);
    EXPECT_TRUE(animating(bar));
    EXPECT_LE(largestDifference(busy, drawnWith(bar, reference.get())), 1);
    // It shows a moving fill, not an empty bar.
    bar.setRange(0, 128);
    EXPECT_GT(largestDifference(busy, drawnWith(bar, reference.get())), 1);

    QProgressBar shown;
    shown.resize(395, 20);
    shown.setRange(0, 0);
    drawnWith(shown, &style);
    ASSERT_TRUE(animating(shown));
    shown.setRange(0, 128);
    for (int value : {64, 65}) {
        SCOPED_TRACE(value);
        shown.setValue(value);
        EXPECT_LE(largestDifference(drawnWith(shown, &style), drawnWith(shown, reference.get())), 1);
        EXPECT_FALSE(animating(shown));
    }
}
