// The poly sequencer editor container offscreen: its layout for several sizes, the length bar,
// the track buttons, the caption-row rest toggle and the hint line.
#include "PolyFixture.h"

#include "app/AppCommandTargets.h"
#include "controls/LedCheckBox.h"
#include "controls/SQ_ScrollClass.h"
#include "controls/Scroll_Timer.h"
#include "core/midi/TimerService.h"
#include "sequencer/SeqEditCon.h"
#include "sequencer/SqS_CapTie_control.h"
#include "sequencer/SqS_CapVel_Control.h"
#include "sequencer/SqS_Hor_Control.h"
#include "sequencer/SqS_Surface_Control.h"
#include "sequencer/SqS_Velocity_Control.h"
#include "sequencer/SqS_Ver_Control.h"
#include "tools/DebugSeq.h"
#include "support/FakeSequencerWindows.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <optional>

#include <memory>

namespace {

// Press and release at the same point with no move between them, so the widget sees a click at one
// spot. The track buttons, the length bar and the caption row all use it.
void click(QWidget *w, QPoint at)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

// Each test builds a fresh SeqEditCon after PolyFixture's setup and destroys it before
// PolyFixture's teardown, so the editor never outlives the fixture's state.
class SeqEditConTest : public PolyFixture
{
protected:
    std::unique_ptr<SeqEditCon> editor;

