// Pictures of parameter records: knob frames, switches, value boxes, captions, LED strips, the
// copy into a panel, and a gallery of every control type.
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

#include "core/app/Prefer_Module.h"
#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/QlbVirContPainter.h"
#include "controls/SkinFonts.h"
#include "core/model/ControlTypes.h"

using namespace ControlType;

namespace {

// Fixture whose suite prepares the shared textures and the knob film once, while each test
// installs the painter in SetUp and TearDown hands installServices a null pointer, so every
// install is paired with a reset.
class RecordPictures : public ::testing::Test
{
protected:
    // Run once for the whole suite, since every test reads Back_Module::Shared() or
    // KnobFilmImage() and neither depends on a single test.
    static void SetUpTestSuite()
    {
        Back_Module::SetEditBack();
        Additions_Module::MakeKnobFilm();
    }
    void SetUp() override { QlbVirContPainter::install(); }
    void TearDown() override { QlbVirCont::installServices(nullptr); }

    // A record of its own (not in the parameter table), shown at value.
    static std::unique_ptr<QlbVirCont> make(qint64 type, qint64 left, qint64 top, qint64 w, qint64 h, qint64 min,
                                            qint64 max, const QString &caption = QStringLiteral("CUTOFF"),
                                            qint64 valueText = 0)
    {
        // Each call builds a separate record, so tests that compare two pictures never share
        // painter state.
        auto r = std::make_unique<QlbVirCont>();
        // The leading 5000 and 4 and the trailing 0 are the same for every record made here. Only
        // the caption, geometry, range, type and value text vary.
        r->InitializeMe(5000, 4, caption, left, top, w, h, min, max, type, valueText, 0);
        return r;
    }

    // Dereferences the painter without a check, so the record must have a non-zero width;
    // CopyIntoAPanel shows that a zero width leaves of() returning null.
    static const QImage &image(QlbVirCont &r) { return QlbVirContPainter::of(r)->ImageX; }

    // Average red of a 10 x 10 LED place: lit LEDs are bright red.
    static double red(const QImage &img, int x, int y)
    {
        // Averages the red channel over a 10 x 10 block, giving 0 to 255. For example, half the
        // block at 255 and half at 0 gives 127.5. The block must lie inside the image.
        double sum = 0;
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 10; ++i)
                sum += qRed(img.pixel(x + i, y + j));
        return sum / 100.0;
    }
};

} // namespace

TEST_F(RecordPictures, KnobFrameSourcesInTheFilmStrip)
{
    // Pairs of frame and film x. Most steps are 60 pixels, but 6 to 7 and 18 to 19 step 59.
    // Out-of-range frames clamp: -3 gives the x of frame 0, and 99 gives that of frame 60.
    const std::pair<qint64, int> cases[] = {{0, 0}, {6, 360}, {7, 419}, {18, 1079}, {19, 1138},
                                            {55, 3295}, {60, 3595}, {-3, 0}, {99, 3595}};
    for (const auto &[frame, x] : cases)
        EXPECT_EQ(QlbVirContPainter::knobFrameX(frame), x) << frame;
}

TEST_F(RecordPictures, KnobShowsItsFrameOverTheTextureCorner)
{
    struct Case
    {
        qint64 width;
        qint64 value;
        int frameLeft;
        int frame;
    };
    // Each case gives the width, the value, the left edge the frame is drawn at, and the expected
    // KnobIndex. Over 0 to 127 the frame runs 0 to 60, so value 64 gives frame 30.
    const Case cases[] = {{65, 0, 7, 0}, {65, 127, 7, 60}, {71, 64, 10, 30}, {56, 127, 3, 60}};
    for (const Case &c : cases) {
        auto r = make(Knob, 200, 100, c.width, 65, 0, 127);
        r->setValueNS(c.value);
        ASSERT_EQ(r->KnobIndex, c.frame);

        // The expected picture is built by hand: the ParGBack corner at the record's size, with
        // the 56 x 56 film frame drawn at frameLeft. Both images are converted to premultiplied so
        // the comparison is format-neutral.
        QImage expected = Back_Module::Shared().ParGBack.copy(0, 0, int(c.width), 65).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&expected);
            p.drawImage(QPoint(c.frameLeft, 0), Additions_Module::KnobFilmImage(),
                        QRect(QlbVirContPainter::knobFrameX(c.frame), 0, 56, 56));
        }
        // Above the value text the picture is the texture corner with the frame on it.
        const QImage got = image(*r).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Only the top 34 rows are compared, because the value text is drawn below them.
        EXPECT_EQ(got.copy(0, 0, int(c.width), 34), expected.copy(0, 0, int(c.width), 34))
            << "width " << c.width << " value " << c.value;
    }
}

