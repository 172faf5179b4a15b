/*
 * Checks that BackFill::FillBackColor covers every pixel of a painter's surface with one fixed
 * colour, whatever the surface size.
 */
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "controls/BackFill.h"

namespace {

TEST(FillBackColorTest, FillsWholeSurface)
{
    QImage image(37, 21, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter g(&image);
        BackFill::FillBackColor(g);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0x202124u) << x << "," << y;
}

} // namespace
