/*
 * Tests the sequencer data window (DebugSeq) and the note list window (DebSeq) on a
 * RecordingMidiOutput. They check table contents, cell colours and sizes, the timed edit buffer
 * request, and how an edit changes the edit buffer byte, the list, the panel and the MIDI sent.
 * SetUp and TearDown delete any window of either kind, clear the paced queue and reset the output,
 * so each test opens fresh windows on a zeroed 2048-byte edit buffer.
 */
#include "app/Screenshots.h"
#include "app/AppCommandTargets.h"
#include "core/app/CommandDispatch.h"
#include "core/midi/TimerService.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/ModuleNew.h"
#include "core/model/Ver_2_Module.h"
#include "support/ManualTimer.h"
#include "tools/DebSeq.h"
#include "tools/DebugSeq.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Windows on a recording output, with the edit buffer's sequence bytes set by the test.
class DevWindows : public ::testing::Test
{
protected:
    // The parameter table is loaded once for the suite; SetUp and setByte index ParV and would
    // find no entries without it.
    static void SetUpTestSuite() { Ver_2_Module::Load_X6_Parameters(); }
    void SetUp() override
    {
        // Each test opens its own window through showEditBuffer or showAndFill, so one left from
        // an earlier test is deleted first.
        delete DebSeq::existing();
        delete DebugSeq::existing();
        MIDI_Module::pacedQueue().clear();
        // Channel 0, so control changes go out with status 0xB0, as the expected bytes of the NRPN
        // check assume.
        Key_Piano_Module::MIDI_CH() = 0;
        MIDI_Module::setOutput(&out);
        Declaration_Module::EVL_EDIT().SetData(QByteArray(2048, '\0'));
        // The sequencer bytes 256 to 1023 also have parameter entries; these are zeroed so they
        // match the zeroed image.
        for (int i = 256; i < 1024; ++i)
            Ver_2_Module::ParV[size_t(i)]->xValue = 0;
    }
    void TearDown() override
    {
        delete DebSeq::existing();
        delete DebugSeq::existing();
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
    }
    // A byte of the edit buffer as a received program leaves it: in the image and in its
    // parameter entry.
    static void setByte(int index, int value)
    {
        // Both places are written so that a window reading either the image or the parameter entry
        // sees the same value.
        Declaration_Module::EVL_EDIT().setByteAt(index, char(value));
        Ver_2_Module::ParV[size_t(index)]->xValue = value;
    }
    // Goes through quint8 so bytes of 128 and above read as 128 to 255, not as negative chars.
    static int byteAt(int index) { return quint8(Declaration_Module::EVL_EDIT().image().at(index)); }
    int editBufferRequests() const
    {
        // Counts only packets that equal that five-byte message exactly, so other traffic does not
        // add to the count.
        return int(out.packets().count(QByteArray::fromHex("f0012f06f7")));
    }

    RecordingMidiOutput out;
};

TEST_F(DevWindows, SequencerDataListsBytes256To1024)
{
    setByte(300, 188);
    DebugSeq::showEditBuffer(TimerService::qt());
    DebugSeq *w = DebugSeq::existing();
    ASSERT_NE(w, nullptr);
    QTableWidget *list = w->ListDS();
    // One row per byte from 256 to 1024 inclusive: 1024 - 256 + 1 = 769; byte 300 lies in row 300
    // - 256 = 44.
    ASSERT_EQ(list->rowCount(), 769);
    EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("256"));
    EXPECT_EQ(list->item(44, 2)->text(), QStringLiteral("188"));
    EXPECT_EQ(list->item(768, 0)->text(), QStringLiteral("1024"));
    const QlbVirCont *last = Ver_2_Module::ParV[1024].get();
    EXPECT_EQ(list->item(768, 1)->text(), last->Caption);
    EXPECT_EQ(list->item(768, 5)->text(), QString::number(last->NRPN));
    EXPECT_EQ(list->horizontalHeaderItem(5)->text(), QStringLiteral(" NRPN"));
    w->resize(800, 500);
    // At 800 by 500 the list takes the whole height and a width of 591.
    EXPECT_EQ(list->height(), 500);
    EXPECT_EQ(list->width(), 591);
}

