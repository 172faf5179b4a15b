// Every named picture exists at the size its users rely on, is drawn once and
// kept, and can be written out as a PNG.
#include <QDir>
#include <QPainter>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/PictureKit.h"
#include "controls/SkinFonts.h"

namespace {

// One expected entry of the picture store: the name it is looked up by, and the width and height
// in pixels it must have.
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
    // The temporary folder is made as a member whether or not the variable is set, and it is
    // removed with the SkinFolder. Files written there do not outlast the test, while files
    // written to a folder named in the variable stay.
    SkinFolder()
    {
        // An empty variable counts as unset. mkpath also makes any missing parents of that folder;
        // its result is not checked, so a folder that cannot be made shows up later as failed
        // saves.
        const QString out = qEnvironmentVariable("CORVANEL_SKINS_OUT");
        path_ = out.isEmpty() ? tmp_.path() : out;
        QDir().mkpath(path_);
    }
    QString path() const { return path_; }

private:
    // Kept as a member so the temporary path stays valid for as long as path() is in use.
    QTemporaryDir tmp_;
    QString path_;
};

// The pictures put together the way the panels use them, at their own size.
QImage PanelPreview()
{
    // Both builders must run before the shared pictures and the knob film are read below. A second
    // call keeps what the first made, as the SkinSet tests check, so each preview can call them
    // again.
    Back_Module::SetEditBack();
    Additions_Module::MakeKnobFilm();
    // The preview is drawn at 720 by 200, the size it is saved at.
    QImage img = PictureKit::NewPicture(720, 200);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // The texture repeats every 100 pixels, so one 100-square tile is laid in a grid. Because the
    // bounds are inclusive, x runs 0 to 700 and y runs 0 to 200: 8 columns by 3 rows give 24
    // tiles, and the last column and row are clipped at the edge.
    for (int x = 0; x <= 720; x += 100)
        for (int y = 0; y <= 200; y += 100)
            p.drawImage(QRect(x, y, 100, 100), Back_Module::Shared().ParGBack, QRect(0, 0, 100, 100));
    // A group frame 440 wide with its caption.
    const int fw = 440;
    // The 200-wide middle piece is laid in slices, and the last slice is trimmed to what is left.
    // For fw 440 the slices start at 0, 200 and 400, with widths 200, 200 and 40.
    for (int x = 0; x < fw; x += 200)
        p.drawImage(QPoint(x, 10), Back_Module::Shared().Img_Group_M, QRect(0, 0, std::min(200, fw - x), 166));
    // The 20-wide end pieces go on last, over the middle, at 0 and at fw - 20 = 420.
    p.drawImage(QPoint(0, 10), Back_Module::Shared().Img_Group_L);
    p.drawImage(QPoint(fw - 20, 10), Back_Module::Shared().Img_Group_R);
    p.setFont(SkinFonts::Font(QStringLiteral("System"), 12, true));
    const QString cap = QStringLiteral("OSCILLATOR 1");
    // s is the caption's width and b centres it in the frame; for s = 100, b = (440 - 100) / 2 =
    // 170. A patch of plain texture 8 wider than the text (4 on each side) covers the frame's top
    // where the caption goes. It is taken 13 rows tall from row 0 at b and drawn into 12 rows.
    const int s = p.fontMetrics().horizontalAdvance(cap), b = (fw - s) / 2;
    p.drawImage(QRect(b - 4, 10, s + 8, 12), Back_Module::Shared().ParGBack, QRect(b, 0, s + 8, 13));
    p.setPen(QColor(0xF0, 0xF0, 0xF0));
    p.drawText(b, 22, cap);
    // Knobs with value text and caption.
    p.setFont(SkinFonts::Font(QStringLiteral("System"), 10));
    // Four knobs 66 apart from x 16. Each shows the film frame given here, with its value and
    // caption under it.
    const int frames[] = {0, 20, 42, 60};
    const char *values[] = {"0", "42", "88", "127"};
    const char *caps[] = {"FREQ", "FINE", "PW", "LEVEL"};
    for (int i = 0; i < 4; ++i) {
        // Each knob sits in a 65-wide cell. The 56-square frame is placed at x + (65 - 50) / 2 = x
        // + 7.
        const int x = 16 + 66 * i, y = 34, w = 65;
        p.drawImage(QRect(x + (w - 50) / 2, y, 56, 56), Additions_Module::KnobFilmImage(),
                    QRect(Additions_Module::KnobFrameX(frames[i]), 0, 56, 56));
        p.setPen(Qt::white);
        // The value and the caption are centred in the cell by their advance, at 48 and 61 rows
        // below the knob's top.
        p.drawText(x + (w - p.fontMetrics().horizontalAdvance(QLatin1String(values[i]))) / 2, y + 48, QLatin1String(values[i]));
        p.drawText(x + (w - p.fontMetrics().horizontalAdvance(QLatin1String(caps[i]))) / 2, y + 61, QLatin1String(caps[i]));
    }
    // Shape strip, switch, value box and split box.
    p.drawImage(QPoint(290, 40), Back_Module::Shared().StripLed_oShape);
    // LEDs are drawn over the legend strips at fixed offsets, so the lit picture shows in place of
    // the unlit one the legend carries.
    p.drawImage(QPoint(294, 40 + 18), Back_Module::Picture(QStringLiteral("FiltLED_1.bmp")));
    p.drawImage(QPoint(360, 40), Back_Module::Shared().StripLed_SegMode);
    p.drawImage(QPoint(366, 43), Back_Module::Picture(QStringLiteral("FiltLED_1.bmp")));
    // The square switch is shown lit above and unlit below, with its two captions to the right.
    p.drawImage(QPoint(20, 120), Back_Module::Picture(QStringLiteral("LED_V2_sqr_1.bmp")));
    p.drawImage(QPoint(20, 146), Back_Module::Picture(QStringLiteral("LED_V2_sqr_0.bmp")));
    p.setPen(Qt::white);
    p.drawText(50, 135, QStringLiteral("SYNC"));
    p.drawText(50, 161, QStringLiteral("RING"));
    const int mw = 90;
    // The label box is the left piece cut to mw (90) wide and 16 tall, with the 14-wide right end
    // drawn over it at 120 + 76. The box is 90 wide in all, and both pieces lose the picture's
    // bottom 2 rows.
    p.drawImage(QPoint(120, 130), Back_Module::Picture(QStringLiteral("LabelBoxL.png")), QRect(0, 0, mw, 16));
    p.drawImage(QPoint(120 + mw - 14, 130), Back_Module::Picture(QStringLiteral("LabelBoxR.png")), QRect(0, 0, 14, 16));
    p.setPen(QColor(0xFF, 0xB0, 0xB0));
    // The value is centred in the box's upper half and the caption under the box.
    p.drawText(120 + (mw - p.fontMetrics().horizontalAdvance(QStringLiteral("SAWTOOTH"))) / 2, 142, QStringLiteral("SAWTOOTH"));
    p.setPen(Qt::white);
    p.drawText(120 + (mw - p.fontMetrics().horizontalAdvance(QStringLiteral("WAVE"))) / 2, 160, QStringLiteral("WAVE"));
    // Two rectangular LEDs side by side, one lit and one unlit, each captioned below.
    p.drawImage(QPoint(240, 130), Back_Module::Picture(QStringLiteral("LED_Rect1.png")));
    p.drawImage(QPoint(284, 130), Back_Module::Picture(QStringLiteral("LED_Rect0.png")));
    p.drawText(237, 158, QStringLiteral("A + B"));
    p.drawText(281, 158, QStringLiteral("A  |  B"));
    p.drawImage(QPoint(340, 120), Back_Module::Picture(QStringLiteral("LED_V2_rect_1.bmp")));
    p.drawImage(QPoint(340, 146), Back_Module::Picture(QStringLiteral("LED_V2_rect_0.bmp")));
    // Program display and buttons on the right.
    p.drawImage(QRect(460, 12, 240, 62), Back_Module::Picture(QStringLiteral("MoLCD.bmp")));
    // The program display's lines use 14 bold, then 11, and the status text 10.
    p.setFont(SkinFonts::Font(QStringLiteral("System"), 14, true));
    p.setPen(QColor(0xDD, 0xDD, 0xDD));
    p.drawText(470, 32, QStringLiteral("U 1 P 12"));
    p.drawText(470, 50, QStringLiteral("Glass Pad"));
    p.setFont(SkinFonts::Font(QStringLiteral("System"), 11));
    p.drawText(470, 67, QStringLiteral("Pads"));
    p.setFont(SkinFonts::Font(QStringLiteral("System"), 10));
    p.drawText(640, 28, QStringLiteral("ON-LINE"));
    // A silver button is built on its own face of w by 15, brightened by 15 first. The left piece
    // goes at 0, clipped by the face when w is less than its 400, and the 10-wide right end goes
    // at w - 10. The face's painter is ended before the face is drawn onto the preview.
    auto silver = [&](int x, int y, int w, const char *text) {
        QImage face = PictureKit::ChangeBrightnessAbsolute(PictureKit::NewPicture(w, 15), 15);
        QPainter fp(&face);
        fp.drawImage(0, 0, Back_Module::Picture(QStringLiteral("ButtSlvL.png")));
        fp.drawImage(w - 10, 0, Back_Module::Picture(QStringLiteral("ButtSlvR.png")));
        fp.end();
        p.drawImage(x, y, face);
        p.setFont(SkinFonts::Font(QStringLiteral("System"), 11));
        p.setPen(Qt::black);
        // The label is centred by its advance, with its baseline 12 below the button's top.
        p.drawText(x + (w - p.fontMetrics().horizontalAdvance(QLatin1String(text))) / 2, y + 12, QLatin1String(text));
    };
    // The three buttons are 62, 62 and 100 wide, so the right end lands at 52, 52 and 90 in each
    // face.
    silver(460, 84, 62, "BANKS");
    silver(530, 84, 62, "GLOBAL");
    silver(600, 84, 100, "MIDI SETUP");
    // A dark button takes the left piece cut to w - 3 by 17 and the 3-wide right end at x + w - 3.
    // Only 17 of the pictures' 18 rows are drawn.
    auto dark = [&](int x, int y, int w, const char *text) {
        p.drawImage(x, y, Back_Module::Picture(QStringLiteral("ButtDjL.png")), 0, 0, w - 3, 17);
        p.drawImage(x + w - 3, y, Back_Module::Picture(QStringLiteral("ButtDjR.png")), 0, 0, 3, 17);
        p.setFont(SkinFonts::Font(QStringLiteral("System"), 11));
        p.setPen(Qt::white);
        p.drawText(x + (w - p.fontMetrics().horizontalAdvance(QLatin1String(text))) / 2, y + 13, QLatin1String(text));
    };
    dark(460, 108, 64, "EDIT");
    dark(530, 108, 90, "FUNCTIONS");
    // The arrows are 28 wide, so the pair at 630 and 662 leaves a 4-pixel gap.
    p.drawImage(QPoint(630, 104), Back_Module::Picture(QStringLiteral("Arrowleft.png")));
    p.drawImage(QPoint(662, 104), Back_Module::Picture(QStringLiteral("Arrowright.png")));
    // Two check LEDs, one lit and one unlit, each with its caption 24 to the right.
    p.drawImage(QPoint(460, 150), Back_Module::Picture(QStringLiteral("LED_Ch1.bmp")));
    p.setPen(Qt::white);
    p.drawText(484, 161, QStringLiteral("Auto Audition"));
    p.drawImage(QPoint(580, 150), Back_Module::Picture(QStringLiteral("LED_Ch0.bmp")));
    p.drawText(604, 161, QStringLiteral("Play Notes"));
    // The dark octave strip is laid first. Then columns 75 to 134 of the bright strip are drawn
    // over the same place, showing one 60-pixel zone as selected.
    p.drawImage(QPoint(460, 176), Back_Module::Picture(QStringLiteral("uOct127drk.bmp")));
    p.drawImage(QPoint(460 + 75, 176), Back_Module::Picture(QStringLiteral("uOct127.bmp")), QRect(75, 0, 60, 18));
    return img;
}

