// The arrow button: a release strictly inside raises Action, with any mouse
// button; the face colours and where the arrow sits.
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/ArrowButton.h"

namespace {

QImage Render(ArrowButton &b)
{
    // The image is filled blue first, so any pixel the button leaves unpainted stays blue and
    // fails the colour checks.
    QImage img(b.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(qRgb(0, 0, 255));
    QPainter g(&img);
    b.PaintMe(g);
    return img;
}

// The box around every pixel inside the outline that differs from the face.
QRect ArrowBox(const QImage &img, QRgb face)
{
    QRect box;
    // The scan skips the one-pixel outline ring, so only pixels inside it that differ from the
    // face add to the box.
    for (int y = 1; y < img.height() - 1; ++y)
        for (int x = 1; x < img.width() - 1; ++x)
            if (img.pixel(x, y) != face)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(ArrowButtonTest, ReleaseStrictlyInsideActs)
{
    struct Case {
        QPoint release;
        bool acts;
    };
    // For a 34 by 141 button, a release acts only when x is 1 to 33 and y is 1 to 140. The edges
    // at 0, 34 and 141 and anything beyond them do not act.
    const Case cases[] = {
        {{17, 70}, true}, {{1, 1}, true},    {{33, 140}, true}, {{0, 70}, false}, {{17, 0}, false},
        {{34, 70}, false}, {{17, 141}, false}, {{-3, 70}, false}, {{17, 200}, false},
    };
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "button " << int(button) << " release at " << c.release.x() << ","
                                            << c.release.y());
            ArrowButton b;
            b.resize(34, 141);
            b.Facing = 1;
            bool downAtAction = true;
            // Arbdowm is read at the moment Action is raised, to check that the down state is
            // already cleared by then.
            QObject::connect(&b, &ArrowButton::Action, [&] { downAtAction = b.Arbdowm; });
            QSignalSpy action(&b, &ArrowButton::Action);
            QTest::mousePress(&b, button, {}, QPoint(17, 70));
            EXPECT_TRUE(b.Arbdowm);
            QTest::mouseRelease(&b, button, {}, c.release);
            EXPECT_FALSE(b.Arbdowm);
            EXPECT_EQ(action.count(), c.acts ? 1 : 0);
            if (c.acts) {
                EXPECT_FALSE(downAtAction);
            }
        }
    }
}

TEST(ArrowButtonTest, FaceAndArrowPlace)
{
    struct Case {
        QSize size;
        int facing;
        QRect within; // where the arrow's pixels may lie; empty: no arrow
    };
    const Case cases[] = {
        {{34, 141}, 1, QRect(3, 55, 28, 31)},
        {{34, 141}, 0, QRect(3, 55, 28, 31)},
        {{28, 84}, 1, QRect(0, 26, 28, 33)}, // half-pixel top: 26.5
        {{34, 141}, 2, QRect()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " facing " << c.facing);
        ArrowButton b;
        b.resize(c.size);
        b.Facing = c.facing;
        const QImage up = Render(b);
        // When up, the outline is 0x6A grey at both corners and the face is 0x38. When down, they
        // are 0x88 and 0x49.
        EXPECT_EQ(up.pixel(0, 0), qRgb(0x6A, 0x6A, 0x6A));
        EXPECT_EQ(up.pixel(c.size.width() - 1, c.size.height() - 1), qRgb(0x6A, 0x6A, 0x6A));
        EXPECT_EQ(up.pixel(1, 1), qRgb(0x38, 0x38, 0x38));
        const QRect box = ArrowBox(up, qRgb(0x38, 0x38, 0x38));
        if (c.within.isNull()) {
            EXPECT_TRUE(box.isNull());
        } else {
            EXPECT_FALSE(box.isNull());
            EXPECT_TRUE(c.within.contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x"
                                                << box.height();
        }
        b.Arbdowm = true;
        const QImage down = Render(b);
        EXPECT_EQ(down.pixel(0, 0), qRgb(0x88, 0x88, 0x88));
        EXPECT_EQ(down.pixel(1, 1), qRgb(0x49, 0x49, 0x49));
    }
}