TEST_F(DevWindows, SenseRequestsOncePerTickUntilStoppedOrClosed)
{
    // ManualClock's timers fire only inside advance(), so the number of ticks follows the advanced
    // milliseconds exactly.
    ManualClock clock;
    DebugSeq::showEditBuffer(clock.timers());
    DebugSeq *w = DebugSeq::existing();
    // The button sends one request at once, before sensing starts.
    w->BevelButton1_Action();
    EXPECT_EQ(editBufferRequests(), 1);
    QStringList captions;
    w->SenseButton()->click();
    captions << w->SenseButton()->text();
    EXPECT_TRUE(w->sensing());
    // Ticks come every 1000 ms: 999 ms gives none, 1 more gives the second request, and 2000 more
    // give two more, 4 in all.
    clock.advance(999);
    EXPECT_EQ(editBufferRequests(), 1);
    clock.advance(1);
    EXPECT_EQ(editBufferRequests(), 2);
    clock.advance(2000);
    EXPECT_EQ(editBufferRequests(), 4);
    w->SenseButton()->click();
    captions << w->SenseButton()->text();
    EXPECT_FALSE(w->sensing());
    clock.advance(5000);
    EXPECT_EQ(editBufferRequests(), 4);
    w->SenseButton()->click();
    captions << w->SenseButton()->text();
    // Each caption names the state the click just set: on, off, on.
    EXPECT_EQ(captions, (QStringList{"Sense ON", "Sense OFF", "Sense ON"}));
    // Closing ends the requests.
    w->close();
    // Closing deletes the window through a deferred delete; flushing those events deletes it now.
    // Sensing was left on by the third click, so the unchanged count after 5000 ms shows that the
    // ticks end with the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(DebugSeq::existing(), nullptr);
    clock.advance(5000);
    EXPECT_EQ(editBufferRequests(), 4);
}

TEST_F(DevWindows, NoteListRowsCellsAndSelection)
{
    // Each track takes 128 bytes: 64 note bytes, then 64 velocity bytes. Its four rows are value
    // and bit 7 of the note, then value and bit 7 of the velocity, below the step row 0. Byte 1023
    // is track 6, velocity, step 64: row 1 + 4*5 + 2 = 23, column 63.
    setByte(256, 188);       // track 1 step 1: C5, tied
    setByte(320, 0);         // velocity 0 on track 1: Rest
    setByte(321, 128);       // inside the length, velocity 0: Rest with the flag
    setByte(448 + 3, 0);     // track 2 step 4 velocity 0: shown as 0
    setByte(1023, 5);
    AppCommandTargets targets(TimerService::qt());
    ModuleNew::SendCommandMessage(CommandCode::SequencerNoteList);
    DebSeq *w = DebSeq::existing();
    ASSERT_NE(w, nullptr);
    QTableWidget *seq = w->seq();
    EXPECT_EQ(seq->width(), 748);
    EXPECT_EQ(seq->item(0, 9)->text(), QStringLiteral("10"));
    EXPECT_EQ(seq->item(1, 0)->text(), QStringLiteral("C5"));
    EXPECT_EQ(seq->item(2, 0)->text(), QStringLiteral("X"));
    EXPECT_EQ(seq->item(3, 0)->text(), QStringLiteral("Rest"));
    EXPECT_EQ(seq->item(3, 1)->text(), QStringLiteral("Rest"));
    EXPECT_EQ(seq->item(4, 1)->text(), QStringLiteral("X"));
    EXPECT_EQ(seq->item(7, 3)->text(), QStringLiteral("0"));
    EXPECT_EQ(seq->item(23, 63)->text(), QStringLiteral("5"));
    EXPECT_EQ(w->NStat()->text(), QStringLiteral("Step 1   Note 1"));
    EXPECT_EQ(w->NoteVal()->value(), 60);
    EXPECT_EQ(w->StL(0)->y(), 60);
    // The row labels are 20 px apart: StL(i) labels row i + 1, and 60 + 23 * 20 = 520.
    EXPECT_EQ(w->StL(23)->y(), 520);
    EXPECT_EQ(w->StL(23)->text(), QStringLiteral("Velocity 6 hi bit"));
    const struct
    {
        int row;
        QRgb colour;
    } colours[] = {{0, 0xF4F4F4}, {1, 0xE2ECEF}, {2, 0xE2ECEF}, {3, 0xD3D3D3}, {4, 0xD3D3D3}, {22, 0xE2ECEF}, {24, 0xD3D3D3}};
    for (const auto &c : colours)
        for (int col : {0, 40, 63})
            EXPECT_EQ(seq->item(c.row, col)->background().color(), QColor(c.colour)) << c.row << " " << col;
    // Setting the panel sends nothing.
    EXPECT_TRUE(out.packets().isEmpty());
    // Row 24, column 63 is the velocity bit row of track 6 at step 64.
    w->seq_CellClick(24, 63);
    EXPECT_EQ(w->NStat()->text(), QStringLiteral("Step 64   Note 6"));
    // Cur_Step and Cur_Note count from 0: column 9 is step 10, and the step row 0 gives note 0.
    w->seq_CellClick(0, 9);
    EXPECT_EQ(w->Cur_Step, 9);
    EXPECT_EQ(w->Cur_Note, 0);
    EXPECT_TRUE(out.packets().isEmpty());
    // SetParam: one byte's two cells; outside 256-1023 nothing.
    w->SetParam(1023, 200);
    EXPECT_EQ(seq->item(23, 63)->text(), QStringLiteral("72"));
    EXPECT_EQ(seq->item(24, 63)->text(), QStringLiteral("X"));
    // Bytes 255 and 1024 lie outside the list; the checks after these calls still pass.
    w->SetParam(255, 1);
    w->SetParam(1024, 1);
    EXPECT_TRUE(saveScreenshot(*w, QStringLiteral("sequencer_note_list")));
    w->resize(500, 700);
    // At 500 by 700 the list is 393 by 517.
    EXPECT_EQ(seq->width(), 393);
    EXPECT_EQ(seq->height(), 517);
}

