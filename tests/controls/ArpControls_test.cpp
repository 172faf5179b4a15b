// The arpeggiator editor's drawn controls: the note grid's and the velocity lane's hit tests and
// setters, the key legend's names and the caption strips.
#include "controls/ArpCap.h"
#include "controls/ArpNotes.h"
#include "controls/ArpSurf.h"
#include "controls/ArpVel.h"

#include "core/app/CaptionModule.h"
#include "core/app/Declaration_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/Ver_2_Module.h"

#include <QSignalSpy>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

class ArpControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        // The arpeggiator edit program is reset before every test, so the byte checks start from
        // the initial program.
        Declaration_Module::EVL_EDIT().INITIALIZE();
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(&out);
        // The grid has 36 rows starting at note offset 36, over 736 pixels. InitializeMe runs
        // after sizing.
        surf.resize(736, 400);
        surf.Rows = 36;
        surf.Offset = 36;
        surf.InitializeMe();
        vel.resize(736, 127);
        vel.InitializeMe();
    }
    void TearDown() override
    {
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
    }

    RecordingMidiOutput out;
    ArpSurf surf;
    ArpVel vel;
};

TEST_F(ArpControls, GridRowsAndColumns)
{
    struct Case {
        qint64 y, row;
    };
    // Rows count up from the bottom: y from 0 to 8 is row 35 and y 386 to 400 is row 0. Anything
    // below 0 or past 400 gives -1.
    for (const Case &c : {Case{0, 35}, Case{8, 35}, Case{9, 34}, Case{20, 33}, Case{385, 1}, Case{386, 0}, Case{400, 0},
                          Case{401, -1}, Case{-1, -1}})
        EXPECT_EQ(surf.getRow(c.y), c.row) << c.y;
    // The 736 pixels split into 32 columns of 23 pixels, so 22 is column 0 and 23 is column 1.
    // Values outside the grid are clamped to 0 or 31.
    for (const auto &[x, col] : std::vector<std::pair<qint64, qint64>>{{0, 0}, {22, 0}, {23, 1}, {735, 31}, {900, 31}, {-40, 0}})
        EXPECT_EQ(surf.getCol(x), col) << x;
    // After InitializeMe every step is selected.
    EXPECT_TRUE(std::all_of(surf.Selected.begin(), surf.Selected.end(), [](bool s) { return s; }));
}

TEST_F(ArpControls, GridSettersWriteAndSendOnlyChanges)
{
    QSignalSpy changed(&surf, &ArpSurf::ValueChanged);
    surf.SetValue(0, 71, true);
    // Step 0 writes byte 306, and steps 1 to 3 follow it up to byte 309. One change goes out as
    // four packets.
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(306), 71);
    EXPECT_EQ(out.packets().size(), 4); // one NRPN
    EXPECT_EQ(out.packets().at(3), QByteArray::fromHex("b02647"));
    // The third bytes of the first two packets combine as high * 128 + low into the parameter
    // number 326.
    EXPECT_EQ(quint8(out.packets().at(0).at(2)) * 128 + quint8(out.packets().at(1).at(2)), 326);
    // SetValue sends and signals only on a change. SetValueS sends even when the value is
    // unchanged, and a false flag only updates Value.
    surf.SetValue(0, 71, true); // unchanged: nothing
    EXPECT_EQ(out.packets().size(), 4);
    EXPECT_EQ(changed.size(), 1);
    surf.SetValueS(0, 71); // always sent
    EXPECT_EQ(out.packets().size(), 8);
    surf.SetValue(1, 60, false); // shown only
    EXPECT_EQ(out.packets().size(), 8);
    EXPECT_EQ(surf.Value[1], 60);
    surf.SetValue(2, -1, true);
    surf.SetValueS(2, -1);
    EXPECT_EQ(changed.size(), 3);
    // The grid stores 128 as it is, with no clamping.
    surf.SetValue(3, 128, true);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(309), 128);
}