// One sheet showing every picture (small ones enlarged, large ones reduced) with its name.
QImage ContactSheet()
{
    // One cell of the sheet: a picture and the label printed under it.
    struct Item {
        QString name;
        QImage pic;
    };
    std::vector<Item> items;
    // The preview goes first; it is the only item drawn 1:1, as chosen below by comparing with the
    // front element's address.
    items.push_back({QStringLiteral("panel preview (1:1)"), PanelPreview()});
    Back_Module::SetEditBack();
    Additions_Module::MakeKnobFilm();
    // Frames 0, 15, 30, 45 and 60 of the film, placed 60 apart in a 5 × 60 = 300 wide row.
    items.push_back({QStringLiteral("knob film 0, 15, 30, 45, 60"), [] {
                         QImage row = PictureKit::NewPicture(5 * 60, 56);
                         QPainter p(&row);
                         for (int i = 0; i < 5; ++i)
                             p.drawImage(QPoint(60 * i, 0), Additions_Module::KnobFilmImage(),
                                         QRect(Additions_Module::KnobFrameX(15 * i), 0, 56, 56));
                         return row;
                     }()});
    // The top-left 400 by 170 of the brightened texture that SetEditBack made.
    items.push_back({QStringLiteral("ParGBack (brightened)"), Back_Module::Shared().ParGBack.copy(0, 0, 400, 170)});
    // The frame at 600 wide: middle pieces at 0, 200 and 400 fill it exactly, and the ends go at 0
    // and 580.
    items.push_back({QStringLiteral("group frame 600 wide"), [] {
                         QImage f = PictureKit::NewPicture(600, 166);
                         QPainter p(&f);
                         for (int x = 0; x < 600; x += 200)
                             p.drawImage(QPoint(x, 0), Back_Module::Shared().Img_Group_M);
                         p.drawImage(QPoint(0, 0), Back_Module::Shared().Img_Group_L);
                         p.drawImage(QPoint(580, 0), Back_Module::Shared().Img_Group_R);
                         return f;
                     }()});
    // The six legend strips as SetEditBack left them, with their LEDs drawn in.
    for (const QImage *legend : {&Back_Module::Shared().StripLed_ArpM, &Back_Module::Shared().StripLed_GlideM, &Back_Module::Shared().StripLed_LFOSh,
                                 &Back_Module::Shared().StripLed_TmSig, &Back_Module::Shared().StripLed_oShape, &Back_Module::Shared().StripLed_SegMode})
        items.push_back({QStringLiteral("legend (with LEDs)"), *legend});
    // Then every stored picture under its own name, in the order the store lists them.
    for (const QString &n : Back_Module::PictureNames())
        items.push_back({n, Back_Module::Picture(n)});

    // Cells of at most 220 by 120 with 8 pixels between them and 14 rows for the label. The canvas
    // is 4000 tall and is cut to the height used at the end.
    const int sheetW = 1200, pad = 8, label = 14, maxW = 220, maxH = 120;
    QImage sheet(sheetW, 4000, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x20, 0x21, 0x24));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setFont(SkinFonts::Font(QStringLiteral("System"), 10));
    int x = pad, y = pad, rowH = 0;
    for (const Item &it : items) {
        // The scale fits the larger limit, never more than doubling. For Side_Wood_L, 33 by 740:
        // min(6.67, 0.162, 2) = 0.162, giving 5 by 120. For keyGS, 8 by 29: min(27.5, 4.14, 2) =
        // 2, giving 16 by 58.
        const double k = &it == &items.front() ? 1.0 : std::min({double(maxW) / it.pic.width(), double(maxH) / it.pic.height(), 2.0});
        // Truncation can reach 0 for a thin picture, so each side is kept at least 1.
        const QSize s(std::max(1, int(it.pic.width() * k)), std::max(1, int(it.pic.height() * k)));
        // A cell is as wide as its picture or its label, whichever is wider, plus the gap.
        const int cellW = std::max(s.width(), p.fontMetrics().horizontalAdvance(it.name)) + pad;
        // A cell that would pass the sheet's right edge starts a new row, placed below the tallest
        // cell of the row before.
        if (x + cellW > sheetW) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        // A border one pixel wider on every side marks each picture's extent, even where it is
        // transparent.
        p.fillRect(QRect(x - 1, y - 1, s.width() + 2, s.height() + 2), QColor(0x30, 0x31, 0x35));
        p.drawImage(QRect(QPoint(x, y), s), it.pic);
        p.setPen(QColor(170, 174, 180));
        // The label's baseline sits label - 2 rows below the picture.
        p.drawText(QPoint(x, y + s.height() + label - 2), it.name);
        x += cellW;
        // The row's height includes the label, so the next row clears it.
        rowH = std::max(rowH, s.height() + label);
    }
    p.end();
    // The sheet is cut just below the last row: its top plus its height plus the gap.
    return sheet.copy(0, 0, sheetW, y + rowH + pad);
}

} // namespace