TEST_F(DevWindows, NoteListEditsChangeTheByteShowItAndSendIt)
{
    // Byte 389 is track 2, step 6: the note row 5, column 5; clicking it makes Cur_Note 1, the
    // second track.
    setByte(256 + 128 + 5, 60); // track 2, step 6
    DebSeq::showAndFill();
    DebSeq *w = DebSeq::existing();
    w->seq_CellClick(5, 5);
    ASSERT_EQ(w->Cur_Note, 1);
    const int index = 256 + 128 + 5;
    // The button flips bit 7 only: 60 becomes 188, and below 200 becomes 72.
    w->NoteHB_MouseDown();
    EXPECT_EQ(byteAt(index), 188);
    // The list and the panel show the new byte at once.
    EXPECT_EQ(w->seq()->item(6, 5)->text(), QStringLiteral("X"));
    EXPECT_EQ(w->NoteHB()->text(), QStringLiteral("X"));
    // The slider sets the low seven bits and keeps bit 7: 188 becomes 128 + 72 = 200, which the
    // list shows as C6.
    w->NoteVal()->setValue(72);
    EXPECT_EQ(byteAt(index), 200);
    EXPECT_EQ(w->seq()->item(5, 5)->text(), QStringLiteral("C6"));
    w->NoteHB_MouseDown();
    EXPECT_EQ(byteAt(index), 72);
    // Sent: NRPN index + 20 with the whole byte.
    const QByteArray b = out.bytes();
    const int nrpn = index + 20;
    // NRPN 389 + 20 = 409 goes out as CC 99 = 409 / 128 = 3 and CC 98 = 409 % 128 = 25.
    EXPECT_TRUE(b.contains(QByteArray::fromHex("b063") + char(nrpn / 128) + QByteArray::fromHex("b062") + char(nrpn % 128)
                           + QByteArray::fromHex("b00601b0263c")))
        << b.toHex().constData(); // 188 = 1 * 128 + 60
    // A slider moved on another cell to the value last applied here still applies.
    setByte(256 + 128 + 6, 40);
    w->seq_CellClick(5, 6);
    EXPECT_EQ(w->NoteVal()->value(), 40);
    w->NoteVal()->setValue(72);
    // With bit 7 clear, the byte is the slider value, 72.
    EXPECT_EQ(byteAt(index + 1), 72);
    // The velocity: bit 7 kept.
    setByte(320 + 7, 128 + 10);
    // Byte 327 is track 1, velocity, step 8: row 3, column 7.
    w->seq_CellClick(3, 7);
    w->NoteVelVal()->setValue(99);
    EXPECT_EQ(byteAt(320 + 7), 128 + 99);
    w->NoteVelHB_MouseDown();
    EXPECT_EQ(byteAt(320 + 7), 99);
    // The bit cell shows "." when bit 7 is clear.
    EXPECT_EQ(w->NoteVelHB()->text(), QStringLiteral("."));
}

} // namespace
