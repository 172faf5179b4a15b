// The program displays: lines kept as set, the on-line text, the scaling of
// the Patch Maker's display and the rename request of a press.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include "core/app/Declaration_Module.h"
#include "controls/LcdPainter.h"
#include "controls/OLEDClass.h"
#include "controls/OLEDvirClass.h"
#include "support/FakeCommandTargets.h"

namespace {

// Records rename requests for the length of a test.
struct RenameRecorder {
    FakeCommandTargets targets;
    QStringList kinds;
    V2_program *program = nullptr;
    RenameRecorder()
    {
        // Every request here must name bank 0 and number 0; the hook keeps the program and, in
        // order, the kind of each request.
        targets.renameProgram = [this](V2_program &p, qint64 bank, qint64 number, const QString &kind) {
            EXPECT_EQ(bank, 0);
            EXPECT_EQ(number, 0);
            program = &p;
            kinds << kind;
        };
    }
};

// Number of pixels in area that differ between two pictures.
int Differences(const QImage &a, const QImage &b, QRect area)
{
    int n = 0;
    // Rows and columns run up to bottom() and right(), which QRect puts one below the height and
    // width, so exactly the area is compared; for OnlineArea that is x 176 to 238 and y 2 to 18.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Leftmost column in area holding a light text pixel.
int FirstInk(const QImage &img, QRect area)
{
    // Scans column by column, so the first light pixel found lies in the leftmost inked column.
    // Gray above 140 counts as text, and -1 means the area holds none.
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(img.pixel(x, y)) > 140)
                return x;
    return -1;
}

// The part of the 240-pixel-wide display picture where the on-line text lands.
const QRect OnlineArea(176, 2, 63, 17);

TEST(OLEDvirClassTest, ConstructionPlacesAndSizesTheDisplay)
{
    OLEDvirClass large(0, 0, false);
    OLEDvirClass small(55, 66, true);
    // Both displays sit at 20,10 whatever place is passed; the flag chooses a picture 62 or 32
    // rows high.
    EXPECT_EQ(large.left, 20);
    EXPECT_EQ(large.top, 10);
    EXPECT_EQ(large.PIC.size(), QSize(240, 62));
    EXPECT_EQ(large.PIC.depth(), 32);
    EXPECT_FALSE(large.oType);
    EXPECT_EQ(small.left, 20); // the given place is ignored
    EXPECT_EQ(small.top, 10);
    EXPECT_EQ(small.PIC.size(), QSize(240, 32));
    EXPECT_TRUE(small.oType);
}

TEST(OLEDvirClassTest, SetLcdTrimsTheNameSetProgKeepsIt)
{
    OLEDvirClass d(0, 0, false);
    d.setLCD(QStringLiteral("  Pad  "), QStringLiteral("STRINGS"), QStringLiteral("U 1 P 5"));
    EXPECT_EQ(d.CurSndT, QStringLiteral("Pad"));
    EXPECT_EQ(d.CurSndC, QStringLiteral("STRINGS"));
    EXPECT_EQ(d.CurSndN, QStringLiteral("U 1 P 5"));
    const QRect nameArea(2, 22, 150, 18);
    // setLCD draws the name trimmed, and setProg draws it as given, so the leading spaces push the
    // first ink to the right.
    const int trimmedX = FirstInk(d.PIC, nameArea);
    d.setProg(QStringLiteral("  Pad  "));
    EXPECT_EQ(d.CurSndT, QStringLiteral("  Pad  "));
    const int paddedX = FirstInk(d.PIC, nameArea);
    ASSERT_GE(trimmedX, 9);
    EXPECT_LE(trimmedX, 13); // first letter at x 10
    EXPECT_GT(paddedX, trimmedX);

    // A name with only trailing spaces loses them as well.
    d.setLCD(QStringLiteral("Twenty Char Name    "), QString(), QString());
    EXPECT_EQ(d.CurSndT, QStringLiteral("Twenty Char Name"));
}

TEST(OLEDvirClassTest, OnlineTextFollowsTheFlags)
{
    OLEDvirClass d(0, 0, false);
    // With No_ONLINE set, the area stays blank, giving the baseline for both texts.
    d.No_ONLINE = true;
    d.Paint_Me();
    const QImage none = d.PIC;
    d.No_ONLINE = false;
    d.Paint_Me();
    const QImage off = d.PIC; // right after construction: "OFF-LINE"
    // setONLINE repaints by itself: the picture is read without another Paint_Me.
    d.setONLINE(true);
    const QImage on = d.PIC;
    EXPECT_GT(Differences(none, off, OnlineArea), 20);
    EXPECT_GT(Differences(none, on, OnlineArea), 20);
    EXPECT_GT(Differences(on, off, OnlineArea), 0);
    // QRect(0, 20, 240, 42) covers rows 20 to 61, all below the on-line text, so the flag changes
    // only the top band.
    EXPECT_EQ(Differences(none, off, QRect(0, 20, 240, 42)), 0); // nothing else drawn
}

TEST(OLEDvirClassTest, SmallTypeShowsTheNameAlone)
{
    OLEDvirClass d(0, 0, true);
    const QImage empty = d.PIC;
    // With an empty name, the small display draws nothing even with a category, a number and the
    // on-line flag set; only a name changes it.
    d.setLCD(QString(), QStringLiteral("BASS"), QStringLiteral("U 1 P 1"));
    d.setONLINE(true);
    EXPECT_EQ(d.PIC, empty);
    d.setLCD(QStringLiteral("Layer B"), QStringLiteral("BASS"), QStringLiteral("U 1 P 1"));
    EXPECT_GT(Differences(empty, d.PIC, QRect(8, 5, 80, 20)), 20);
}

TEST(OLEDvirClassTest, DrawCopiesThePictureAtItsPlace)
{
    OLEDvirClass d(0, 0, false);
    QImage panel(300, 100, QImage::Format_ARGB32_Premultiplied);
    panel.fill(Qt::red);
    QPainter g(&panel);
    d.draw(g);
    g.end();
    // 19,9 is one pixel up and left of the picture's corner at 20,10, and 260,72 is one past its
    // far corner at 259,71, so both keep the panel's red.
    EXPECT_EQ(panel.pixel(19, 9), qRgb(255, 0, 0));
    EXPECT_EQ(panel.pixel(20 + 5, 10 + 40), d.PIC.pixel(5, 40));
    EXPECT_EQ(panel.pixel(260, 72), qRgb(255, 0, 0));
}

TEST(OLEDvirClassTest, PressInsideOpensRenameByType)
{
    RenameRecorder rec;
    OLEDvirClass large(0, 0, false);
    OLEDvirClass small(0, 0, true);
    // Strict on all four sides.
    EXPECT_FALSE(large.Contains(20, 30));
    // For the 240 by 62 display, x must lie in 21..259 and y in 11..71; the small one ends at y 42
    // = 10 + 32.
    EXPECT_TRUE(large.Contains(21, 30));
    EXPECT_FALSE(large.Contains(260, 30));
    EXPECT_TRUE(large.Contains(259, 30));
    EXPECT_FALSE(large.Contains(100, 10));
    EXPECT_TRUE(large.Contains(100, 11));
    EXPECT_FALSE(large.Contains(100, 72));
    EXPECT_TRUE(large.Contains(100, 71));
    EXPECT_FALSE(small.Contains(100, 42));
    // mouse_Up takes no position. Each call asks for a rename of the edit program, with kind ED
    // for the large display and LR for the small one.
    large.mouse_Up();
    small.mouse_Up();
    EXPECT_EQ(rec.kinds, (QStringList{QStringLiteral("ED"), QStringLiteral("LR")}));
    EXPECT_EQ(rec.program, &Declaration_Module::EVL_EDIT());
}

struct ScaleCase {
    float factor;
    QRect geometry;
    QPointF category;
};

class OLEDClassScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(OLEDClassScaleTest, ScaleMePlacesControlAndText)
{
    const ScaleCase c = GetParam();
    OLEDClass d;
    d.ScaleMe(c.factor);
    EXPECT_EQ(d.ScaleWN, c.factor);
    EXPECT_EQ(d.geometry(), c.geometry);
    const LcdPainter::Line category = LcdPainter::CategoryLine(d.ScaleWN);
    EXPECT_DOUBLE_EQ(category.at.x(), c.category.x());
    EXPECT_DOUBLE_EQ(category.at.y(), c.category.y());
    EXPECT_EQ(category.size, 11); // sizes never scale
    EXPECT_EQ(LcdPainter::NameLine(d.ScaleWN).size, 14);
    EXPECT_EQ(LcdPainter::NumberLine(d.ScaleWN).size, 14);
}

// The geometry is 20,10,240,62 times the factor with fractions dropped (at 0.75, 7.5 becomes 7 and
// 46.5 becomes 46). The category text point 76,55 scales exactly, giving 57,41.25.
INSTANTIATE_TEST_SUITE_P(Factors, OLEDClassScaleTest,
                         ::testing::Values(ScaleCase{1.0f, QRect(20, 10, 240, 62), QPointF(76, 55)},
                                           ScaleCase{0.75f, QRect(15, 7, 180, 46), QPointF(57, 41.25)},
                                           ScaleCase{0.5f, QRect(10, 5, 120, 31), QPointF(38, 27.5)},
                                           ScaleCase{1.5f, QRect(30, 15, 360, 93), QPointF(114, 82.5)},
                                           ScaleCase{2.0f, QRect(40, 20, 480, 124), QPointF(152, 110)}));

TEST(OLEDClassTest, SameFactorAgainChangesNothing)
{
    OLEDClass d;
    d.ScaleMe(1.0f);
    d.setGeometry(95, 3, 240, 70);
    d.ScaleMe(1.0f);
    // A repeated factor leaves a geometry set by hand alone; only a new factor places the control.
    EXPECT_EQ(d.geometry(), QRect(95, 3, 240, 70));
}

TEST(OLEDClassTest, OpeningMovesItToItsOwnPlace)
{
    QWidget window;
    window.resize(400, 200);
    OLEDClass d(&window);
    d.setGeometry(95, 3, 240, 70);
    // Showing the window puts the child at its factor-1 place even though ScaleMe was never
    // called.
    window.show();
    EXPECT_EQ(d.geometry(), QRect(20, 10, 240, 62));
    EXPECT_EQ(d.ScaleWN, 1.0f);
}

TEST(OLEDClassTest, TypeBIsThirtyTwoHighUntilRescaled)
{
    OLEDClass d;
    d.ScaleMe(1.0f);
    d.setTypeB();
    EXPECT_TRUE(d.oType);
    EXPECT_EQ(d.geometry(), QRect(20, 10, 240, 32));
    // Rescaling starts from the 62-pixel height, so 0.5 gives 31 rather than 16, while oType stays
    // set.
    d.ScaleMe(0.5f);
    EXPECT_EQ(d.height(), 31);
    EXPECT_TRUE(d.oType);
}

void Click(QWidget &w, QPointF releaseAt)
{
    // Presses inside at 5,5 and releases at the given point, so only the release place varies
    // between calls.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, releaseAt, w.mapToGlobal(releaseAt), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &release);
}

TEST(OLEDClassTest, ReleaseAnywhereOpensRenameByType)
{
    RenameRecorder rec;
    OLEDClass d;
    d.ScaleMe(1.0f);
    Click(d, QPointF(500, 500)); // outside the control still counts
    d.setTypeB();
    Click(d, QPointF(5, 5));
    EXPECT_EQ(rec.kinds, (QStringList{QStringLiteral("ED"), QStringLiteral("LR")}));
}

TEST(OLEDClassTest, PaintsTheLinesItWasGiven)
{
    OLEDClass d;
    d.ScaleMe(1.0f);
    auto render = [&d] {
        QImage img(d.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::red);
        QPainter g(&img);
        d.PaintMe(g);
        return img;
    };
    const QImage empty = render();
    // Two renders of the same state match pixel for pixel, so the differences measured later come
    // from the lines that were set.
    EXPECT_EQ(Differences(empty, render(), empty.rect()), 0);
    d.setLCD(QStringLiteral("Lead"), QStringLiteral("SYNTH"), QString());
    const QImage filled = render();
    EXPECT_GT(Differences(empty, filled, QRect(8, 22, 80, 16)), 20);  // name
    EXPECT_GT(Differences(empty, filled, QRect(74, 44, 80, 14)), 20); // category
    EXPECT_EQ(Differences(empty, filled, OnlineArea), 0);             // never an on-line text
}

} // namespace
