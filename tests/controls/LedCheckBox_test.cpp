// The LED check boxes: the press flips the LED before Clicked, and the
// painting of LED, caption and background.
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/Back_Module.h"
#include "controls/LedCheckBox.h"

namespace {

// Paints the box onto an image filled with the given colour, blue by default, so uncovered pixels
// keep that colour.
QImage Render(LedCheckBox &box, QRgb under = qRgb(0, 0, 255))
{
    QImage img(box.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(under);
    QPainter g(&img);
    box.PaintMe(g);
    return img;
}

// Row of the LED's top edge: the first row whose column 9 differs from the background.
int LedTop(const QImage &img, QRgb background)
{
    // Scans column 9 downward and returns -1 if the whole column matches the background.
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(9, y) != background)
            return y;
    return -1;
}

} // namespace

// The Clicked handler records Value, so the first click must give true and the second false,
// showing the LED flips before the signal. Clicks at the middle and near the corner both count.
TEST(LedCheckBoxTest, PressFlipsTheLedBeforeClicked)
{
    LedCheckClass check;
    check.resize(120, 20);
    std::vector<bool> seen;
    QObject::connect(&check, &LedCheckBox::Clicked, [&] { seen.push_back(check.Value); });
    QTest::mouseClick(&check, Qt::LeftButton, {}, QPoint(60, 10));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0]);
    QTest::mouseClick(&check, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[1]);
}

// One click and then a double click give three Clicked signals, and after three flips Value ends
// true, for all three classes.
TEST(LedCheckBoxTest, EveryClassTogglesOnEachPress)
{
    LedCheckClass a;
    GF_CheckClass b;
    LedCheckClassLb c;
    for (LedCheckBox *box : std::initializer_list<LedCheckBox *>{&a, &b, &c}) {
        box->resize(100, 14);
        box->show();
        // The box is shown and exposed first because the double click is delivered through its
        // windowHandle.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        QSignalSpy clicked(box, &LedCheckBox::Clicked);
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(box->Value);
        // A double click as the window system delivers it: two presses, two toggles.
        QTest::mouseDClick(box->windowHandle(), Qt::LeftButton, {}, QPoint(50, 7));
        EXPECT_EQ(clicked.count(), 3);
        EXPECT_TRUE(box->Value);
        box->hide();
    }
}

// SetValue raises no Clicked, whether the value repeats or changes and whether GroupType is 0 or
// 7.
TEST(LedCheckBoxTest, SetValueRaisesNothing)
{
    GF_CheckClass check;
    QSignalSpy clicked(&check, &LedCheckBox::Clicked);
    check.SetValue(true);
    check.SetValue(true);
    EXPECT_TRUE(check.Value);
    check.GroupType = 7;
    check.SetValue(false);
    EXPECT_FALSE(check.Value);
    EXPECT_EQ(clicked.count(), 0);
}

