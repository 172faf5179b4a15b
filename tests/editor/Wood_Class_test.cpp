// The wooden side cheeks: where they stand, which grain they paint, and that a hidden one paints
// nothing.
#include "EditXFixture.h"

#include "controls/Back_Module.h"
#include "editor/Wood_Class.h"

#include <QImage>
#include <QPainter>

namespace {

QImage paintCheek(Wood_Class &cheek)
{
    QImage out(Wood_Class::DesignWidth, cheek.height(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter g(&out);
    cheek.PaintMe(g);
    return out;
}

// The grain picture squeezed or stretched to the given height, as the cheek must show it.
QImage expectedGrain(const QString &name, int height)
{
    QImage out(Wood_Class::DesignWidth, height, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter g(&out);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRect(0, 0, Wood_Class::DesignWidth, height), Back_Module::Picture(name),
                QRect(0, 0, Wood_Class::DesignWidth, Wood_Class::DesignHeight));
    return out;
}

} // namespace

using WoodCheek = EditXFixture;

TEST_F(WoodCheek, StandsAtEitherEdgeAsHighAsTheWindow)
{
    struct Case
    {
        QSize area;
        QRect left;
        QRect right;
    };
    const Case cases[] = {
        {{1024, 746}, {0, 0, 33, 746}, {991, 0, 33, 746}},
        {{1024, 500}, {0, 0, 33, 500}, {991, 0, 33, 500}},
        {{1200, 1050}, {0, 0, 33, 1050}, {1167, 0, 33, 1050}},
    };
    openWindow();
    ASSERT_EQ(window->WoodL(), window->woodL());
    for (const Case &c : cases) {
        resizeArea(c.area.width(), c.area.height());
        EXPECT_EQ(window->WoodL()->geometry(), c.left);
        EXPECT_EQ(window->WoodR()->geometry(), c.right);
        // The edit area lies between them.
        EXPECT_EQ(V2_FunctionsModule::Edit_Left(), 33);
        EXPECT_EQ(V2_FunctionsModule::Edit_Width(), c.area.width() - 66);
    }
}

TEST_F(WoodCheek, PaintsItsGrainStretchedToItsHeightAndNothingWhenHidden)
{
    openWindow();
    resizeArea(1024, 500);
    Wood_Class &left = *window->woodL();
    Wood_Class &right = *window->woodR();
    ASSERT_EQ(left.height(), 500);

    // The whole 740-row grain compressed into 500 rows, the left and right pictures apart.
    EXPECT_EQ(paintCheek(left), expectedGrain(QStringLiteral("Side_Wood_L.png"), 500));
    EXPECT_EQ(paintCheek(right), expectedGrain(QStringLiteral("Side_Wood_R.png"), 500));
    EXPECT_NE(paintCheek(left), paintCheek(right));

    // Any woodType other than 0 is the right cheek.
    Wood_Class other(window->area());
    other.resize(33, 500);
    other.woodType = 7;
    other.show();
    EXPECT_EQ(paintCheek(other), expectedGrain(QStringLiteral("Side_Wood_R.png"), 500));
    other.ScaleMe();
    EXPECT_EQ(other.geometry(), QRect(991, 0, 33, 500));

    // A hidden cheek paints nothing, even when asked to.
    left.hide();
    QImage blank(33, 500, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    EXPECT_EQ(paintCheek(left), blank);
}