TEST_F(ArpControls, LaneHeightsAndSetters)
{
    // Height maps to 127 - y, clamped to 0 to 127. For example, y = 27 gives 100.
    for (const auto &[y, v] : std::vector<std::pair<qint64, qint64>>{{0, 127}, {27, 100}, {127, 0}, {-5, 127}, {128, 0}, {200, 0}})
        EXPECT_EQ(vel.getValue(y), v) << y;
    QSignalSpy changed(&vel, &ArpVel::ValueChanged);
    vel.SetValue(0, 100, true);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(338), 100);
    EXPECT_EQ(out.packets().size(), 4);
    EXPECT_EQ(quint8(out.packets().at(0).at(2)) * 128 + quint8(out.packets().at(1).at(2)), 358);
    vel.SetValue(0, 100, true);
    // Unlike the grid, the lane rejects 128 and -1 from both setters. It sends nothing and emits
    // no further signal.
    vel.SetValue(0, 128, true);
    vel.SetValue(0, -1, false);
    vel.SetValueS(0, 128);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(out.packets().size(), 4);
    // The bar stands 100 pixels high in step 0's column.
    vel.Value[0] = 100;
    vel.repaint();
    const QImage lane = vel.grab().toImage();
    // The bar fills from row 126 up to row 27, which is 127 - 100. Row 26 already shows the
    // background.
    EXPECT_EQ(lane.pixel(10, 126) & 0xFFFFFF, 0x9A9A9Au);
    EXPECT_EQ(lane.pixel(10, 127 - 100) & 0xFFFFFF, 0x9A9A9Au);
    EXPECT_EQ(lane.pixel(10, 127 - 101) & 0xFFFFFF, 0x0C0C0Cu);
}

TEST_F(ArpControls, TheLegendNamesItsRows)
{
    ArpNotes legend;
    legend.resize(30, 400);
    legend.Rows = 36;
    legend.Offset = 36;
    // With offset 36, the top row 35 names C3 and the bottom row 0 names B5. Offset 92 shifts both
    // names up.
    EXPECT_EQ(CaptionModule::KeyListCol(legend.noteOfRow(35)), QStringLiteral("C3"));
    EXPECT_EQ(CaptionModule::KeyListCol(legend.noteOfRow(0)), QStringLiteral("B5"));
    legend.Offset = 92;
    EXPECT_EQ(CaptionModule::KeyListCol(legend.noteOfRow(35)), QStringLiteral("G#7"));
    EXPECT_EQ(CaptionModule::KeyListCol(legend.noteOfRow(0)), QStringLiteral("G10"));
    // Nothing is drawn before InitializeMe.
    EXPECT_TRUE(legend.PPP.isNull());
    legend.InitializeMe();
    EXPECT_EQ(legend.PPP.size(), QSize(30, 400));
}

TEST_F(ArpControls, CaptionStrips)
{
    ArpCap notes;
    notes.resize(736, 27);
    notes.ShowNotes = true;
    // A note caption splits into a name ("C#") and an octave ("5"). The value 128 gives "*" and
    // leaves the octave text as it was.
    notes.setCaption(3, 61);
    EXPECT_EQ(notes.Cap[3], QStringLiteral("C#"));
    EXPECT_EQ(notes.CapNu[3], QStringLiteral("5"));
    notes.setCaption(3, 128);
    EXPECT_EQ(notes.Cap[3], QStringLiteral("*"));
    EXPECT_EQ(notes.CapNu[3], QStringLiteral("5"));
    notes.setCaption(4, 127);
    EXPECT_EQ(notes.Cap[4] + notes.CapNu[4], QStringLiteral("G10"));
    ArpCap velocities;
    velocities.resize(736, 20);
    // Without ShowNotes, the value is shown as a number, and 200 passes through unclamped.
    velocities.setCaption(0, 200);
    EXPECT_EQ(velocities.Cap[0], QStringLiteral("200"));
    // The caption strip splits its 736 pixels into the same 32 columns as the grid.
    EXPECT_EQ(notes.getCol(735), 31);
    EXPECT_EQ(notes.getCol(0), 0);
}

} // namespace