TEST_F(RecordPictures, CaptionsComeAndGoWithNoCapAndValueChanged)
{
    auto withCaption = make(Knob, 0, 0, 65, 65, 0, 127);
    auto noCap = make(Knob, 0, 0, 65, 65, 0, 127);
    noCap->NoCap = true;
    auto empty = make(Knob, 0, 0, 65, 65, 0, 127, QString());
    for (auto *r : {withCaption.get(), noCap.get(), empty.get()})
        r->setValueNS(40);
    EXPECT_NE(image(*withCaption), image(*noCap));
    // Setting NoCap and giving an empty caption draw identical pictures.
    EXPECT_EQ(image(*noCap), image(*empty)); // frame and value text, no caption

    // A switch repainted by ValueChanged loses its caption until the next full paint.
    auto sw = make(Switch, 376, 31, 65, 46, 0, 1, QStringLiteral("KEYBOARD"));
    auto bare = make(Switch, 376, 31, 65, 46, 0, 1, QStringLiteral("KEYBOARD"));
    bare->NoCap = true;
    sw->setValueNS(0);
    bare->setValueNS(1);
    const QImage captioned = image(*sw);
    // ValueChanged repaints without the caption, so the picture matches a NoCap record already at
    // 1. The next setValueNS brings back the captioned full paint.
    sw->ValueChanged(1, QStringLiteral("ON"));
    EXPECT_EQ(image(*sw), image(*bare));
    sw->setValueNS(0);
    EXPECT_EQ(image(*sw), captioned);
}

TEST_F(RecordPictures, SwitchesShowTheLitPictureForTwoAsForOne)
{
    // With max 2, value 2 must draw exactly as value 1, and value 0 must differ.
    for (qint64 type : {Switch, LedCheck}) {
        auto r = make(type, 10, 10, 65, 46, 0, 2);
        r->setValueNS(1);
        const QImage one = image(*r);
        r->setValueNS(2);
        EXPECT_EQ(image(*r), one) << type;
        r->setValueNS(0);
        EXPECT_NE(image(*r), one) << type;
    }
    // Both results fit width / 2 − 10.5: 32.5 − 10.5 = 22 and 25 − 10.5 = 14.5.
    EXPECT_EQ(QlbVirContPainter::switchLedX(65), 22.0);
    EXPECT_EQ(QlbVirContPainter::switchLedX(50), 14.5);
}

TEST_F(RecordPictures, ValueBoxShowsItsTextInCapitals)
{
    auto lower = make(ValueBox, 10, 10, 90, 30, 0, 13);
    auto upper = make(ValueBox, 10, 10, 90, 30, 0, 13);
    lower->setValueNS(0);
    upper->setValueNS(0);
    // xCaption is set after setValueNS, so the explicit Paint() calls below are what redraw it.
    lower->xCaption = QStringLiteral("delay mono");
    upper->xCaption = QStringLiteral("DELAY MONO");
    lower->Paint();
    upper->Paint();
    EXPECT_EQ(image(*lower), image(*upper));

    // The text is pink: somewhere in the box's band red stands well above green and blue.
    bool pink = false;
    const QImage &img = image(*upper);
    // Scans rows 2 to 13 across the full width and stops at the first pixel with red above 200,
    // green above 120, and red at least 50 over blue.
    for (int y = 2; y < 14 && !pink; ++y)
        for (int x = 0; x < 90 && !pink; ++x) {
            const QRgb c = img.pixel(x, y);
            pink = qRed(c) > 200 && qGreen(c) > 120 && qRed(c) - qBlue(c) > 50;
        }
    EXPECT_TRUE(pink);
}