    void SetUp() override
    {
        PolyFixture::SetUp();
        editor = std::make_unique<SeqEditCon>();
        // A hidden widget gets its resize events only when shown.
        editor->show();
    }
    void TearDown() override
    {
        // The editor is reset first so that it is destroyed while everything PolyFixture set up
        // still exists.
        editor.reset();
        PolyFixture::TearDown();
    }
};

// Worked layout at 996 x 597. The surface is 900 wide, which is 30 steps of 30 pixels. Slider_T
// starts at 76 + 900 + 3 = 979. Each lane below starts 2 pixels after the one above: NVC and
// velocity at 44 + 330 + 2 = 376, captions at 376 + 127 + 2 = 505, tie row at 505 + 20 + 2 = 527,
// Slider_L at 527 + 20 + 2 = 549.
TEST_F(SeqEditConTest, LayoutFollowsTheWorkedExample)
{
    editor->resize(996, 597);
    SeqEditCon &e = *editor;
    struct Case
    {
        const char *name;
        QWidget *control;
        QRect expected;
    };
    const Case cases[] = {
        {"surface", e.SqS_Surf(), QRect(76, 44, 900, 330)},
        {"ruler", e.SVC(), QRect(16, 44, 60, 330)},
        {"Slider_T", e.Slider_T(), QRect(979, 44, 18, 330)},
        {"NVC", e.NVC(), QRect(50, 376, 26, 127)},
        {"velocity lane", e.SqS_Vel(), QRect(76, 376, 900, 127)},
        {"velocity captions", e.SqS_CapV(), QRect(76, 505, 900, 20)},
        {"tie row", e.SqS_CapT(), QRect(76, 527, 900, 20)},
        {"Slider_L", e.Slider_L(), QRect(76, 549, 900, 18)},
    };
    // Each failure is labelled with the control's name, so one bad rectangle is easy to find in
    // the table.
    for (const Case &c : cases)
        EXPECT_EQ(c.control->geometry(), c.expected) << c.name;
    // SHC is 19 high from y 24, so it ends at 43, right above the surface top at 44.
    EXPECT_EQ(e.SHC()->geometry(), QRect(76, 24, 900, 19));
    EXPECT_EQ(e.LabC_Track()->pos(), QPoint(10, 376));
    // The six track buttons sit 20 pixels below the track label at 376 and are spaced 18 apart:
    // 396, 414, …, 486.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(e.TRKcapAt(i)->pos(), QPoint(12, 396 + 18 * i)) << "track button " << i;
    EXPECT_EQ(e.LabC_Vel()->y(), 505);
    EXPECT_EQ(e.LabC_Tie()->y(), 527);
    EXPECT_EQ(e.InfoText()->pos(), QPoint(50, 565));
    // The top row stays where it was made.
    EXPECT_EQ(e.Scr_Len()->geometry(), QRect(220, 2, 453, 18));
    EXPECT_EQ(e.SeqFunctions()->geometry(), QRect(680, 3, 69, 17));
    EXPECT_EQ(e.AutoNOTE()->geometry(), QRect(759, 4, 85, 14));
}

// All widths here come from this run. At width 700 the surface is 600 (20 steps) and Slider_T
// moves to 76 + 600 + 3 = 679. At width 1300 the surface is 1200 (40 steps). At height 276 or less
// the surface keeps the 1200 x 330 it had before, even though the window is now 800 wide. At
// height 277 the layout runs again and gives 690 x 10.
TEST_F(SeqEditConTest, WiderNarrowerAndTooLowSizes)
{
    SeqEditCon &e = *editor;
    e.resize(996, 597);
    const QRect surface = e.SqS_Surf()->geometry();
    // Only the width changes: widths follow, every top stays.
    e.resize(700, 597);
    // No top changes when only the width changes: 44, 376 and 549 are the same as in the worked
    // example.
    EXPECT_EQ(e.SqS_Surf()->geometry(), QRect(76, 44, 600, 330));
    EXPECT_EQ(e.Slider_T()->geometry(), QRect(679, 44, 18, 330));
    EXPECT_EQ(e.SqS_Vel()->geometry(), QRect(76, 376, 600, 127));
    EXPECT_EQ(e.Slider_L()->geometry(), QRect(76, 549, 600, 18));
    EXPECT_EQ(e.SHC()->width(), 600);
    e.resize(1300, 597);
    EXPECT_EQ(e.SqS_Surf()->width(), 1200) << "whole 30-pixel steps";
    EXPECT_EQ(e.SqS_Surf()->height(), surface.height());
    // 276 pixels or less: the surface keeps its size, width included; the lanes follow it.
    e.resize(800, 276);
    EXPECT_EQ(e.SqS_Surf()->size(), QSize(1200, 330));
    // The velocity lane still sits 2 pixels under the surface, which has kept its 330-pixel
    // height.
    EXPECT_EQ(e.SqS_Vel()->y(), 44 + 330 + 2);
    e.resize(800, 277);
    EXPECT_EQ(e.SqS_Surf()->size(), QSize(690, 10));
}

// The bar's Value is the length minus one (8 becomes 7), and its caption shows Value + 1. Moving
// it to 15 sends all 64 step NRPNs of layer B, numbered 2388 + step. Each value is that step's
// velocity plus 128 for steps inside the length. Step 0 sends 90 + 128 = 218, step 15 sends 128,
// step 16 sends 0. The new length reaches the model, SHC and the velocity lane.
TEST_F(SeqEditConTest, LengthBarSendsTheLengthAndRecordsOneStepPerPress)
{
    setLength(Layer::B, 8);
    note(Layer::B, 0, 0, 60, 90);
    editor->resize(996, 597);
    editor->Sequencer_SetValue_PS(Layer::B);
    SQ_ScrollClass *bar = editor->Scr_Len();
    EXPECT_EQ(bar->Value, 7);
    EXPECT_EQ(bar->GetCaption(), QStringLiteral("8"));
    // Sequencer_SetValue_PS only fills the controls from the model, so nothing is sent at this
    // point.
    EXPECT_TRUE(output.packets().isEmpty()) << "loading sends nothing";

    bar->SetPosition(15, true);
    const QList<Nrpn> sent = sentNrpns();
    ASSERT_EQ(sent.size(), 64);
    for (int s = 0; s < 64; ++s) {
        const int expected = (s == 0 ? 90 : 0) + (s <= 15 ? 128 : 0);
        EXPECT_EQ(sent[s], (Nrpn{2388 + s, expected})) << "step " << s;
    }
    EXPECT_EQ(seq().SequencerLen(Layer::B, 0), 15);
    EXPECT_EQ(editor->SHC()->pLen, 15);
    EXPECT_EQ(editor->SqS_Vel()->pLen, 15);
    EXPECT_EQ(bar->GetCaption(), QStringLiteral("16"));

    // A press on the bar records "Sequencer Lenght" before the bar moves; a press on the thumb
    // that does not move sends nothing.
    output.clear();
    editor->show();
    const qint64 before = newUpdateModule::UNDO_PARAM().undoCount();
    // CalculateTop() is the thumb's left edge; 30 pixels further lands inside the thumb, away from
    // both arrows.
    const int thumb = int(bar->CalculateTop()) + 30;
    click(bar, QPoint(thumb, 9));
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), before + 1);
    // The description is compared character for character with the text the editor records.
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().Description[size_t(before)], QStringLiteral("Sequencer Lenght"));
    EXPECT_TRUE(output.packets().isEmpty());
    // An arrow press steps once at once and repeats every 250 ms while held, under one step.
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() - 5, 9));
    EXPECT_EQ(bar->Value, 16);
    EXPECT_TRUE(editor->Scroll_Tm()->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->Value >= 18; }, 3000));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() - 5, 9));
    EXPECT_FALSE(editor->Scroll_Tm()->isActive());
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), before + 2);
    // The thumb press sent nothing, so the packets come only from the arrow. Each step beyond 15
    // resends all 64 steps; reaching 18 gives 3 × 64 = 192.
    EXPECT_EQ(sentNrpns().size(), 64 * (bar->Value - 15));
    EXPECT_EQ(seq().SequencerLen(Layer::B, 0), bar->Value);
}