// Each picture is checked for size and depth, saved as PNG, and its saved size read back. An
// ASSERT inside the loop ends the test at the first missing or null picture.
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
        // Every picture is held at 32 bits per pixel, whatever its name's ending.
        EXPECT_EQ(pic.depth(), 32);

        QString file = name;
        // Only a trailing .bmp or .png is replaced, so "Thumb_Ver.bmp" is saved as "Thumb_Ver.png"
        // and a .png name keeps its own.
        file.replace(QRegularExpression(QStringLiteral("\\.(bmp|png)$")), QStringLiteral(".png"));
        const QString path = QDir(folder.path()).filePath(file);
        ASSERT_TRUE(pic.save(path, "PNG"));
        // The reader takes the size from the file's header, confirming what was written without
        // decoding it.
        QImageReader reader(path);
        EXPECT_EQ(reader.size(), QSize(n.w, n.h));
    }
    const QImage sheet = ContactSheet();
    // For PNG, quality 0 asks Qt for the strongest compression, giving a smaller file for the
    // large sheet.
    EXPECT_TRUE(sheet.save(QDir(folder.path()).filePath(QStringLiteral("contact-sheet.png")), "PNG", 0));
    const QImage preview = PanelPreview();
    EXPECT_TRUE(preview.save(QDir(folder.path()).filePath(QStringLiteral("panel-preview.png")), "PNG"));
    // scaled with its default fast transformation doubles each pixel, keeping the edges sharp for
    // viewing.
    EXPECT_TRUE(preview.scaled(preview.size() * 2).save(QDir(folder.path()).filePath(QStringLiteral("panel-preview-2x.png")), "PNG"));
}