TEST_F(RecordPictures, StripsRelightOnlyTheLedsThatChange)
{
    struct Case
    {
        const char *name;
        qint64 type;
        qint64 w, h, max;
        qint64 from, to;
        QPoint fromLed, toLed;
    };
    // fromLed and toLed are the 10 x 10 places of the old and new values. Sequencer type 0 to 5
    // uses the same toLed as 0 to 1.
    const Case cases[] = {
        {"arp mode 1 to 3", StripArpMode, 90, 80, 4, 1, 3, {4, 18}, {4, 50}},
        {"glide mode 0 to 3", StripGlideMode, 74, 74, 3, 0, 3, {4, 0}, {4, 54}},
        {"LFO shape 4 to 0", StripLfoShape, 70, 90, 4, 4, 0, {4, 66}, {4, 2}},
        {"octaves 0 to 2", Strip3, 60, 54, 2, 0, 2, {3, 3}, {3, 37}},
        {"divide 2 to 9", StripClockDivide, 138, 115, 12, 2, 9, {48, 34}, {66, 34}},
        {"osc shape 2 to 4", StripOscShape, 65, 70, 4, 2, 4, {4, 18}, {4, 54}},
        {"sequencer type 0 to 1", StripSeqType, 80, 36, 1, 0, 1, {6, 3}, {6, 20}},
        {"sequencer type 0 to 5", StripSeqType, 80, 36, 5, 0, 5, {6, 3}, {6, 20}},
    };
    for (const Case &c : cases) {
        auto r = make(c.type, 300, 20, c.w, c.h, 0, c.max);
        r->setValueNS(c.from);
        const double fromLit = red(image(*r), c.fromLed.x(), c.fromLed.y());
        const double toUnlit = red(image(*r), c.toLed.x(), c.toLed.y());
        const QImage before = image(*r);
        r->setValueNS(c.to);
        // Both LEDs must move by more than 25 in average red, one down and the other up.
        EXPECT_GT(fromLit, red(image(*r), c.fromLed.x(), c.fromLed.y()) + 25) << c.name;
        EXPECT_GT(red(image(*r), c.toLed.x(), c.toLed.y()), toUnlit + 25) << c.name;
        // Nothing but the two LED places changed.
        QImage outside = image(*r);
        QImage outsideBefore = before;
        // Both 10 x 10 places are blacked out on copies of the before and after pictures, so that
        // everything else can be compared whole.
        for (QImage *img : {&outside, &outsideBefore}) {
            QPainter p(img);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(QRect(c.fromLed, QSize(10, 10)), Qt::black);
            p.fillRect(QRect(c.toLed, QSize(10, 10)), Qt::black);
        }
        // Osc shape is left out of the untouched-elsewhere check; osc shape and seq type are also
        // left out of the bValue check below.
        if (c.type != StripOscShape) {
            EXPECT_EQ(outside, outsideBefore) << c.name;
        }
        if (c.type != StripOscShape && c.type != StripSeqType) {
            EXPECT_EQ(r->bValue, c.to) << c.name;
        }
    }

    // The oscillator shape 0 lights nothing.
    auto shape = make(StripOscShape, 232, 12, 65, 70, 0, 4);
    shape->setValueNS(0);
    const QImage none = image(*shape);
    // Going through 3 and back to 0 must leave all four places, at y 0, 18, 36 and 54, within 12
    // red of a fresh value 0.
    shape->setValueNS(3);
    shape->setValueNS(0);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(red(image(*shape), 4, 18 * i), red(none, 4, 18 * i), 12.0) << i;
}

TEST_F(RecordPictures, StripKeepsItsLegendThroughValues)
{
    auto r = make(StripArpMode, 300, 20, 90, 80, 0, 4);
    // Far from the LEDs the picture is the legend.
    const QRect words(20, 0, 70, 80);
    EXPECT_EQ(image(*r).copy(words), Back_Module::Shared().StripLed_ArpM.copy(words).convertToFormat(image(*r).format()));
    for (qint64 v : {0, 3, 4, 1})
        r->setValueNS(v);
    EXPECT_EQ(image(*r).copy(words), Back_Module::Shared().StripLed_ArpM.copy(words).convertToFormat(image(*r).format()));
}

