// The panel background: which tiles cover an area, and what they draw.
#include <QPainter>
#include <gtest/gtest.h>

#include "controls/Back_Module.h"
#include "controls/Migration_Module_Draw.h"
#include "controls/Sequen_Module_Background.h"

namespace {

// Collects the tile origins that ForEachBackgroundTile reports for a w by h area, in the order it
// reports them.
std::vector<QPoint> Tiles(int w, int h)
{
    std::vector<QPoint> out;
    Sequen_Module::ForEachBackgroundTile(w, h, [&](int x, int y) { out.emplace_back(x, y); });
    return out;
}

} // namespace

TEST(MakeBackGroundTest, TileCounts)
{
    struct Case {
        int w;
        int h;
        size_t tiles;
    };
    // Each side that is not negative gives side / 100 + 1 tiles, so 950 x 340 gives 10 * 4 = 40,
    // 99 x 99 still gives one and 200 x 0 gives three; any negative side gives none.
    const Case cases[] = {
        {0, 0, 1},     {99, 99, 1},   {100, 0, 2},  {199, 0, 2},  {200, 0, 3},   {0, 200, 3},
        {950, 340, 40}, {280, 166, 6}, {-1, 0, 0},  {0, -1, 0},   {-100, 500, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Tiles(c.w, c.h).size(), c.tiles) << c.w << " x " << c.h;
        if (c.w >= 0 && c.h >= 0) {
            EXPECT_EQ(Tiles(c.w, c.h).size(), size_t((c.w / 100 + 1) * (c.h / 100 + 1)));
        }
    }
}

TEST(MakeBackGroundTest, ColumnsRunOutsideRowsInside)
{
    EXPECT_EQ(Tiles(0, 0), (std::vector<QPoint>{{0, 0}}));
    EXPECT_EQ(Tiles(199, 0), (std::vector<QPoint>{{0, 0}, {100, 0}}));
    EXPECT_EQ(Tiles(200, 0), (std::vector<QPoint>{{0, 0}, {100, 0}, {200, 0}}));
    // At 100 x 100 the first column comes out top to bottom before the second, so x changes
    // slowest.
    EXPECT_EQ(Tiles(100, 100), (std::vector<QPoint>{{0, 0}, {0, 100}, {100, 0}, {100, 100}}));
}

TEST(MakeBackGroundTest, RepeatsTheTextureCornerUnscaled)
{
    QImage img(250, 130, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::red);
    {
        QPainter g(&img);
        Sequen_Module::MakeBackGround(g, img.width(), img.height());
    }
    const QImage &tex = Back_Module::Shared().ParGBack;
    ASSERT_FALSE(tex.isNull());
    // Each point must match the texture pixel at its position modulo 100, so (150, 42) matches
    // texture (50, 42): the 100-pixel tile is repeated unscaled from its corner.
    for (QPoint p : {QPoint(0, 0), QPoint(99, 99), QPoint(100, 0), QPoint(249, 129), QPoint(150, 42)})
        EXPECT_EQ(img.pixel(p), tex.pixel(p.x() % 100, p.y() % 100)) << p.x() << "," << p.y();
}

TEST(MakeBackGroundTest, NegativeSizeDrawsNothing)
{
    QImage img(20, 20, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::red);
    {
        QPainter g(&img);
        Sequen_Module::MakeBackGround(g, -1, 10);
    }
    // The red fill surviving shows that a negative width paints nothing.
    EXPECT_EQ(img.pixel(5, 5), QColor(Qt::red).rgb());
}

TEST(DrawPictureTest, DrawsTheWholePictureAtThePoint)
{
    const QImage &lcd = Back_Module::Picture(QStringLiteral("MoLCD_sm.bmp"));
    QImage img(300, 50, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    {
        QPainter g(&img);
        Migration_Module::draw_picture(g, lcd, 7, 3);
    }
    // Comparing with the picture converted to the target's format checks a pixel-exact copy, and
    // the black pixel just left of the point shows nothing is drawn before it.
    EXPECT_EQ(img.copy(7, 3, lcd.width(), lcd.height()), lcd.convertToFormat(img.format()));
    EXPECT_EQ(img.pixel(6, 3), QColor(Qt::black).rgb());
}