// Only the caption colour differs by class, white for LedCheckClass and LedCheckClassLb and black
// for GF_CheckClass. All three start off, with tSize 11, group 0, no caption and no keyboard
// focus.
TEST(LedCheckBoxTest, DefaultsByClass)
{
    LedCheckClass a;
    GF_CheckClass b;
    LedCheckClassLb c;
    EXPECT_EQ(a.fcolor, QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(b.fcolor, QColor(0, 0, 0));
    EXPECT_EQ(c.fcolor, QColor(0xFF, 0xFF, 0xFF));
    for (LedCheckBox *box : std::initializer_list<LedCheckBox *>{&a, &b, &c}) {
        EXPECT_FALSE(box->Value);
        EXPECT_EQ(box->tSize, 11);
        EXPECT_EQ(box->GroupType, 0);
        EXPECT_TRUE(box->Caption.isEmpty());
        EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    }
    a.SetCaption(QStringLiteral("Auto Dump"));
    b.SetCaption(QStringLiteral("Reset"));
    EXPECT_EQ(a.Caption, QStringLiteral("Auto Dump"));
    EXPECT_EQ(b.Caption, QStringLiteral("Reset"));
}

// With a caption the LED's top moves down as the height grows: 20 gives 4 and 14 gives 1, while 13
// and below give 0. Without a caption the top stays at 0 at any height.
TEST(LedCheckBoxTest, LedPlaceFollowsTheHeightWhenCaptioned)
{
    const QRgb grey = qRgb(0x28, 0x28, 0x28);
    struct Case {
        int height;
        bool caption;
        int top;
    };
    // The LED picture's top row is transparent, so its first drawn row is top + 1.
    const Case cases[] = {{20, true, 4}, {13, true, 0}, {14, true, 1}, {12, true, 0}, {11, true, 0},
                          {40, false, 0}, {20, false, 0}};
    for (const Case &c : cases) {
        LedCheckClassLb check;
        check.resize(100, c.height);
        if (c.caption)
            check.Caption = QStringLiteral("Play Notes");
        // The Lb class paints grey 282828, so the first non-grey row of column 9 belongs to the
        // LED.
        const int drawnTop = LedTop(Render(check), grey);
        EXPECT_EQ(drawnTop, c.top + 1) << c.height << (c.caption ? " with caption" : "");
    }
}

// The LED lies in the left 18 by 12 area, and when lit it must match LED_Ch1.bmp drawn over the
// grey background.
TEST(LedCheckBoxTest, LitAndUnlitShowDifferentPictures)
{
    LedCheckClassLb check;
    check.resize(30, 12);
    const QImage off = Render(check);
    check.SetValue(true);
    const QImage on = Render(check);
    EXPECT_NE(off.copy(0, 0, 18, 12), on.copy(0, 0, 18, 12));
    EXPECT_EQ(on.copy(0, 0, 18, 12),
              [&] {
                  QImage want(18, 12, QImage::Format_ARGB32_Premultiplied);
                  want.fill(qRgb(0x28, 0x28, 0x28));
                  QPainter g(&want);
                  g.drawImage(0, 0, Back_Module::Picture(QStringLiteral("LED_Ch1.bmp")));
                  return want;
              }());
}

// LedCheckClassLb fills its whole area grey, and GF_CheckClass paints no background, so the blue
// underneath stays. LedCheckClass reproduces the top-left region of the edit background pixel for
// pixel.
TEST(LedCheckBoxTest, BackgroundsByClass)
{
    const QRgb under = qRgb(0, 0, 255);
    LedCheckClassLb lb;
    lb.resize(80, 20);
    const QImage lbImg = Render(lb, under);
    EXPECT_EQ(lbImg.pixel(79, 19), qRgb(0x28, 0x28, 0x28));
    EXPECT_EQ(lbImg.pixel(40, 0), qRgb(0x28, 0x28, 0x28));

    GF_CheckClass gf;
    gf.resize(80, 20);
    const QImage gfImg = Render(gf, under);
    EXPECT_EQ(gfImg.pixel(79, 19), under); // the owner shows through
    EXPECT_EQ(gfImg.pixel(0, 0), under);

    // Loads the edit background, whose ParGBack image the texture comparisons below read.
    Back_Module::SetEditBack();
    LedCheckClass tex;
    tex.resize(80, 20);
    const QImage texImg = Render(tex, under);
    EXPECT_EQ(texImg.pixel(79, 19), Back_Module::Shared().ParGBack.pixel(79, 19)); // top-left region, not tiled
    EXPECT_EQ(texImg.pixel(40, 2), Back_Module::Shared().ParGBack.pixel(40, 2));
}

// Red caption pixels must appear from column 24 on, while columns 18 to 23 stay plain grey,
// leaving a gap between LED and caption.
TEST(LedCheckBoxTest, CaptionIsDrawnRightOfTheLedInItsColour)
{
    LedCheckClassLb check;
    check.resize(120, 20);
    check.Caption = QStringLiteral("Use Loaded Data");
    check.fcolor = QColor(255, 0, 0);
    const QImage img = Render(check);
    bool redRightOfLed = false, anythingBetween = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 18; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // Counts red above 150 with green below 90 as red, which lets smoothed text edges
            // through.
            if (x >= 24 && qRed(p) > 150 && qGreen(p) < 90)
                redRightOfLed = true;
            if (x < 24 && p != qRgb(0x28, 0x28, 0x28))
                anythingBetween = true;
        }
    EXPECT_TRUE(redRightOfLed);
    EXPECT_FALSE(anythingBetween);
}