TEST_F(RecordPictures, CopyIntoAPanel)
{
    QImage panel(400, 200, QImage::Format_ARGB32_Premultiplied);
    panel.fill(Qt::black);
    auto r = make(Knob, 100, 30, 65, 65, 0, 127);
    r->setValueNS(90);
    {
        QPainter g(&panel);
        // GetImage copies the record's picture to its own Left and Top on the panel.
        QlbVirContPainter::GetImage(*r, g);
    }
    EXPECT_EQ(panel.copy(100, 30, 65, 65), image(*r).convertToFormat(panel.format()));

    QImage untouched(400, 200, QImage::Format_ARGB32_Premultiplied);
    untouched.fill(Qt::black);
    QImage hiddenPanel = untouched;
    // An invisible record leaves the panel untouched through GetImage.
    r->Visible = false;
    {
        QPainter g(&hiddenPanel);
        QlbVirContPainter::GetImage(*r, g);
    }
    EXPECT_EQ(hiddenPanel, untouched);

    {
        QPainter g(&hiddenPanel);
        // GetImageLT draws at the given point even for an invisible record, and leaves Left and
        // Top as they were.
        QlbVirContPainter::GetImageLT(*r, g, 10, 120);
    }
    EXPECT_EQ(r->Left, 100);
    EXPECT_EQ(r->Top, 30);
    EXPECT_NE(hiddenPanel.copy(10, 120, 65, 65), untouched.copy(10, 120, 65, 65));

    // No geometry: no picture, nothing copied.
    QlbVirCont none;
    // Width 0 means no painter is attached, even after a value is set.
    none.InitializeMe(5000, 4, QStringLiteral("X"), 0, 0, 0, 65, 0, 127, Knob, 0, 0);
    none.setValueNS(5);
    EXPECT_EQ(QlbVirContPainter::of(none), nullptr);
}

TEST_F(RecordPictures, RescaleGivesANewPicturePaintedAtTheStoredGeometry)
{
    auto r = make(Knob, 10, 10, 65, 65, 0, 127);
    r->setValueNS(64);
    const QImage before = image(*r);
    // Width is changed by hand; ScaleMe restores 65 and yields the same picture, so the stored
    // geometry wins.
    r->Width = 30;
    r->ScaleMe();
    EXPECT_EQ(r->Width, 65);
    EXPECT_EQ(image(*r), before);
}

namespace {

// One record of every control type with values to show, as the gallery shows them.
struct ControlItem
{
    const char *title;
    qint64 type, w, h, min, max, valueText;
    const char *caption;
    std::vector<qint64> values;
};

std::vector<ControlItem> everyControlType()
{
    // The values listed per type are shown left to right in the gallery, and each must look
    // different from the one before.
    return {
        {"knob 3", Knob, 65, 65, 0, 127, 420, "CUTOFF", {0, 40, 90, 127}},
        {"wide knob 3", Knob, 81, 65, 0, 254, 21, "ENV AMT", {0, 127, 200, 254}},
        {"value box 0", ValueBox, 90, 30, 0, 13, 40, "TYPE", {0, 2, 10, 13}},
        {"split box 12", SplitDisplay, 100, 20, 0, 127, 0, "SPLIT", {36, 60, 96}},
        {"switch 101", Switch, 65, 46, 0, 1, 12, "UNISON", {0, 1}},
        {"LED check 1", LedCheck, 100, 26, 0, 1, 12, "ARP", {0, 1}},
        {"LED pair 11", TwoFixedLeds, 100, 32, 0, 2, 0, "", {0, 1, 2}},
        {"A-B mode 65", ThreeState, 28, 46, 0, 2, 0, "A-B MODE", {0, 1, 2}},
        {"LED pair 102", TwoCentreLeds, 80, 40, 0, 2, 0, "PAN", {0, 1, 2}},
        {"LED 103", Toggle2, 60, 26, 0, 1, 0, "HOLD", {0, 1}},
        {"arp mode 305", StripArpMode, 90, 80, 0, 4, 0, "", {0, 2, 4}},
        {"octaves 306", Strip3, 60, 54, 0, 2, 0, "", {0, 1, 2}},
        {"glide mode 307", StripGlideMode, 74, 74, 0, 3, 0, "", {0, 3}},
        {"LFO shape 308", StripLfoShape, 70, 90, 0, 4, 0, "", {0, 2, 4}},
        {"divide 309", StripClockDivide, 138, 115, 0, 12, 0, "", {1, 9}},
        {"osc shape 310", StripOscShape, 65, 70, 0, 4, 0, "", {0, 1, 4}},
        {"seq type 313", StripSeqType, 80, 36, 0, 1, 0, "", {0, 1}},
    };
}

} // namespace

