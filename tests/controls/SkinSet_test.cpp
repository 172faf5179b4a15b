// The shared skin pictures, the picture functions, the knob film strip and fonts.
#include <QFontInfo>
#include <QPainter>
#include <QFile>
#include <gtest/gtest.h>

#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/PictureKit.h"
#include "controls/SkinFonts.h"

namespace {

// The expected brightening of one pixel: d is added to each colour channel, clamped to 0 to 255,
// and alpha is left alone. For example, (250, 100, 241) raised by 15 gives (255, 115, 255).
QRgb Raised(QRgb p, int d)
{
    auto c = [d](int v) { return std::clamp(v + d, 0, 255); };
    return qRgba(c(qRed(p)), c(qGreen(p)), c(qBlue(p)), qAlpha(p));
}

// The pixel in straight (not premultiplied) colour.
QRgb Straight(const QImage &img, int x, int y)
{
    // Converting first makes pixel() give unpremultiplied colour whatever format the image is
    // stored in, so the results compare with the straight expectations.
    return img.convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

} // namespace

// Each case fills a 3 by 2 image and reads the far corner (2, 1). A negative amount darkens,
// clamping at 0; an amount of 0 leaves the pixel as it was; alpha 128 passes through.
TEST(PictureKitTest, BrightnessAddsAndClampsPerChannelKeepingAlpha)
{
    struct Case {
        QRgb in;
        double amount;
        QRgb out;
    };
    const Case cases[] = {
        {qRgb(10, 20, 30), 15, qRgb(25, 35, 45)},
        {qRgb(250, 100, 241), 15, qRgb(255, 115, 255)},
        {qRgb(20, 40, 29), -30, qRgb(0, 10, 0)},
        {qRgba(100, 50, 0, 128), 15, qRgba(115, 65, 15, 128)},
        {qRgb(7, 7, 7), 0, qRgb(7, 7, 7)},
    };
    for (const Case &c : cases) {
        QImage img(3, 2, QImage::Format_ARGB32);
        img.fill(c.in);
        const QImage out = PictureKit::ChangeBrightnessAbsolute(img, c.amount);
        ASSERT_EQ(out.size(), img.size());
        const QRgb got = Straight(out, 2, 1);
        // Premultiplied storage may round a half-transparent channel by one.
        EXPECT_NEAR(qRed(got), qRed(c.out), 1) << c.amount;
        EXPECT_NEAR(qGreen(got), qGreen(c.out), 1);
        EXPECT_NEAR(qBlue(got), qBlue(c.out), 1);
        EXPECT_EQ(qAlpha(got), qAlpha(c.out));
    }
    // A null image in gives a null image out.
    EXPECT_TRUE(PictureKit::ChangeBrightnessAbsolute(QImage(), 15).isNull());
}

// The result is the exact size asked for, whether halving, doubling or down to 1 by 1.
TEST(PictureKitTest, ScaleGivesExactlyTheAskedSize)
{
    const QImage strip = Back_Module::Picture(QStringLiteral("uOct127.bmp"));
    for (QSize s : {QSize(253, 18), QSize(126, 9), QSize(506, 36), QSize(1, 1)})
        EXPECT_EQ(PictureKit::Scale(strip, s.width(), s.height(), true).size(), s);
    // A zero width gives a null image.
    EXPECT_TRUE(PictureKit::Scale(strip, 0, 18, true).isNull());
    // The key-zone strip's scale 1.0 gives the strip itself; resampling is always smooth.
    EXPECT_EQ(PictureKit::Scale(strip, 253, 18, true), strip);
    EXPECT_EQ(PictureKit::Scale(strip, 126, 9, false), PictureKit::Scale(strip, 126, 9, true));
}

// Five plain pictures and seven legends make the twelve. The plain ones must equal the raw picture
// raised by 15 at the corner, the centre and the opposite corner.
TEST(SkinSetTest, SetEditBackBuildsTheTwelveBrightenedPictures)
{
    Back_Module::SetEditBack();
    const std::pair<const QImage *, const char *> plain[] = {
        {&Back_Module::Shared().ParGBack, "ParGBack.bmp"},       {&Back_Module::Shared().Img_Group_L, "Img_Group_L.bmp"},
        {&Back_Module::Shared().Img_Group_M, "Img_Group_M.bmp"}, {&Back_Module::Shared().Img_Group_R, "Img_Group_R.bmp"},
        {&Back_Module::Shared().v2logo, "v2logo.bmp"},
    };
    for (const auto &[global, name] : plain) {
        SCOPED_TRACE(name);
        const QImage &raw = Back_Module::Picture(QLatin1String(name));
        ASSERT_EQ(global->size(), raw.size());
        for (QPoint p : {QPoint(0, 0), QPoint(raw.width() / 2, raw.height() / 2), QPoint(raw.width() - 1, raw.height() - 1)}) {
            const QRgb want = Raised(Straight(raw, p.x(), p.y()), 15);
            const QRgb got = Straight(*global, p.x(), p.y());
            EXPECT_EQ(qAlpha(got), qAlpha(want));
            // Alpha is always compared, but the whole colour only where the pixel is opaque, since
            // premultiplied storage can shift the colour of a partly transparent one.
            if (qAlpha(want) == 255) {
                EXPECT_EQ(got, want);
            }
        }
    }
    const std::pair<const QImage *, const char *> legends[] = {
        {&Back_Module::Shared().StripLed_ArpM, "StripLed_ArpM.bmp"},     {&Back_Module::Shared().StripLed_ArpO, "StripLed_ArpO.bmp"},
        {&Back_Module::Shared().StripLed_GlideM, "StripLed_GlideM.bmp"}, {&Back_Module::Shared().StripLed_LFOSh, "StripLed_LFOSh.bmp"},
        {&Back_Module::Shared().StripLed_TmSig, "StripLed_TmSig.bmp"},   {&Back_Module::Shared().StripLed_oShape, "StripLed_oShape.bmp"},
        {&Back_Module::Shared().StripLed_SegMode, "StripLed_SegMode.bmp"},
    };
    // The legends have LEDs drawn into them, so only their sizes are compared with the raw
    // pictures here.
    for (const auto &[global, name] : legends)
        EXPECT_EQ(global->size(), Back_Module::PictureSize(QLatin1String(name))) << name;

    // A second call keeps the pictures it made.
    const qint64 key = Back_Module::Shared().ParGBack.cacheKey();
    // An unchanged cache key shows the second call did not rebuild or write to the texture.
    Back_Module::SetEditBack();
    EXPECT_EQ(Back_Module::Shared().ParGBack.cacheKey(), key);
}

// The panel texture is made from its brightened tile: every pixel is the one of the whole
// painted texture brightened.
TEST(SkinSetTest, TheBrightenedTextureIsTheWholePaintedTextureBrightened)
{
    // The brightened texture must match the raw texture put through ChangeBrightnessAbsolute by
    // SkinBrightness, in both format and pixels.
    Back_Module::SetEditBack();
    const QImage whole = PictureKit::ChangeBrightnessAbsolute(Back_Module::Picture(QStringLiteral("ParGBack.bmp")),
                                                              Back_Module::SkinBrightness);
    ASSERT_FALSE(whole.isNull());
    EXPECT_EQ(Back_Module::Shared().ParGBack.format(), whole.format());
    EXPECT_EQ(Back_Module::Shared().ParGBack, whole);
}

TEST(SkinSetTest, LegendsCarryUnbrightenedUnlitLedsAtTheirPlaces)
{
    Back_Module::SetEditBack();
    // The centre of the 10 by 10 unlit LED is opaque, so the comparisons below test a real colour
    // rather than transparency.
    const QImage &led = Back_Module::Picture(QStringLiteral("FiltLED_0.bmp"));
    const QRgb ledCentre = Straight(led, 5, 5);
    ASSERT_EQ(qAlpha(ledCentre), 255);

    // A place is the top-left corner of a 10 by 10 LED position within a legend; its centre is
    // read at +5, +5.
    struct Place {
        const QImage *legend;
        const char *raw;
        int x;
        int y;
        bool lit; // true: an unlit LED lies here
    };
    const Place places[] = {
        {&Back_Module::Shared().StripLed_ArpM, "StripLed_ArpM.bmp", 4, 66, true},
        {&Back_Module::Shared().StripLed_ArpO, "StripLed_ArpO.bmp", 2, 39, true},
        {&Back_Module::Shared().StripLed_GlideM, "StripLed_GlideM.bmp", 2, 37, true},
        {&Back_Module::Shared().StripLed_GlideM, "StripLed_GlideM.bmp", 2, 55, false}, // only three LEDs
        {&Back_Module::Shared().StripLed_LFOSh, "StripLed_LFOSh.bmp", 4, 80, true},    // six LEDs
        {&Back_Module::Shared().StripLed_TmSig, "StripLed_TmSig.bmp", 48, 98, true},   // seventh of the first column
        {&Back_Module::Shared().StripLed_TmSig, "StripLed_TmSig.bmp", 67, 82, true},   // sixth of the second, at x 67
        {&Back_Module::Shared().StripLed_TmSig, "StripLed_TmSig.bmp", 67, 98, false},  // no seventh there
        {&Back_Module::Shared().StripLed_oShape, "StripLed_oShape.bmp", 2, 56, true},
        {&Back_Module::Shared().StripLed_SegMode, "StripLed_SegMode.bmp", 7, 20, true},
    };
    for (const Place &p : places) {
        SCOPED_TRACE(QStringLiteral("%1 at %2,%3").arg(QLatin1String(p.raw)).arg(p.x).arg(p.y).toStdString());
        // Where an LED lies, the legend shows the raw unlit LED's centre unbrightened. Elsewhere
        // it shows the raw legend raised by 15.
        const QRgb got = Straight(*p.legend, p.x + 5, p.y + 5);
        if (p.lit)
            EXPECT_EQ(got, ledCentre);
        else
            EXPECT_EQ(got, Raised(Straight(Back_Module::Picture(QLatin1String(p.raw)), p.x + 5, p.y + 5), 15));
    }
    // TmSig's second column lies at 67, not 66: the LED's left edge column differs from 66's.
    EXPECT_EQ(Straight(Back_Module::Shared().StripLed_TmSig, 67 + 5, 2 + 5), ledCentre);
}

// Pixels are compared with the same pixel one tile right, one tile down, and nine across and six
// down.
TEST(SkinSetTest, PanelTextureRepeatsEvery100Pixels)
{
    const QImage &tex = Back_Module::Picture(QStringLiteral("ParGBack.bmp"));
    ASSERT_GE(tex.width(), 950);
    ASSERT_GE(tex.height(), 340);
    for (QPoint p : {QPoint(0, 0), QPoint(37, 99), QPoint(99, 5)})
        for (QPoint shift : {QPoint(100, 0), QPoint(0, 100), QPoint(900, 600)})
            EXPECT_EQ(tex.pixel(p), tex.pixel(p + shift));
}

TEST(KnobFilmTest, FramesLieAtTheirSourceOffsets)
{
    // Frames step 60 pixels apart, except after frames 6, 18, 30, 42 and 54, which step 59. For
    // example, 6 is at 360 and 7 at 360 + 59 = 419. The last frame at 3595 plus its 56 width gives
    // the 3651-wide film.
    const std::pair<int, int> offsets[] = {{0, 0}, {1, 60}, {6, 360}, {7, 419}, {18, 1079}, {19, 1138},
                                           {30, 1798}, {31, 1857}, {42, 2517}, {43, 2576}, {54, 3236},
                                           {55, 3295}, {60, 3595}};
    for (const auto &[frame, x] : offsets)
        EXPECT_EQ(Additions_Module::KnobFrameX(frame), x) << frame;

    Additions_Module::MakeKnobFilm();
    const QImage &film = Additions_Module::KnobFilmImage();
    ASSERT_EQ(film.size(), QSize(3651, 56));
    EXPECT_EQ(film.depth(), 32);
    // All 61 frames, 0 to 60, are checked. Column 28 at row 24 lies in the knob and is opaque.
    // Column 57 lies past the 56-wide frame, before the next frame starts 59 or 60 along, so it is
    // checked for every frame but the last.
    for (int n = 0; n < 61; ++n) {
        const int x = Additions_Module::KnobFrameX(n);
        EXPECT_EQ(qAlpha(film.pixel(x + 28, 24)), 255) << n;  // the knob
        EXPECT_EQ(qAlpha(film.pixel(x + 1, 54)), 0) << n;     // a corner: alpha in place of a mask
        if (n < 60) {
            EXPECT_EQ(qAlpha(film.pixel(x + 57, 26)), 0) << n; // the gap before the next frame
        }
    }
    // Frames differ: the knob turns.
    EXPECT_NE(film.copy(0, 0, 56, 56), film.copy(3595, 0, 56, 56));

    // A second build keeps the same image data, so references taken earlier still show the same
    // film.
    const qint64 key = film.cacheKey();
    Additions_Module::MakeKnobFilm();
    EXPECT_EQ(Additions_Module::KnobFilmImage().cacheKey(), key);
}

// The start-up draws only the frames the knobs show; the strip built frame by frame is the one
// drawn at once.
TEST(KnobFilmTest, FramesDrawnOnFirstRequestMakeTheWholeStrip)
{
    // DrawKnobFilm draws the whole strip at once, as the reference. The lazy strip is null until
    // prepare(), which makes it full size but transparent, so frame 7 starts blank.
    const QImage whole = Additions_Module::DrawKnobFilm();
    Additions_Module::KnobFilm strip;
    EXPECT_TRUE(strip.image().isNull());
    strip.prepare();
    ASSERT_EQ(strip.image().size(), whole.size());
    const auto frame = [](const QImage &film, int n) {
        return film.copy(Additions_Module::KnobFrameX(n), 0, Additions_Module::KnobFrameSize, Additions_Module::KnobFrameSize);
    };
    QImage blank(Additions_Module::KnobFrameSize, Additions_Module::KnobFrameSize, whole.format());
    blank.fill(Qt::transparent);
    EXPECT_EQ(frame(strip.image(), 7), blank);

    // withFrame draws only the frame asked for and returns the strip, so frame 8 stays blank.
    const QImage &film = strip.withFrame(7);
    EXPECT_EQ(frame(film, 7), frame(whole, 7));
    EXPECT_EQ(frame(film, 8), blank);
    // Out of range asks for the end frames.
    EXPECT_EQ(frame(strip.withFrame(99), 60), frame(whole, 60));

    // makeAll fills every frame left. The strip then equals the strip drawn at once, and a later
    // request for a drawn frame keeps the same cache key, so nothing is redrawn.
    strip.makeAll();
    EXPECT_EQ(strip.image(), whole);
    const qint64 key = strip.image().cacheKey();
    strip.withFrame(30);
    EXPECT_EQ(strip.image().cacheKey(), key);
}

// The knobs' strip is the one strip every request draws into.
TEST(KnobFilmTest, TheKnobsShareOneStrip)
{
    // The shared request returns the very strip KnobFilmImage gives, at full film size, with frame
    // 12 drawn as DrawKnobFilm draws it.
    const QImage &film = Additions_Module::KnobFilmWithFrame(12);
    EXPECT_EQ(&film, &Additions_Module::KnobFilmImage());
    EXPECT_EQ(film.size(), QSize(Additions_Module::KnobFilmWidth, Additions_Module::KnobFrameSize));
    EXPECT_EQ(film.copy(Additions_Module::KnobFrameX(12), 0, 56, 56),
              Additions_Module::DrawKnobFilm().copy(Additions_Module::KnobFrameX(12), 0, 56, 56));
}

TEST(SkinFontsTest, FontNamesShareTheSystemFontAtPixelSizes)
{
    // Sizes are pixel sizes, so they do not depend on the screen's resolution.
    const QFont system = SkinFonts::Font(QStringLiteral("System"), 11);
    EXPECT_EQ(system.pixelSize(), 11);
    // Every name here, whatever its case, and the empty one give the System family.
    for (const char *name : {"Helvetical", "Helvetica", "Arial", "system", "ARIAL", ""}) {
        const QFont f = SkinFonts::Font(QLatin1String(name), 11);
        EXPECT_EQ(f.family(), system.family()) << name;
        EXPECT_EQ(f.pixelSize(), 11) << name;
    }
    for (int size : {9, 10, 12, 14})
        EXPECT_EQ(SkinFonts::Font(QStringLiteral("System"), size).pixelSize(), size);
    EXPECT_TRUE(SkinFonts::Font(QStringLiteral("System"), 12, true).bold());
    EXPECT_FALSE(SkinFonts::Font(QStringLiteral("System"), 12).bold());
    // A size of 0 is raised to 1 pixel.
    EXPECT_EQ(SkinFonts::Font(QStringLiteral("System"), 0).pixelSize(), 1);
    // Courier keeps the size asked for; its family differs, as the next test checks.
    EXPECT_EQ(SkinFonts::Font(QStringLiteral("courier"), 10).pixelSize(), 10);
}

TEST(SkinFontsTest, EveryNamedFamilyIsABuiltInLiberationFont)
{
    // The fonts must be registered from the program's resources before QFontInfo can match them.
    ASSERT_TRUE(SkinFonts::RegisterEmbeddedFonts());
    for (const char *file : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
                             ":/fonts/LiberationMono-Regular.ttf", ":/fonts/LiberationMono-Bold.ttf"})
        EXPECT_TRUE(QFile::exists(QLatin1String(file))) << file;
    struct Case
    {
        const char *name;
        QString family;
    };
    // Names are matched without regard to case or a trailing space. Courier gives the mono family,
    // and every other name here, including the empty one, gives the sans family.
    const Case cases[] = {
        {"System", SkinFonts::SansFamily},    {"Helvetical", SkinFonts::SansFamily},
        {"Helvetica", SkinFonts::SansFamily}, {"Arial", SkinFonts::SansFamily},
        {"arial ", SkinFonts::SansFamily},    {"", SkinFonts::SansFamily},
        {"Courier", SkinFonts::MonoFamily},   {"COURIER", SkinFonts::MonoFamily},
    };
    for (const Case &c : cases) {
        for (bool bold : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (bold ? " bold" : ""));
            // QFontInfo reports the font actually matched, so the family check proves the embedded
            // font was chosen, not a substitute, in both weights and at 12 pixels.
            const QFontInfo info(SkinFonts::Font(QLatin1String(c.name), 12, bold));
            EXPECT_EQ(info.family(), c.family);
            EXPECT_EQ(info.bold(), bold);
            EXPECT_EQ(info.pixelSize(), 12);
        }
    }
}
