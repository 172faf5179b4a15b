// The drawn label: opaque labels centre their caption on their colour,
// transparent ones draw it at x 2 on the owner.
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include "controls/SimpleLabel.h"
#include "controls/SkinFonts.h"

namespace {

// Renders the label alone onto an image filled with under, which plays the part of the owner
// behind a transparent label.
QImage Render(SimpleLabel &label, QRgb under = qRgb(0, 0, 255))
{
    QImage img(label.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(under);
    label.render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    return img;
}

// Leftmost and rightmost columns holding a pixel of the text colour family.
std::pair<int, int> InkColumns(const QImage &img, QRgb background)
{
    // Both stay -1 when every pixel equals background, which the empty-caption test relies on.
    int left = -1, right = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(x, y) != background) {
                // Columns are scanned left to right, so the first differing pixel fixes left and
                // the last fixes right.
                if (left < 0)
                    left = x;
                right = x;
            }
    return {left, right};
}

void InitLabel(SimpleLabel &label, int w, bool transparent)
{
    // Every label here is 16 high; InitializeMe then makes PPP the widget's size, as the first
    // test checks.
    label.resize(w, 16);
    label.InitializeMe(QString(), QStringLiteral("System"), 12, true, 1, QColor(0, 0, 0), QColor(0xF3, 0xF3, 0xF3),
                       transparent);
}

} // namespace

TEST(SimpleLabelTest, InitializeStoresTheLookAndMakesThePicture)
{
    SimpleLabel label;
    InitLabel(label, 46, false);
    EXPECT_EQ(label.TextFont, QStringLiteral("System"));
    EXPECT_EQ(label.FontSize, 12);
    EXPECT_TRUE(label.Bold);
    EXPECT_EQ(label.BackColor, QColor(0, 0, 0));
    EXPECT_EQ(label.ForeColor, QColor(0xF3, 0xF3, 0xF3));
    EXPECT_FALSE(label.Transp);
    EXPECT_EQ(label.PPP.size(), QSize(46, 16));
    EXPECT_EQ(label.PPP.depth(), 32);
}

TEST(SimpleLabelTest, OpaqueLabelCentresItsCaption)
{
    SimpleLabel label;
    InitLabel(label, 46, false);
    label.Caption(QStringLiteral("12"));
    const QImage img = Render(label);
    const QFont f = SkinFonts::Font(QStringLiteral("System"), 12, true);
    const int tw = QFontMetrics(f).horizontalAdvance(QStringLiteral("12"));
    // The caption starts at half the spare width; if tw were 14, x = (46 - 14) / 2 = 16.
    const int x = int((46 - tw) / 2.0);
    const auto [left, right] = InkColumns(img, qRgb(0, 0, 0));
    ASSERT_GE(left, 0);
    // One pixel of slack on each side allows for antialiased ink just outside the text's advance.
    EXPECT_GE(left, x - 1);
    EXPECT_LE(right, x + tw + 1);
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0)); // its back colour, not the owner
}

TEST(SimpleLabelTest, EmptyCaptionShowsOnlyTheBackColour)
{
    SimpleLabel opaque;
    InitLabel(opaque, 46, false);
    opaque.BackColor = QColor(10, 20, 30);
    opaque.Caption(QString());
    const QImage img = Render(opaque);
    // With an empty caption no column differs from the back colour.
    EXPECT_EQ(InkColumns(img, qRgb(10, 20, 30)).first, -1);

    SimpleLabel transparent;
    InitLabel(transparent, 46, true);
    // A transparent label without a caption leaves the owner's blue untouched.
    EXPECT_EQ(InkColumns(Render(transparent), qRgb(0, 0, 255)).first, -1);
}

TEST(SimpleLabelTest, TransparentLabelDrawsAtTwoOnTheOwner)
{
    SimpleLabel label;
    InitLabel(label, 328, true);
    label.Caption(QStringLiteral("No track selected. Select tracks 1 - 6."));
    const QImage img = Render(label);
    const auto [left, right] = InkColumns(img, qRgb(0, 0, 255));
    // Ink starts at x 2, allowing up to two more pixels for the first glyph's own left bearing.
    EXPECT_GE(left, 2);
    EXPECT_LE(left, 4);
    EXPECT_GT(right, 100);
    // The last column stays blue: the caption ends before it and a transparent label paints no
    // colour of its own.
    EXPECT_EQ(img.pixel(327, 0), qRgb(0, 0, 255));
    EXPECT_EQ(label.PPP.size(), QSize(328, 16)); // rebuilt though never shown
}

TEST(SimpleLabelTest, WideCaptionStartsLeftOfTheLabel)
{
    SimpleLabel label;
    InitLabel(label, 20, false);
    label.Caption(QStringLiteral("A very long caption"));
    const QImage img = Render(label);
    // A caption wider than the label makes (20 - tw) / 2 negative, so drawing starts left of the
    // label and ink reaches both edges.
    const auto [left, right] = InkColumns(img, qRgb(0, 0, 0));
    EXPECT_LE(left, 1); // cut at both edges
    EXPECT_GE(right, 18);
}

TEST(SimpleLabelTest, SetBoundsMovesAndEmptiesThePicture)
{
    SimpleLabel label;
    InitLabel(label, 46, false);
    label.Caption(QStringLiteral("5"));
    // setBounds keeps the caption text while resizing PPP; setting the same caption again keeps
    // that size.
    label.setBounds(27, 310, 100, 20);
    EXPECT_EQ(label.geometry(), QRect(27, 310, 100, 20));
    EXPECT_EQ(label.PPP.size(), QSize(100, 20));
    EXPECT_EQ(label.xCaption, QStringLiteral("5"));
    label.Caption(QStringLiteral("5"));
    EXPECT_EQ(label.PPP.size(), QSize(100, 20));
}