// Sorting both lists makes the order of the store irrelevant, so any missing or extra name fails
// the comparison.
TEST(SkinPicturesTest, TheStoreHoldsExactlyTheNamedPictures)
{
    QStringList expected;
    for (const Named &n : kPictures)
        expected << QLatin1String(n.name);
    QStringList names = Back_Module::PictureNames();
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
    // removeDuplicates returns how many entries it dropped, so 0 means each name is in the store
    // once.
    EXPECT_EQ(names.removeDuplicates(), 0);
}

// The store hands out references. Equal addresses mean the same stored image, and equal cache keys
// mean its data was not copied or redrawn.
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
    // Near misses: empty, unknown, other case, other ending and a trailing space. A lookup matches
    // a name only exactly. Each miss gives a null image and the invalid default QSize.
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
    // At every pixel the unlit picture's alpha must be at least the lit one's. The loop uses the
    // unlit picture's size; each pair has one size in kPictures (10 by 10 and 28 by 20).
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
    // The black keys' overlaps give the transparent columns: 21 - 18 = 3 covers columns 0 to 2,
    // and 32 - 18 = 14 covers columns 14 to 17 of the 18-wide key. Column 8 between them is
    // opaque, and by row 80 the key is full width.
    EXPECT_EQ(qAlpha(d.pixel(2, 10)), 0);
    EXPECT_EQ(qAlpha(d.pixel(15, 10)), 0);
    EXPECT_EQ(qAlpha(d.pixel(8, 10)), 255);
    EXPECT_EQ(qAlpha(d.pixel(2, 80)), 255);
    // The split-point keyboard's pressed D/G/A shape: black zones at 0-4 and 6-9, 29 rows deep.
    const QImage gd = Back_Module::Picture(QStringLiteral("keyGD.bmp"));
    // Rows 0 to 28 of the first zone are transparent and row 29 is opaque. Column 5, between the
    // zones, is opaque, and column 8 lies in the second zone.
    EXPECT_EQ(qAlpha(gd.pixel(2, 28)), 0);
    EXPECT_EQ(qAlpha(gd.pixel(2, 29)), 255);
    EXPECT_EQ(qAlpha(gd.pixel(5, 10)), 255);
    EXPECT_EQ(qAlpha(gd.pixel(8, 10)), 0);
}