// The fake's hooks forward the window-level refresh requests to this editor, so a track change
// made through the module shows up on these buttons. SeqWin_P_ON marks the poly window as open for
// that route.
TEST_F(SeqEditConTest, TrackButtonsMarkTheCurrentTrack)
{
    Seqen_Module::SeqWin_P_ON() = true;
    FakeSequencerWindows windows;
    windows.setCurTrackButtons = [this] { editor->SetCurTrackButtons(); };
    windows.setTracks = [this] { editor->SetTracks(); };
    editor->resize(996, 597);
    editor->show();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(editor->TRKcapAt(i)->Caption, QString::number(i + 1));
    EXPECT_TRUE(editor->TRKcapAt(0)->Value) << "track 1 is current at opening";
    // Tracks are clicked from 6 down to 1, so every click moves the current track away from the
    // previous one. The last click brings back track 1, which was current at opening. Only the
    // current button gets the grey back and white text; the others get black and light grey.
    for (int track = 5; track >= 0; --track) {
        click(editor->TRKcapAt(track), QPoint(5, 5));
        EXPECT_EQ(Sequen_Module::Cur_Track(), track);
        for (int i = 0; i < 6; ++i) {
            QlbBut *b = editor->TRKcapAt(i);
            EXPECT_EQ(b->Value, i == track) << track << " / " << i;
            EXPECT_EQ(b->BackColorOn, i == track ? QColor(QRgb(0x808080)) : QColor(QRgb(0x000000)));
            EXPECT_EQ(b->ForeColorOn, i == track ? QColor(QRgb(0xFFFFFF)) : QColor(QRgb(0xC0C0C0)));
        }
    }
    EXPECT_EQ(editor->SeqFunctions()->Caption, QStringLiteral("FUNCTIONS"));
    std::optional<Layer> asked;
    // Sequencer_SetValue_PS sets the layer; the FUNCTIONS button passes that layer to the
    // ShowFunctions callback.
    editor->ShowFunctions = [&](Layer layer) { asked = layer; };
    editor->Sequencer_SetValue_PS(Layer::B);
    click(editor->SeqFunctions(), QPoint(5, 5));
    EXPECT_EQ(asked, Layer::B);
    // "Play Notes" sets the model's flag.
    EXPECT_EQ(editor->AutoNOTE()->Caption, QStringLiteral("Play Notes"));
    click(editor->AutoNOTE(), QPoint(5, 5));
    EXPECT_TRUE(model().PlayNotes_Enabled);
}

// Step 3 holds velocity 90. Step 9 is stored as 128: velocity 0 with the in-length flag. A click
// at 30 × step + 5 lands in that step's 30-pixel column.
TEST_F(SeqEditConTest, CaptionRowTogglesARestAndRemembersItsVelocity)
{
    setLength(Layer::A, 16);
    note(Layer::A, 0, 3, 64, 90);
    put(Layer::A, 0, 9, 60, 128);
    editor->resize(996, 597);
    editor->Sequencer_SetValue_PS(Layer::A);
    editor->show();
    SqS_CapVel_Control *row = editor->SqS_CapV();
    struct Step
    {
        int step;
        int expected;
    };
    // 90 becomes a rest and comes back as 90; a rest never toggled comes back as 100.
    const Step steps[] = {{3, 0}, {3, 90}, {9, 100}};
    qint64 undo = newUpdateModule::UNDO_PARAM().undoCount();
    for (const Step &s : steps) {
        output.clear();
        click(row, QPoint(30 * s.step + 5, 10));
        EXPECT_EQ(seq().get_Value_Vel(Layer::A, 0, s.step), s.expected) << "step " << s.step;
        EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), ++undo);
        EXPECT_EQ(newUpdateModule::UNDO_PARAM().Description[size_t(undo - 1)], QStringLiteral("Note Velocity"));
        ASSERT_EQ(sentNrpns().size(), 1);
        EXPECT_EQ(sentNrpns().at(0), (Nrpn{340 + s.step, s.expected + 128}));
    }
}

