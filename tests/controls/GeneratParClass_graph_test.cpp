/*
 * Checks the morph graph that mh_SetGraph draws into mh_PPP_image for one step and copies onto a
 * painter when one is given. SetUp places a 607 × 130 strip with layer A on and fills the morph
 * steps from two all-zero parents, so every column starts at zero.
 */
#include "GeneratorFixture.h"

#include "core/model/MorpherModule.h"

#include <QPainter>

class MorphGraph : public GeneratorTest
{
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        gen.set_LayerFilter(Layer::A, true);
        gen.mh_InitializeMe(10, 10, 607, 130);
        gen.MOM_V12.SetData(QByteArray(2048, 0));
        gen.DAD_V12.SetData(QByteArray(2048, 0));
        gen.Morph_Function();
    }
};

TEST_F(MorphGraph, ColumnsFillTheStripAndTheLastBoxIsInside)
{
    // With no painter only the picture is drawn. mh_Par_End of 157 means 158 columns, so the
    // spacing is 607 / 158.
    gen.mh_SetGraph(nullptr, 50);
    EXPECT_EQ(gen.mh_Par_End, 157);
    EXPECT_FLOAT_EQ(gen.mh_Spacer, float(607.0 / 158.0));
    EXPECT_EQ(gen.mh_Par_G.back(), 100);
    EXPECT_EQ(gen.mh_Kolory[100], QColor(0xC8C838));
    EXPECT_EQ(gen.mh_Kolory[32], QColor(0x4040C0));
    EXPECT_EQ(gen.mh_Kolory[21], gen.mh_Kolory[1]);
    // The name characters are clamped to 20 at least; the last box lies at y = 20 near the right edge.
    const int y = int(gen.mh_Par_RA.back());
    EXPECT_EQ(y, 20);
    EXPECT_EQ(gen.mh_PPP_image.pixelColor(605, y), QColor(0xC8C838));
    EXPECT_EQ(gen.mh_PPP_image.pixelColor(605, y + 3), QColor(0xC8C838));

    // The picture is copied onto the canvas.
    QImage canvas(607, 130, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    {
        QPainter p(&canvas);
        gen.mh_SetGraph(&p, 0);
    }
    EXPECT_EQ(canvas.pixelColor(605, y), QColor(0xC8C838));
}

TEST_F(MorphGraph, WideRangesAreDrawnAtHalfHeight)
{
    int wide = -1;
    for (int j = 0; j <= gen.GenPar_Count && wide < 0; ++j)
        if (maxOf(gen.GenPar_Inx[j]) >= 128)
            wide = j;
    ASSERT_GE(wide, 0);
    // A byte of 255 in an entry whose range reaches past 127 is drawn at 127, half of 255
    // truncated.
    gen.DAD_V12.setByteAt(gen.GenPar_Inx[wide], 255);
    gen.mh_SetGraph(nullptr, 0);
    EXPECT_EQ(gen.mh_Par_DA[wide], 127);
}

TEST_F(MorphGraph, UnderTwoListedEntriesNothingIsRedrawn)
{
    for (int left : {1, 0}) {
        SCOPED_TRACE(left);
        for (int j = 0; j <= gen.GenPar_Count; ++j)
            gen.set_ParFilter(j, j >= left);
        gen.mh_PPP_image.fill(Qt::red);
        QImage canvas(607, 130, QImage::Format_ARGB32);
        canvas.fill(Qt::blue);
        {
            QPainter p(&canvas);
            gen.mh_SetGraph(&p, 10);
        }
        EXPECT_EQ(gen.mh_Par_End, left - 1);
        // Neither the picture's red fill nor the canvas's blue fill is touched.
        EXPECT_EQ(gen.mh_PPP_image.pixelColor(300, 60), QColor(Qt::red));
        EXPECT_EQ(canvas.pixelColor(300, 60), QColor(Qt::blue));
    }
}
