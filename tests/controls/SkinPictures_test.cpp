// Every named picture exists at the size its users rely on, is drawn once and
// kept, and can be written out as a PNG.
#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "controls/Back_Module.h"

namespace {

struct Named {
    const char *name;
    int w;
    int h;
};

// The pictures the windows open by name, with the sizes their painters rely on.
const Named kPictures[] = {
    {"Arrowleft.png", 28, 31}, {"Arrowright.png", 28, 31}, {"Bottom_Ver.png", 16, 16}, {"Top_Ver.png", 16, 16},
    {"Left_Hor.png", 16, 16}, {"right_Hor.png", 16, 16}, {"Thumb_Ver.bmp", 16, 42}, {"Thumb_Hor.bmp", 42, 16},
    {"ButtSlvL.png", 400, 15}, {"ButtSlvR.png", 10, 15}, {"ButtSlvL18.png", 400, 18}, {"ButtSlvR18.png", 10, 18},
    {"ButtDjL.png", 150, 18}, {"ButtDjR.png", 3, 18}, {"msButtSlvL.png", 200, 16}, {"msButtSlvR.png", 10, 16},
    {"msButtSlvL18.png", 200, 18}, {"msButtSlvR18.png", 10, 18}, {"EnvBkNew.png", 200, 58}, {"EnvNew.png", 258, 71},
    {"FiltLED_0.bmp", 10, 10}, {"FiltLED_1.bmp", 10, 10}, {"IledR0.png", 12, 12}, {"IledR1.png", 12, 12},
    {"IledV2.png", 12, 12}, {"Img_Group_L.bmp", 20, 166}, {"Img_Group_M.bmp", 200, 166}, {"Img_Group_R.bmp", 20, 166},
    {"Kticks.bmp", 70, 70}, {"Kticks_m.bmp", 70, 70}, {"LED_Ch0.bmp", 18, 12}, {"LED_Ch1.bmp", 18, 12},
    {"LED_Rect0.png", 20, 12}, {"LED_Rect1.png", 20, 12}, {"LED_V2_rect_0.bmp", 28, 20}, {"LED_V2_rect_1.bmp", 28, 20},
    {"LED_V2_sqr_0.bmp", 20, 20}, {"LED_V2_sqr_1.bmp", 20, 20}, {"LED_lphp0.bmp", 21, 12}, {"LED_lphp1.bmp", 21, 12},
    {"LabelBoxL.png", 200, 18}, {"LabelBoxR.png", 14, 18}, {"MoLCD.bmp", 240, 62}, {"MoLCD_sm.bmp", 240, 32},
    {"OctaveLG127.bmp", 677, 48}, {"ParGBack.bmp", 1024, 768}, {"Plistrow.bmp", 208, 45},
    {"Scroll_Slv_HL.png", 36, 18}, {"Scroll_Slv_HR.png", 36, 18}, {"Scroll_Slv_VB.png", 36, 18},
    {"Scroll_Slv_VT.png", 36, 18}, {"SendPh_up.png", 42, 15}, {"SeqKeyImg.bmp", 27, 120},
    {"Side_Wood_L.png", 33, 740}, {"Side_Wood_R.png", 33, 740}, {"SliderVBlue.bmp", 18, 90}, {"ThumbBlue.bmp", 10, 14},
    {"StripLed_ArpM.bmp", 90, 80}, {"StripLed_ArpO.bmp", 60, 54}, {"StripLed_GlideM.bmp", 74, 74},
    {"StripLed_LFOSh.bmp", 70, 90}, {"StripLed_SegMode.bmp", 80, 36}, {"StripLed_TmSig.bmp", 138, 115},
    {"StripLed_oShape.bmp", 65, 70}, {"VLedsm2.bmp", 16, 100}, {"VLedsm3.bmp", 16, 100},
    {"Ver2_Splash_Screen.bmp", 590, 362}, {"Ver2_Splash_Screen_Mask.bmp", 590, 362},
    {"keyGB.bmp", 10, 48}, {"keyGC.bmp", 10, 48}, {"keyGD.bmp", 10, 48}, {"keyGS.bmp", 8, 29},
    {"key_Ad.png", 18, 92}, {"key_Au.png", 18, 92}, {"key_Bd.png", 18, 92}, {"key_Bu.png", 18, 92},
    {"key_Cd.png", 18, 92}, {"key_Cu.png", 18, 92}, {"key_Dd.png", 18, 92}, {"key_Du.png", 18, 92},
    {"key_Ed.png", 18, 92}, {"key_Eu.png", 18, 92}, {"key_Fd.png", 18, 92}, {"key_Fu.png", 18, 92},
    {"key_Gd.png", 18, 92}, {"key_Gu.png", 18, 92}, {"key_Sd.bmp", 11, 63}, {"key_Su.bmp", 11, 63},
    {"littlbut.png", 27, 13}, {"morphpic.png", 607, 170}, {"seqArrow.bmp", 48, 32},
    {"uOct127.bmp", 253, 18}, {"uOct127drk.bmp", 253, 18}, {"v2logo.bmp", 240, 56},
};

// Where the PNGs go: CORVANEL_SKINS_OUT when set (to look at them), else a temporary folder.
class SkinFolder {
public:
    SkinFolder()
    {
        const QString out = qEnvironmentVariable("CORVANEL_SKINS_OUT");
        path_ = out.isEmpty() ? tmp_.path() : out;
        QDir().mkpath(path_);
    }
    QString path() const { return path_; }

private:
    QTemporaryDir tmp_;
    QString path_;
};

} // namespace