// Two resizes are made to show that running the layout again leaves the hint text alone.
TEST_F(SeqEditConTest, HintStaysUntilTheTimerEmptiesIt)
{
    editor->resize(996, 597);
    editor->resize(900, 600);
    EXPECT_TRUE(editor->InfoText()->text().startsWith(QStringLiteral("To insert or delete a note")))
        << "the layout does not empty the hint";
    // Timer2 is a single 7-second shot. Shortening it to 10 ms and restarting it checks that its
    // timeout is what empties the label, without waiting 7 seconds.
    EXPECT_TRUE(editor->Timer2()->isSingleShot());
    EXPECT_EQ(editor->Timer2()->interval(), 7000);
    ASSERT_TRUE(editor->Timer2()->isActive());
    editor->Timer2()->setInterval(10);
    editor->Timer2()->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->InfoText()->text().isEmpty(); }, 2000));
}

// The length is 8, so only the track 3 note at step 3 lies inside the sequence. Centring on it
// gives a top of 55, and the surface, Slider_T and the ruler SVC all agree on it.
TEST_F(SeqEditConTest, CentringAndWheelKeepTheVerticalBarInStep)
{
    setLength(Layer::A, 8);
    note(Layer::A, 2, 3, 72, 90);
    note(Layer::A, 4, 12, 100, 90); // after the sequence: not counted
    editor->resize(996, 597);
    editor->Sequencer_SetValue_PS(Layer::A);
    editor->Center_This(Layer::A);
    EXPECT_EQ(editor->SqS_Surf()->pTop, 55);
    EXPECT_EQ(editor->Slider_T()->Value, 55);
    EXPECT_EQ(editor->SVC()->pTop, 55);
    editor->show();
    const qint64 max = editor->Slider_T()->Max;
    // One wheel step moves the surface from 55 to 56. Once Slider_T is at its Max, a further step
    // leaves the value at Max.
    emit editor->SqS_Surf()->WheelScroll(1);
    EXPECT_EQ(editor->SqS_Surf()->pTop, 56);
    editor->ScrollSurf(max);
    emit editor->SqS_Surf()->WheelScroll(1);
    EXPECT_EQ(editor->Slider_T()->Value, max) << "a wheel step past the end is dropped";
    // The horizontal bar scrolls every lane.
    editor->Slider_L()->SetPosition(5, true);
    EXPECT_EQ(editor->SqS_Surf()->pLeft, 5);
    EXPECT_EQ(editor->SHC()->pLeft, 5);
    EXPECT_EQ(editor->SqS_Vel()->pLeft, 5);
}

TEST_F(SeqEditConTest, TheHiddenDebugButtonOpensTheSequencerDataOfTheEditBuffer)
{
    // Any table left over from an earlier test is deleted first, so existing() starts out null.
    delete DebugSeq::existing();
    QlbBut *debug = editor->SeqDeb();
    ASSERT_NE(debug, nullptr);
    editor->resize(996, 597);
    EXPECT_EQ(debug->Caption, QStringLiteral("DEBUG"));
    EXPECT_EQ(debug->CommandFlag, QlbBut::NoCommand);
    EXPECT_EQ(debug->Style, 202);
    // The button sits in the top row but is never made visible, even though its editor is shown.
    EXPECT_EQ(debug->geometry(), QRect(830, 3, 43, 17));
    // Shown with its editor, it stays hidden.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(debug->isVisibleTo(editor.get()));
    EXPECT_EQ(DebugSeq::existing(), nullptr);
    // The window targets open the table: without them a press opens nothing.
    emit debug->Changed();
    EXPECT_EQ(DebugSeq::existing(), nullptr);
    AppCommandTargets targets(TimerService::qt());

    // The first step's note of track 1 and of track 6, one with its tie bit.
    edit().setByteAt(256, 0x3C);
    // Each track takes 128 bytes from offset 256. Track 6 starts at 256 + 640 = 896 and shows in
    // table row 640. 0x3C shows as 60 and 0xC1 as 193 in column 2.
    edit().setByteAt(256 + 128 * 5, 0xC1);
    emit debug->Changed();
    DebugSeq *table = DebugSeq::existing();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    // The table holds 769 rows.
    EXPECT_EQ(table->ListDS()->rowCount(), 769);
    EXPECT_EQ(table->ListDS()->item(0, 2)->text(), QStringLiteral("60"));
    EXPECT_EQ(table->ListDS()->item(128 * 5, 2)->text(), QStringLiteral("193"));

    // A second press refills the one table from the edit buffer as it is now.
    edit().setByteAt(256, 0x40);
    // A second press reuses the same table and reads the buffer again, so the new first byte 0x40
    // shows as 64.
    emit debug->Changed();
    EXPECT_EQ(DebugSeq::existing(), table);
    EXPECT_EQ(table->ListDS()->item(0, 2)->text(), QStringLiteral("64"));
    // The table is deleted so later tests start without it.
    delete table;
}
