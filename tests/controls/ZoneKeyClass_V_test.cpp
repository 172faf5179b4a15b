// The key-zone strip: which columns are light for a split point, the hit
// test, an invisible strip, and scaling.
#include <QPainter>
#include <gtest/gtest.h>

#include "controls/Back_Module.h"
#include "controls/ZoneKeyClass_V.h"

namespace {

bool SameColumn(const QImage &a, const QImage &b, int x)
{
    for (int y = 0; y < 18; ++y) {
        if (a.pixel(x, y) != b.pixel(x, y))
            return false;
    }
    return true;
}

// The number of leading columns of the strip that show the light keyboard,
// checking that every later column shows the dark one.
int LightColumns(const QImage &strip)
{
    const QImage light = Back_Module::Picture(QStringLiteral("uOct127.bmp")).convertToFormat(strip.format());
    const QImage dark = Back_Module::Picture(QStringLiteral("uOct127drk.bmp")).convertToFormat(strip.format());
    int x = 0;
    while (x < strip.width() && SameColumn(strip, light, x) && !SameColumn(strip, dark, x))
        ++x;
    for (int rest = x; rest < strip.width(); ++rest)
        EXPECT_TRUE(SameColumn(strip, dark, rest)) << "column " << rest;
    return x;
}

QImage Panel()
{
    QImage img(300, 160, QImage::Format_ARGB32_Premultiplied);
    img.fill(qRgb(1, 2, 3));
    return img;
}

} // namespace

TEST(ZoneKeyClassTest, LightColumnsForTheSplitPoint)
{
    struct Case {
        qint64 low, high;
        int light;
    };
    const Case cases[] = {
        {0, 59, 126}, // B: end offset 26
        {0, 60, 125}, // C: the zone ends at the C's start, one column narrower
        {0, 61, 129},
        {0, 120, 250},
        {0, 0, 0},    // nothing narrower than a column
        {60, 59, 0},  // high below low
        {0, 127, 253},
        {0, 255, 253}, // a damaged byte: the strip stops at its edge
        {0, -4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        ZoneKeyClass_V z;
        z.Constructor(16, 110, 253, 28, true);
        QImage panel = Panel();
        QPainter g(&panel);
        z.Set_KeyZone(c.low, c.high, &g, 1.0f);
        g.end();
        EXPECT_EQ(LightColumns(z.ImageX), c.light);
        EXPECT_EQ(panel.copy(16, 110, 253, 18), z.ImageX.convertToFormat(panel.format()));
        EXPECT_EQ(z.KeyL, c.low);
        EXPECT_EQ(z.KeyR, c.high);
        EXPECT_EQ(z.mValueR, c.high);
    }
}

TEST(ZoneKeyClassTest, ZoneEdges)
{
    struct Case {
        qint64 note;
        qint64 start, end;
    };
    const Case cases[] = {{0, 0, 0}, {1, 3, 4}, {11, 25, 26}, {12, 25, 25}, {59, 125, 126}, {60, 125, 125}, {61, 128, 129}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(ZoneKeyClass_V::ZoneStart(c.note), c.start);
        EXPECT_EQ(ZoneKeyClass_V::ZoneEnd(c.note), c.end);
    }
}

TEST(ZoneKeyClassTest, HitTestIsStrictAndSizeIsFixed)
{
    ZoneKeyClass_V z;
    z.Constructor(16, 110, 999, 28, true);
    EXPECT_EQ(z.Width, 253);
    EXPECT_EQ(z.Height, 18);
    EXPECT_EQ(z.ImageX.size(), QSize(253, 18));
    struct Case {
        qint64 x, y;
        bool in;
    };
    const Case cases[] = {
        {17, 111, true}, {268, 127, true}, {16, 115, false}, {269, 115, false},
        {100, 110, false}, {100, 128, false}, {100, 137, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(z.IsMe(c.x, c.y), c.in);
        z.Visible = false;
        EXPECT_FALSE(z.IsMe(c.x, c.y));
        z.Visible = true;
    }
}

TEST(ZoneKeyClassTest, InvisibleStripStoresAndLaterPaints)
{
    ZoneKeyClass_V z;
    z.Constructor(16, 110, 253, 28, false);
    QImage panel = Panel();
    const QImage before = panel.copy();
    {
        QPainter g(&panel);
        z.Set_KeyZone(0, 60, &g, 1.0f);
        z.Paint(&g, 1.0f);
    }
    EXPECT_EQ(panel, before);
    EXPECT_EQ(z.KeyR, 60);
    z.Visible = true;
    {
        QPainter g(&panel);
        z.Paint(&g, 1.0f);
    }
    EXPECT_EQ(LightColumns(z.ImageX), 125);
    EXPECT_NE(panel, before);
}

TEST(ZoneKeyClassTest, ScaledDrawingKeepsTheHitRectangle)
{
    ZoneKeyClass_V z;
    z.Constructor(16, 110, 253, 28, true);
    QImage panel = Panel();
    const QRgb back = panel.pixel(0, 0);
    {
        QPainter g(&panel);
        z.Set_KeyZone(0, 60, &g, 0.5f);
    }
    // 126 x 9 at (8, 55).
    QRect drawn;
    for (int y = 0; y < panel.height(); ++y)
        for (int x = 0; x < panel.width(); ++x)
            if (panel.pixel(x, y) != back)
                drawn |= QRect(x, y, 1, 1);
    EXPECT_EQ(drawn, QRect(8, 55, 126, 9));
    EXPECT_TRUE(z.IsMe(200, 120));
    // A scale that makes no picture draws nothing and keeps the keys.
    const QImage after = panel.copy();
    QPainter g(&panel);
    z.Set_KeyZone(0, 30, &g, 0.0f);
    z.Set_KeyZone(0, 31, nullptr, 1.0f);
    g.end();
    EXPECT_EQ(panel, after);
    EXPECT_EQ(z.KeyR, 31);
}