TEST(SkinPicturesTest, EveryNamedPictureIsWrittenAtItsSize)
{
    SkinFolder folder;
    for (const Named &n : kPictures) {
        SCOPED_TRACE(n.name);
        const QString name = QLatin1String(n.name);
        ASSERT_TRUE(Back_Module::HasPicture(name));
        const QImage &pic = Back_Module::Picture(name);
        ASSERT_FALSE(pic.isNull());
        EXPECT_EQ(pic.size(), QSize(n.w, n.h));
        EXPECT_EQ(Back_Module::PictureSize(name), QSize(n.w, n.h));
        EXPECT_EQ(pic.depth(), 32);

        QString file = name;
        file.replace(QRegularExpression(QStringLiteral("\\.(bmp|png)$")), QStringLiteral(".png"));
        const QString path = QDir(folder.path()).filePath(file);
        ASSERT_TRUE(pic.save(path, "PNG"));
        QImageReader reader(path);
        EXPECT_EQ(reader.size(), QSize(n.w, n.h));
    }
}

TEST(SkinPicturesTest, TheStoreHoldsExactlyTheNamedPictures)
{
    QStringList expected;
    for (const Named &n : kPictures)
        expected << QLatin1String(n.name);
    QStringList names = Back_Module::PictureNames();
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST(SkinPicturesTest, APictureIsDrawnOnceAndKept)
{
    const QImage &first = Back_Module::Picture(QStringLiteral("MoLCD.bmp"));
    const QImage &again = Back_Module::Picture(QStringLiteral("MoLCD.bmp"));
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    // Other pictures added later leave the first one where it is.
    for (const Named &n : kPictures)
        Back_Module::Picture(QLatin1String(n.name));
    EXPECT_EQ(&Back_Module::Picture(QStringLiteral("MoLCD.bmp")), &first);
    // Drawing anew gives the same pixels: the drawings are deterministic.
    EXPECT_EQ(Back_Module::DrawPicture(QStringLiteral("MoLCD.bmp")), first);
}

TEST(SkinPicturesTest, UnknownNamesGiveNoPicture)
{
    for (const char *name : {"", "nothing.bmp", "molcd.bmp", "MoLCD.png", "MoLCD.bmp "}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Back_Module::HasPicture(QLatin1String(name)));
        EXPECT_TRUE(Back_Module::Picture(QLatin1String(name)).isNull());
        EXPECT_FALSE(Back_Module::PictureSize(QLatin1String(name)).isValid());
    }
}

TEST(SkinPicturesTest, PairedLedsCoverTheSamePixels)
{
    // These pairs are drawn over one another without clearing first, so an unlit
    // LED must hide every pixel of the lit one.
    const std::pair<const char *, const char *> pairs[] = {
        {"FiltLED_0.bmp", "FiltLED_1.bmp"}, {"LED_V2_rect_0.bmp", "LED_V2_rect_1.bmp"}};
    for (const auto &[off, on] : pairs) {
        SCOPED_TRACE(off);
        const QImage a = Back_Module::Picture(QLatin1String(off));
        const QImage b = Back_Module::Picture(QLatin1String(on));
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                ASSERT_GE(qAlpha(a.pixel(x, y)), qAlpha(b.pixel(x, y))) << x << "," << y;
    }
}

TEST(SkinPicturesTest, KeysLeaveTheBlackKeysUncovered)
{
    // D of the virtual keyboard lies at 18; C sharp reaches to 21 and D sharp starts at 32.
    const QImage d = Back_Module::Picture(QStringLiteral("key_Du.png"));
    EXPECT_EQ(qAlpha(d.pixel(2, 10)), 0);
    EXPECT_EQ(qAlpha(d.pixel(15, 10)), 0);
    EXPECT_EQ(qAlpha(d.pixel(8, 10)), 255);
    EXPECT_EQ(qAlpha(d.pixel(2, 80)), 255);
    // The split-point keyboard's pressed D/G/A shape: black zones at 0-4 and 6-9, 29 rows deep.
    const QImage gd = Back_Module::Picture(QStringLiteral("keyGD.bmp"));
    EXPECT_EQ(qAlpha(gd.pixel(2, 28)), 0);
    EXPECT_EQ(qAlpha(gd.pixel(2, 29)), 255);
    EXPECT_EQ(qAlpha(gd.pixel(5, 10)), 255);
    EXPECT_EQ(qAlpha(gd.pixel(8, 10)), 0);
}
