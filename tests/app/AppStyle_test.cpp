#include "app/AppStyle.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QProgressBar>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <QStyle>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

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

// The largest difference of a colour channel between two pictures of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

} // namespace

// Progress bars are drawn from a groove drawn once and places worked out once: they look as the
// style underneath draws them, at every value, size and text, and the places are the style's.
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
    };
    const Case cases[] = {
        {"receive bar", {395, 20}, Qt::Horizontal, true, QStringLiteral("%p%")},
        {"small bar", {120, 16}, Qt::Horizontal, true, QStringLiteral("%p%")},
        {"no text", {200, 20}, Qt::Horizontal, false, QStringLiteral("%p%")},
        {"long text", {300, 22}, Qt::Horizontal, true, QStringLiteral("Program %v of %m received")},
        {"upright", {20, 150}, Qt::Vertical, true, QStringLiteral("%p%")},
    };
    for (const Case &c : cases) {
        QProgressBar bar;
        bar.resize(c.size);
        bar.setOrientation(c.orientation);
        bar.setTextVisible(c.textVisible);
        bar.setFormat(c.format);
        bar.setRange(0, 128);
        for (int value : {0, 1, 37, 64, 127, 128, 1, 0}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(value));
            bar.setValue(value);
            // The groove is blended in from a picture: a colour channel may round one step off.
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
            for (QStyle::SubElement part :
                 {QStyle::SE_ProgressBarGroove, QStyle::SE_ProgressBarContents, QStyle::SE_ProgressBarLabel})
                EXPECT_EQ(style.subElementRect(part, &option, &bar), reference->subElementRect(part, &option, &bar)) << part;
        }
    }
}