// Every control type at a few values, in one picture.
TEST_F(RecordPictures, GalleryOfEveryControlType)
{
    const std::vector<ControlItem> items = everyControlType();
    constexpr int labelW = 130;
    constexpr int gap = 14;
    // Height is 10 plus h + gap per row. Width is the widest row: for the value box, 130 + 4 × (90
    // + 14) = 546, which is more than the wide knob's 130 + 4 × 95 = 510.
    int height = 10;
    int width = 0;
    for (const ControlItem &it : items) {
        height += int(it.h) + gap;
        width = std::max(width, labelW + int(it.values.size()) * int(it.w + gap));
    }
    QImage gallery(width + 10, height, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter g(&gallery);
        // Every control is painted over the same tiled texture, so the later crops compare only
        // what the controls drew.
        g.drawTiledPixmap(gallery.rect(), QPixmap::fromImage(Back_Module::Shared().ParGBack));
        int y = 10;
        for (const ControlItem &it : items) {
            g.setPen(QColor(0xD0D0D0));
            g.setFont(SkinFonts::Font(QStringLiteral("System"), 11));
            g.drawText(QPoint(10, y + 14), QString::fromLatin1(it.title));
            int x = labelW;
            for (qint64 v : it.values) {
                // A new record is made at each x, and GetImage places it at that Left and Top on
                // the gallery.
                auto r = make(it.type, x, y, it.w, it.h, it.min, it.max, QString::fromLatin1(it.caption), it.valueText);
                r->setValueNS(v);
                QlbVirContPainter::GetImage(*r, g);
                x += int(it.w) + gap;
            }
            y += int(it.h) + gap;
        }
    }
    // Each control shows each of its values differently from the one before.
    int y = 10;
    for (const ControlItem &it : items) {
        int x = labelW;
        QImage previous;
        for (qint64 v : it.values) {
            // Each crop is the cell at the x and y that the painting loop used, and it is compared
            // with the previous value's cell in the same row.
            const QImage shown = gallery.copy(x, y, int(it.w), int(it.h));
            if (!previous.isNull()) {
                EXPECT_NE(shown, previous) << it.title << ": value " << v << " looks like the one before";
            }
            previous = shown;
            x += int(it.w) + gap;
        }
        y += int(it.h) + gap;
    }
    // CORVANEL_TEST_BINARY_DIR is supplied at build time. mkpath creates any missing folders, and
    // save reports failure as false.
    const QString dir = QStringLiteral(CORVANEL_TEST_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(gallery.save(dir + QStringLiteral("/record-controls-gallery.png")));
}

// A record painted whole (body and caption on one painter) looks as its body painted and its
// caption painted over it, each on a painter of its own. Both are painted over the same
// picture (some controls keep what is under their LEDs, so a second painting differs from
// the first).
TEST_F(RecordPictures, PaintedWholeLooksAsBodyThenCaption)
{
    for (const ControlItem &it : everyControlType()) {
        for (qint64 v : it.values) {
            auto whole = make(it.type, 150, 40, it.w, it.h, it.min, it.max, QString::fromLatin1(it.caption), it.valueText);
            auto parts = make(it.type, 150, 40, it.w, it.h, it.min, it.max, QString::fromLatin1(it.caption), it.valueText);
            whole->setValueNS(v);
            parts->setValueNS(v);
            // The two records must start identical before one is repainted whole and the other in
            // parts.
            ASSERT_EQ(image(*whole), image(*parts)) << it.title << " at " << v;
            QlbVirContPainter *drawing = QlbVirContPainter::of(*parts);
            ASSERT_NE(drawing, nullptr) << it.title;
            QlbVirContPainter::of(*whole)->Paint(*whole);
            // The body is painted before the caption, so the caption lies over it as it does in
            // Paint.
            drawing->PaintCnt(*parts);
            drawing->PaintCap(*parts);
            EXPECT_EQ(image(*whole), image(*parts)) << it.title << " at " << v;
        }
    }
}
