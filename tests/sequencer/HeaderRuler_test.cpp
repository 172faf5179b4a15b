// The step header, the note ruler and the mode box, offscreen.
#include "PolyFixture.h"

#include "sequencer/SqS_Hor_Control.h"
#include "sequencer/SqS_Mode_Control.h"
#include "sequencer/SqS_Ver_Control.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>

namespace {

// Drops the alpha byte, so colours compare as RGB only.
QRgb rgb(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

QRgb shaded(QRgb c, int alpha)
{
    // Darkens each channel by alpha/255 with rounding: channel 200 at alpha 63 gives (200 * 192 +
    // 127) / 255 = 151.
    auto ch = [&](int v) { return (v * (255 - alpha) + 127) / 255; };
    return qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
}

bool near(QRgb a, QRgb b)
{
    // Allows one unit per channel for the rounding of the blend.
    return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 && std::abs(qBlue(a) - qBlue(b)) <= 1;
}

} // namespace

using HeaderRuler = PolyFixture;

TEST_F(HeaderRuler, StepHeaderScrollsShadesAndCarriesTheCursor)
{
    QWidget host;
    SqS_Hor_Control header(&host);
    host.show();
    header.ResizeMe(905);
    // ResizeMe rounds the width down to whole 30-pixel steps: 905 gives 900, and 899 gives 870.
    EXPECT_EQ(header.width(), 900);
    // 900 pixels show 30 steps, and 64 - 30 = 34 is the last left step.
    EXPECT_EQ(header.Max_HOR(), 34);
    header.ResizeMe(899);
    EXPECT_EQ(header.width(), 870);
    header.ResizeMe(900);
    EXPECT_EQ(header.BUFF.width(), 900);

    QSignalSpy position(&header, &SqS_Hor_Control::PositionChanged);
    QSignalSpy maximum(&header, &SqS_Hor_Control::SetMaxArea);
    header.SetPosition(50, true);
    // pLeft is clamped to the range 0 to Max_HOR, while the signal still carries the requested 50.
    EXPECT_EQ(header.pLeft, 34);
    EXPECT_EQ(position.takeFirst().at(0).toLongLong(), 50);
    EXPECT_EQ(maximum.takeFirst().at(0).toLongLong(), 34);
    header.SetPosition(-3, false);
    EXPECT_EQ(header.pLeft, 0);

    // Labels and lines come from the strip picture; steps after the sequence are darkened.
    struct Case
    {
        int length;
        qint64 left;
        int shadeFrom;
    };
    // shadeFrom is (length - left) * 30 pixels: 16/0 gives 480 and 16/10 gives 180. 64 steps shade
    // nothing within 900 pixels, and length 0 shades every column.
    for (const Case c : {Case{16, 0, 480}, Case{16, 10, 180}, Case{64, 0, 900}, Case{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.length << "/" << c.left);
        setLength(Layer::A, c.length);
        header.SetPosition(c.left, false);
        header.PaintBUFF();
        for (int x : {1, 179, 181, 479, 481, 899}) {
            // The visible strip starts 30 pixels per scrolled step into PANEL_T.
            const QRgb strip = rgb(header.PANEL_T, int(30 * c.left) + x, 17);
            const QRgb got = rgb(header.BUFF, x, 17);
            if (x >= c.shadeFrom)
                EXPECT_TRUE(near(got, shaded(strip, 63))) << x;
            else
                EXPECT_EQ(got, strip) << x;
        }
    }
    EXPECT_EQ(rgb(header.PANEL_T, 30, 5), 0x2D2B26u);
    EXPECT_EQ(rgb(header.PANEL_T, 2, 17), 0x423E44u);
    // Some label pixels in every column, above the baseline.
    for (int j : {0, 8, 63}) {
        bool label = false;
        for (int y = 0; y <= 12; ++y)
            for (int x = 30 * j + 1; x < 30 * j + 30; ++x)
                label = label || qGray(header.PANEL_T.pixel(x, y)) > 0xB0;
        EXPECT_TRUE(label) << j;
    }

    // The cursor stays across paints until runner_Stop; then the plain strip shows again.
    setLength(Layer::A, 64);
    header.SetPosition(3, false);
    header.runner_Pulse(5);
    // With pLeft 3, the pulse at step 5 puts the cursor (5 - 3) * 30 = 60 pixels in.
    EXPECT_EQ(header.run_mLeft, 60);
    header.PaintBUFF();
    EXPECT_EQ(rgb(header.BUFF, 60, 15), 0xE2B11Du);
    EXPECT_EQ(rgb(header.BUFF, 61, 18), 0xE2B11Du);
    EXPECT_EQ(rgb(header.BUFF, 60, 9), rgb(header.PANEL_T, 90 + 60, 9));
    header.PaintBUFF();
    EXPECT_EQ(rgb(header.BUFF, 60, 15), 0xE2B11Du) << "kept across paints";
    header.runner_Pulse(2);
    // Step 2 lies left of pLeft 3, so run_mLeft is -30 and the cursor draws nowhere in view.
    EXPECT_EQ(header.run_mLeft, -30);
    header.PaintBUFF();
    EXPECT_EQ(rgb(header.BUFF, 60, 15), rgb(header.PANEL_T, 150, 15));
    header.runner_Pulse(7);
    header.runner_Stop();
    EXPECT_FALSE(header.cursorShown());
    header.PaintBUFF();
    EXPECT_EQ(rgb(header.BUFF, 120, 15), rgb(header.PANEL_T, 90 + 120, 15));

    // Length updates repaint only on a change; pLen starts at 0.
    SqS_Hor_Control fresh(&host);
    fresh.upDateLen(0);
    EXPECT_EQ(fresh.pLen, 0);
    fresh.upDateLen(15);
    EXPECT_EQ(fresh.pLen, 15);
    // A press is not taken.
    QTest::mousePress(&header, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The press leaves the scroll at 3.
    EXPECT_EQ(header.pLeft, 3);
}

TEST_F(HeaderRuler, NoteRulerRowsAndScrolling)
{
    QWidget host;
    SqS_Ver_Control ruler(&host);
    host.show();
    // 128 note rows of 10 pixels give a height of 1280.
    EXPECT_EQ(ruler.PANEL_L.size(), QSize(60, 1280)) << "built at its final width";
    ruler.ResizeVerCnt(65, 407);
    // The size is rounded down to 60 wide and 40 rows of 10; 128 - 40 = 88 is the last top row.
    EXPECT_EQ(ruler.size(), QSize(60, 400));
    EXPECT_EQ(ruler.Max_VER(), 88);
    QSignalSpy position(&ruler, &SqS_Ver_Control::PositionChanged);
    QSignalSpy maximum(&ruler, &SqS_Ver_Control::SetMaxArea);
    ruler.SetPosition(0, 100, false);
    EXPECT_EQ(ruler.pTop, 88);
    EXPECT_EQ(position.takeFirst().at(0).toLongLong(), 100);
    EXPECT_EQ(maximum.takeFirst().at(0).toLongLong(), 88);
    ruler.SetPosition(0, -5, true);
    EXPECT_EQ(ruler.pTop, 0);
    EXPECT_EQ(position.takeFirst().at(0).toLongLong(), -5);
    ruler.ResizeVerCnt(60, 405);
    EXPECT_EQ(ruler.Max_VER(), 88);
    ruler.ResizeVerCnt(60, 1300);
    // 130 rows exceed the 128 notes, so the maximum goes negative, to -2.
    EXPECT_EQ(ruler.Max_VER(), -2);
    ruler.SetPosition(0, 10, false);
    // With a negative maximum, pTop still clamps to 0.
    EXPECT_EQ(ruler.pTop, 0);
    ruler.ResizeVerCnt(20, 9);
    // A size smaller than the minimum collapses to 0 by 0.
    EXPECT_EQ(ruler.size(), QSize(0, 0));

    // Labels: C10 in the row of note 120 (reaching a little into the row above), none further
    // up; lines under each C row.
    const QImage &p = ruler.PANEL_L;
    auto labelPixels = [&](int note) {
        int count = 0;
        // Note n's row starts at (127 - n) * 10, so note 127 is at the top.
        const int top = (127 - note) * 10;
        for (int y = top; y < top + 10; ++y)
            for (int x = 3; x < 30; ++x)
                count += qGray(p.pixel(x, y)) > 0xB0 ? 1 : 0;
        return count;
    };
    EXPECT_GT(labelPixels(120), 0);
    EXPECT_GT(labelPixels(60), 0);
    EXPECT_EQ(labelPixels(122), 0);
    EXPECT_EQ(labelPixels(62), 0);
    // (128 - 60) * 10 is the bottom edge of note 60's row, where the line under C lies.
    EXPECT_EQ(rgb(p, 15, (128 - 60) * 10), 0xE9E9E9u);
    EXPECT_EQ(rgb(p, 31, (128 - 60) * 10), 0x423E44u);
    // The keyboard: the C row white, the C# row black, at the picture's right.
    EXPECT_EQ(rgb(p, 40, (127 - 60) * 10 + 5), 0xF2F2F2u);
    // At x 40 the C# row is black, but at x 55 it is white and at x 20 it is background, so the
    // black key covers only part of the keyboard's width.
    EXPECT_EQ(rgb(p, 40, (127 - 61) * 10 + 5), 0x1E1E1Eu);
    EXPECT_EQ(rgb(p, 55, (127 - 61) * 10 + 5), 0xF2F2F2u);
    EXPECT_EQ(rgb(p, 20, (127 - 61) * 10 + 5), 0x423E44u);

    // Shown: the window from row pTop.
    ruler.ResizeVerCnt(60, 400);
    ruler.SetPosition(0, 27, false);
    const QImage shown = ruler.grab().toImage();
    for (int y : {0, 155, 399})
        EXPECT_EQ(shown.pixel(45, y), p.pixel(45, 270 + y)) << y;
}

TEST_F(HeaderRuler, ModeBoxHoldsItsModeAndPaintsOneRectangle)
{
    QWidget host;
    SqS_Mode_Control box(&host);
    host.show();
    EXPECT_EQ(box.Draw_Mode, 1);
    QSignalSpy mode(&box, &SqS_Mode_Control::Draw_Mode_Change);
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(mode.isEmpty());
    // A press does not change the mode; only Seq_SelectPenMode does, and it emits the new mode
    // once.
    EXPECT_EQ(box.Draw_Mode, 1);
    box.Seq_SelectPenMode(0);
    EXPECT_EQ(box.Draw_Mode, 0);
    ASSERT_EQ(mode.size(), 1);
    EXPECT_EQ(mode.at(0).at(0).toLongLong(), 0);
    QImage img(60, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter g(&img);
        box.DrawSelectMode(g);
    }
    EXPECT_EQ(rgb(img, 0, 0), 0x423E44u);
    EXPECT_EQ(rgb(img, 58, 18), 0x423E44u);
    // The rectangle covers (0,0) and (58,18) but not column 59 or row 19.
    EXPECT_EQ(rgb(img, 59, 10), 0xFFFFFFu);
    EXPECT_EQ(rgb(img, 10, 19), 0xFFFFFFu);
    box.resize(1, 20);
    img.fill(Qt::white);
    {
        QPainter g(&img);
        box.DrawSelectMode(g);
    }
    // At width 1 nothing is drawn.
    EXPECT_EQ(rgb(img, 0, 0), 0xFFFFFFu);
}
