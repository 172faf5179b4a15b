/*
 * Checks the sequencer's note grid pixel by pixel. Note cells read a step and its ties into
 * on/off, note and width, and Center_it finds the highest sounding note. RENDER paints notes over
 * the background BGRD into SURFACE and darkens the steps after the last one. PaintSequencer copies
 * a 50-row window of SURFACE through a painter. The grid uses 6 px per step and 5 px per note row,
 * with row 0 for note 127.
 */
#include "PolyFixture.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>

using SequenceSurface = PolyFixture;

namespace {

// Dropping alpha lets colours compare as 0xRRGGBB.
QRgb rgb(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

// Black at 164/255 over a colour.
QRgb shaded(QRgb c)
{
    // Each channel scales by 91/255 with rounding; e.g. 255 gives (255 × 91 + 127) / 255 = 91.
    auto ch = [](int v) { return (v * (255 - 164) + 127) / 255; };
    return qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
}

bool near(QRgb a, QRgb b)
{
    // One unit per channel absorbs rounding differences from the painter's blending.
    return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 && std::abs(qBlue(a) - qBlue(b)) <= 1;
}

} // namespace

// setNote turns a cell on only for an untied step inside the sequence with a velocity. Its width
// is 1 plus the tied steps after it, so step 10 tied through 12 gives 3.
TEST_F(SequenceSurface, NoteCellsFindSoundingNoteStarts)
{
    setLength(Layer::A, 16);
    note(Layer::A, 2, 10, 70, 90);
    note(Layer::A, 2, 11, 70, 90, true);
    note(Layer::A, 2, 12, 70, 90, true);
    put(Layer::A, 2, 5, 50, 128);                 // a rest
    put(Layer::A, 2, 6, 50 + 128, 228);           // tied after the rest
    note(Layer::A, 2, 20, 80, 100);               // after the last step
    struct Case
    {
        qint64 step;
        bool on;
        qint64 note, width;
    };
    SeqSurf_Class &surf = *model().Seq_S[0];
    // A rest keeps its note 50 but stays off, while tied steps and steps outside the sequence
    // report note 0. Width is checked only for cells that are on.
    for (const Case c : {Case{10, true, 70, 3}, Case{11, false, 0, -1}, Case{12, false, 0, -1}, Case{5, false, 50, -1},
                         Case{6, false, 0, -1}, Case{20, false, 0, -1}, Case{0, false, 0, -1}}) {
        SCOPED_TRACE(c.step);
        NoteSmClass &cell = surf.NOTE_2[size_t(c.step)];
        cell.setNote();
        EXPECT_EQ(cell.ON, c.on);
        EXPECT_EQ(cell.noteValue, c.note);
        if (c.width > 0) {
            EXPECT_EQ(cell.uWIDTH, c.width);
        }
    }
    // A note at step 63 has width 1.
    setLength(Layer::A, 64);
    note(Layer::A, 4, 63, 30);
    surf.NOTE_4[63].setNote();
    EXPECT_TRUE(surf.NOTE_4[63].ON);
    EXPECT_EQ(surf.NOTE_4[63].uWIDTH, 1);
    // No step inside the sequence: nothing is on.
    setLength(Layer::A, 0);
    surf.NOTE_2[10].setNote();
    EXPECT_FALSE(surf.NOTE_2[10].ON);
    // An off cell misses even (300, 570), which is step 10's x and note 70's row: 10 × (127 − 70)
    // = 570.
    EXPECT_FALSE(surf.NOTE_2[10].isMe(300, 570));
}

TEST_F(SequenceSurface, NoteCellsDrawBarsAndHitTheirEdges)
{
    setLength(Layer::A, 16);
    note(Layer::A, 0, 10, 127, 90);
    note(Layer::A, 0, 11, 127, 90, true);
    note(Layer::A, 0, 12, 127, 90, true);
    note(Layer::A, 1, 3, 0, 5);
    SeqSurf_Class &surf = *model().Seq_S[0];
    NoteSmClass &top = surf.NOTE_0[10];
    NoteSmClass &bottom = surf.NOTE_1[3];
    top.setNote();
    bottom.setNote();
    QImage img(384, 640, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
        QPainter g(&img);
        top.DrawMe_SM(g);
        bottom.DrawMe_SM(g);
        surf.NOTE_0[11].DrawMe_LG_b(g);
    }
    // The small bar starts at x = 6 × step and y = 5 × (127 − note), 6 px per step and 5 px high.
    // Note 127 at step 10 fills x 60..77, y 0..4; note 0 at step 3 fills x 18..23, y 635..639.
    const QRgb bar = 0xF0A302;
    EXPECT_EQ(rgb(img, 60, 0), bar);
    EXPECT_EQ(rgb(img, 77, 4), bar);
    EXPECT_EQ(rgb(img, 78, 0), 0xFFFFFFu) << "18 px wide";
    EXPECT_EQ(rgb(img, 60, 5), 0xFFFFFFu) << "5 px high";
    EXPECT_EQ(rgb(img, 18, 635), bar);
    EXPECT_EQ(rgb(img, 23, 639), bar);
    EXPECT_EQ(rgb(img, 24, 635), 0xFFFFFFu);

    // isMe uses 30 px per step and 10 px per note: 300 = 30 × 10, and 390 = 300 + 30 × 3.
    struct Hit
    {
        qint64 x, y;
        bool hit;
    };
    // Top note: x 300..390, y 0..10, every edge included.
    for (const Hit h : {Hit{300, 0, true}, Hit{390, 10, true}, Hit{299, 5, false}, Hit{391, 5, false}, Hit{330, 11, false},
                        Hit{345, 5, true}}) {
        EXPECT_EQ(top.isMe(h.x, h.y), h.hit) << h.x << "," << h.y;
    }
    // The cell re-reads the note, not the width.
    put(Layer::A, 0, 10, 120, 128 + 90);
    // Note 120 moves the hit box to y = 10 × (127 − 120) = 70, while x stays that of step 10.
    EXPECT_TRUE(top.isMe(300, 70));
    EXPECT_FALSE(top.isMe(300, 5));
    EXPECT_EQ(top.noteValue, 120);
}

TEST_F(SequenceSurface, CentreIsTheHighestSoundingNoteStart)
{
    // Seq_S[1] reads layer B. Center_it starts from 1 and takes the highest note among all tracks'
    // untied, sounding steps up to the given last step. Note 0, rests, tied steps and steps after
    // the end do not raise it.
    SeqSurf_Class &surf = *model().Seq_S[1];
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        qint64 highest;
    };
    const Case cases[] = {
        {"empty sequence", [] { note(Layer::B, 3, 0, 90); }, 1},
        {"only rests", [] { setLength(Layer::B, 8); put(Layer::B, 3, 2, 90, 128); }, 1},
        {"note 0 only", [] { setLength(Layer::B, 8); note(Layer::B, 3, 2, 0); }, 1},
        {"highest of all tracks", [] { setLength(Layer::B, 8); note(Layer::B, 3, 2, 64); note(Layer::B, 5, 7, 81); note(Layer::B, 0, 0, 12); }, 81},
        {"after the end does not count", [] { setLength(Layer::B, 8); note(Layer::B, 3, 2, 64); note(Layer::B, 3, 9, 100); }, 64},
        {"a tied step does not count", [] { setLength(Layer::B, 8); note(Layer::B, 3, 2, 64); note(Layer::B, 3, 3, 100, 90, true); }, 64},
        {"note 127", [] { setLength(Layer::B, 64); note(Layer::B, 2, 63, 127); }, 127},
        {"layer A is not read", [] { setLength(Layer::B, 8); note(Layer::B, 1, 1, 40); setLength(Layer::A, 64); note(Layer::A, 1, 1, 99); }, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        edit().SetData(QByteArray(2048, '\0'));
        c.prepare();
        // The length comes from the model, so an empty layer passes -1 and the result stays 1.
        EXPECT_EQ(surf.Center_it(model().SequencerLen(Layer::B, 0)), c.highest);
        EXPECT_EQ(surf.Most_Top_Note, 1) << "Center_it leaves the stored highest note at 1";
    }
}

TEST_F(SequenceSurface, OverviewShowsRowsNotesAndTheShadeAfterTheLastStep)
{
    SeqSurf_Class &surf = *model().Seq_S[0];
    // Background: white-key rows, black-key rows, step lines.
    EXPECT_EQ(rgb(surf.BGRD, 3, 5 * (127 - 60) + 2), 0x67655Cu) << "C";
    EXPECT_EQ(rgb(surf.BGRD, 3, 5 * (127 - 61) + 2), 0x5E5851u) << "C#";
    EXPECT_EQ(rgb(surf.BGRD, 6, 100), 0x5F5B54u) << "step line";
    EXPECT_EQ(rgb(surf.BGRD, 0, 639), 0x5F5B54u);
    // 378 = 63 × 6, and 640 = 128 rows × 5 px.
    EXPECT_EQ(surf.Max_Width, 378);
    EXPECT_EQ(surf.Max_Height, 640);

    struct Case
    {
        const char *name;
        int length;
        std::function<void()> prepare;
        int firstShaded; // step
        qint64 highest;
    };
    // The shade begins at the length, or at 64 when every step is inside. Most_Top_Note falls back
    // to 1 when no note sounds.
    const Case cases[] = {
        {"empty", 0, [] {}, 0, 1},
        {"sixteen steps", 16, [] { note(Layer::A, 2, 14, 60); note(Layer::A, 2, 15, 60, 90, true); note(Layer::A, 2, 16, 60, 90, true); }, 16, 60},
        {"full length", 64, [] { note(Layer::A, 5, 63, 100); }, 64, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        edit().SetData(QByteArray(2048, '\0'));
        setLength(Layer::A, c.length);
        c.prepare();
        surf.RENDER();
        EXPECT_EQ(surf.Most_Top_Note, c.highest);
        for (int s = 0; s < 64; ++s) {
            // Note 30's row holds no note here, so SURFACE must match BGRD there or its shaded
            // form.
            const QRgb plain = rgb(surf.BGRD, 6 * s + 3, 5 * (127 - 30) + 2);
            const QRgb got = rgb(surf.SURFACE, 6 * s + 3, 5 * (127 - 30) + 2);
            if (s >= c.firstShaded)
                EXPECT_TRUE(near(got, shaded(plain))) << s << " " << std::hex << got;
            else
                EXPECT_EQ(got, plain) << s;
        }
    }
    // The note tied past the end is drawn whole and darkened past the last step.
    edit().SetData(QByteArray(2048, '\0'));
    setLength(Layer::A, 16);
    note(Layer::A, 2, 14, 60);
    note(Layer::A, 2, 15, 60, 90, true);
    note(Layer::A, 2, 16, 60, 90, true);
    surf.RENDER();
    const int y = 5 * (127 - 60) + 2;
    EXPECT_EQ(rgb(surf.SURFACE, 6 * 14 + 3, y), 0xF0A302u);
    EXPECT_EQ(rgb(surf.SURFACE, 6 * 15 + 3, y), 0xF0A302u);
    // Step 16 lies after the last step, 15, so the tied bar is drawn there under the shade.
    EXPECT_TRUE(near(rgb(surf.SURFACE, 6 * 16 + 3, y), shaded(0xF0A302)));
    // Notes only after the last step are not drawn.
    note(Layer::A, 3, 30, 90);
    surf.RENDER();
    EXPECT_TRUE(near(rgb(surf.SURFACE, 6 * 30 + 3, 5 * (127 - 90) + 2), shaded(rgb(surf.BGRD, 6 * 30 + 3, 5 * (127 - 90) + 2))));
}

TEST_F(SequenceSurface, PaintShowsFiftyRowsFromTheSeventhAboveTheHighestNote)
{
    SeqSurf_Class &surf = *model().Seq_S[0];
    struct Case
    {
        const char *name;
        int highest; // -1: only rests
        qint64 row;
    };
    // shownRow is 127 − highest − 6, clamped to 0..78, since 78 + 50 = 128 rows. Note 100 gives
    // 21, and note 20 would give 101, which is clamped. Only rests count as highest note 1, giving
    // 120, which is also clamped.
    const Case cases[] = {
        {"only rests", -1, 78}, {"note 120", 120, 1}, {"note 43", 43, 78}, {"note 20", 20, 78},
        {"note 121", 121, 0},   {"note 127", 127, 0}, {"note 100", 100, 21},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        edit().SetData(QByteArray(2048, '\0'));
        setLength(Layer::A, 8);
        if (c.highest >= 0)
            note(Layer::A, 1, 2, c.highest);
        QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::white);
        {
            QPainter g(&target);
            surf.PaintSequencer(g, 10, 20);
        }
        EXPECT_EQ(surf.shownRow(), c.row);
        // The picture: SURFACE's rows from 5 x row, 378 px wide, 250 high.
        for (int y : {0, 100, 249})
            for (int x : {0, 200, 377})
                ASSERT_EQ(target.pixel(10 + x, 20 + y), surf.SURFACE.pixel(x, int(5 * c.row) + y)) << x << "," << y;
        // The frame one pixel outside, and nothing beyond it.
        EXPECT_EQ(rgb(target, 9, 19), 0u);
        EXPECT_EQ(rgb(target, 388, 270), 0u);
        EXPECT_EQ(rgb(target, 200, 270), 0u);
        EXPECT_EQ(rgb(target, 389, 100), 0xFFFFFFu);
        EXPECT_EQ(rgb(target, 200, 271), 0xFFFFFFu);
        if (c.highest >= 0 && c.row > 0) {
            // The bar sits at its SURFACE row minus the shown row, e.g. note 100 at row 21: y = 20
            // + 5 × 6 + 2 = 52.
            EXPECT_EQ(rgb(target, 10 + 6 * 2 + 2, 20 + 5 * (127 - c.highest - int(c.row)) + 2), 0xF0A302u);
        }
    }
}
