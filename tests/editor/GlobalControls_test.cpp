// The global table, the global controls' gestures and values, the global dump and global changes,
// without the main window.
#include "GlobalsFixture.h"
#include "core/app/Session.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Global_Module_Values.h"
#include "controls/Back_Module.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"

#include <QPainter>

namespace {

// One expected row of the global table: the slot, its caption, its rectangle, its range, the
// control type (3 a knob, 1 an LED switch, 0 a value box, as the controls built with
// VirMainCont::Knob and VirMainCont::LedSwitch below show), its Param and the NRPN number its
// changes go out on.
struct Row
{
    int index;
    const char *caption;
    int left, top, width, height, min, max, type, param, nrpn;
};

// Slot 10 has no row, so the 25 rows cover slots 0 to 25 without 10; several LED switches share
// Param 8 and differ only in their NRPN.
const Row Table[] = {
    {0, "Coarse", 30, 60, 64, 65, 0, 24, 3, 1, 4097},
    {1, "Fine", 100, 60, 64, 65, 0, 100, 3, 2, 4096},
    {2, "MIDI Channel:", 330, 50, 100, 22, 0, 16, 0, 3, 4098},
    {3, "MIDI Clock Mode", 130, 148, 100, 32, 0, 4, 0, 4, 4099},
    {4, "MIDI Clock Cable", 130, 182, 100, 32, 0, 1, 0, 5, 4100},
    {5, "MIDI Param Send", 130, 216, 100, 32, 0, 2, 0, 6, 4101},
    {6, "MIDI Param Recv", 130, 250, 100, 32, 0, 2, 0, 7, 4102},
    {7, "MIDI Controller Enable", 270, 148, 170, 20, 0, 1, 1, 8, 4103},
    {8, "MIDI SysEx Cable", 130, 284, 100, 32, 0, 1, 0, 9, 4104},
    {9, "MIDI Out Select", 130, 318, 100, 32, 0, 2, 0, 10, 4105},
    {11, "MIDI Arp Seq", 510, 250, 170, 20, 0, 1, 1, 8, 4123},
    {12, "Local Control Off/On", 230, 78, 170, 20, 0, 1, 1, 8, 4107},
    {13, "Seq. Pedal Mode", 610, 182, 100, 32, 0, 3, 0, 12, 4111},
    {14, "Pot Mode:", 370, 318, 100, 32, 0, 2, 0, 11, 4109},
    {15, "Pedal Polarity", 610, 216, 100, 32, 0, 1, 0, 13, 4112},
    {16, "Alt. Tunings", 610, 78, 140, 32, 0, 16, 0, 17, 4116},
    {17, "Velocity Curve", 370, 216, 100, 32, 0, 7, 0, 50, 4113},
    {18, "Pressure Curve", 370, 250, 100, 32, 0, 3, 0, 51, 4114},
    {19, "Mono/Stereo", 370, 284, 100, 32, 0, 1, 0, 16, 4115},
    {20, "ScreenSaver", 510, 106, 170, 20, 0, 1, 1, 8, 4120},
    {21, "Multi Mode", 230, 106, 170, 20, 0, 1, 1, 8, 4119},
    {22, "MIDI Program Enable", 270, 182, 170, 20, 0, 1, 1, 8, 4118},
    {23, "Sustain Arp", 610, 148, 100, 32, 0, 2, 0, 52, 4121},
    {24, "Foot Assign:", 610, 284, 100, 32, 0, 5, 0, 4142, 4122},
    {25, "Arp Beat Sync:", 610, 318, 100, 32, 0, 1, 0, 4143, 4124},
};

constexpr int GlobalCoarse = 0;
constexpr int GlobalFine = 1;
constexpr int Channel = 2;
constexpr int GlobalClockMode = 3;
constexpr int ControllerEnable = 7;

} // namespace

using GlobalTableTest = GlobalsFixture;

// Each row is checked against the live control; then the whole table is walked so that a stray
// slot joining group 77 would raise the count above 25.
TEST_F(GlobalTableTest, TheTwentyFiveGlobalsWithTheirPlacesRangesTypesAndNumbers)
{
    for (const Row &r : Table) {
        SCOPED_TRACE(r.caption);
        const VirMainCont &c = control(r.index);
        EXPECT_EQ(c.xIndex, r.index);
        EXPECT_EQ(c.Group, 77);
        EXPECT_EQ(c.Caption, QString::fromLatin1(r.caption));
        EXPECT_EQ(c.rect(), QRect(r.left, r.top, r.width, r.height));
        EXPECT_EQ(c.Min, r.min);
        EXPECT_EQ(c.Max, r.max);
        EXPECT_EQ(c.CntType, r.type);
        EXPECT_EQ(c.Param, r.param);
        EXPECT_EQ(c.NRPN, r.nrpn);
        EXPECT_TRUE(c.Visible);
        EXPECT_EQ(c.xValue, 0);
        EXPECT_EQ(c.picture().size(), QSize(r.width, r.height));
    }
    int grouped = 0;
    for (int slot = 0; slot < Global_Module::TableSize; ++slot) {
        // Every slot holds a control, even unused ones, so control(slot) can be called on any
        // index below TableSize.
        ASSERT_NE(Global_Module::MprV[size_t(slot)], nullptr) << slot;
        if (control(slot).Group == 77)
            ++grouped;
    }
    EXPECT_EQ(grouped, 25);
    // Slot 10 (the gap) and slots past the last row are samples of unused slots: group 0, hidden,
    // no picture.
    for (int slot : {10, 26, 50, 100}) {
        EXPECT_EQ(control(slot).Group, 0) << slot;
        EXPECT_FALSE(control(slot).Visible) << slot;
        EXPECT_TRUE(control(slot).picture().isNull()) << slot;
    }
}

// A width of 0 (left 10, top 10, width 0, height 20) makes InitializeMe store nothing: no group,
// no caption, not visible; a later setValue draws no picture.
TEST_F(GlobalTableTest, ASizeBelowOneStoresNothing)
{
    VirMainCont c;
    c.InitializeMe(5, 77, QStringLiteral("X"), 10, 10, 0, 20, 0, 3, 0, 4, 4100);
    EXPECT_FALSE(c.Visible);
    EXPECT_EQ(c.Group, 0);
    EXPECT_TRUE(c.Caption.isEmpty());
    c.setValue(2, false); // draws nothing, fails nothing
    EXPECT_TRUE(c.picture().isNull());
}

using GlobalKnobTest = GlobalsFixture;

// GetValueK gives the knob frame for a value and setValue stores that same frame in KnobIndex;
// each range maps its minimum to frame 0 and its maximum to frame 60, and the midpoints 12 and 50
// to 30.
TEST_F(GlobalKnobTest, FramesOfCoarseAndFine)
{
    struct Case
    {
        int slot;
        qint64 value;
        qint64 frame;
    };
    const Case cases[] = {{GlobalCoarse, 0, 0},  {GlobalCoarse, 1, 2},  {GlobalCoarse, 12, 30}, {GlobalCoarse, 23, 57}, {GlobalCoarse, 24, 60},
                          {GlobalFine, 0, 0},    {GlobalFine, 1, 0},    {GlobalFine, 2, 1},     {GlobalFine, 48, 29},   {GlobalFine, 50, 30},
                          {GlobalFine, 100, 60}};
    for (const Case &c : cases) {
        EXPECT_EQ(control(c.slot).GetValueK(c.value), c.frame) << c.slot << " value " << c.value;
        control(c.slot).setValue(c.value, false);
        EXPECT_EQ(control(c.slot).KnobIndex, c.frame);
    }
}

// The pointer's angle round the pivot picks the value: straight up is mid-range, straight down is
// the gap between the ends, so a pixel either side of it gives the minimum or the maximum.
TEST_F(GlobalKnobTest, CircularMotionTakesThePointersAngle)
{
    struct Case
    {
        int x, y;
        qint64 coarse, fine;
    };
    // Pivot (32, 32): up, left, right, just left and just right of straight down.
    const Case cases[] = {{32, 0, 12, 50}, {0, 32, 4, 18}, {64, 32, 19, 81}, {31, 64, 0, 0}, {33, 64, 24, 100}};
    for (const Case &c : cases) {
        EXPECT_EQ(control(GlobalCoarse).KnobImg_Turn(c.x, c.y, 32), c.coarse) << c.x << "," << c.y;
        EXPECT_EQ(control(GlobalFine).KnobImg_Turn(c.x, c.y, 32), c.fine) << c.x << "," << c.y;
    }
    EXPECT_EQ(control(GlobalCoarse).KnobImg_Turn(32, 32, 32), -1); // on the pivot: no angle
}

// Starting at the top end (24), the values near the bottom (0 from the lower left, 4 from the
// left) are refused and the pivot gives no angle, so the value stays 24 and nothing goes out until
// straight up brings 12.
TEST_F(GlobalKnobTest, ADragSendsEveryNewStepAndNeverJumpsAcrossTheGap)
{
    VirMainCont &knob = control(GlobalCoarse);
    knob.setValue(24, false);
    knob.chValue = 24;
    ASSERT_TRUE(knob.MouseDown(40, 40));
    knob.MouseDrag(0, 64); // lower left: value 0, across the gap from the top
    knob.MouseDrag(0, 32); // left: 4
    knob.MouseDrag(32, 32); // the pivot itself: ignored
    EXPECT_EQ(knob.xValue, 24);
    EXPECT_TRUE(sent().isEmpty());
    knob.MouseDrag(32, 0); // straight up: 12
    knob.MouseDrag(32, 1); // still 12: nothing more
    EXPECT_EQ(knob.xValue, 12);
    // The Coarse caption is the value less 12: 12 - 12 shows "0" (and 0 shows "-12").
    EXPECT_EQ(knob.xCaption, QStringLiteral("0"));
    // Only the one accepted step is sent, on channel 0 and NRPN 4097; the repeat at 12 sends
    // nothing.
    EXPECT_EQ(sent(), (QList<SentNrpn>{{0, 4097, 12}}));
    knob.MouseUp(32, 1);
    EXPECT_FALSE(knob.DragOn);
    knob.MouseDrag(64, 32); // no press: nothing
    EXPECT_EQ(knob.xValue, 12);
}

// Pref_Control()[1] chooses the linear mode: 1 counts only vertical pixels upward, 2 adds the
// horizontal ones too.
TEST_F(GlobalKnobTest, LinearMotionMovesOneStepPerPixelOrFifteenForFewSteps)
{
    Prefer_Module::Pref_Control()[1] = 1;
    VirMainCont &fine = control(GlobalFine);
    fine.setValue(50, false);
    ASSERT_TRUE(fine.MouseDown(32, 40));
    // From y 40 to 37 is 3 pixels up: 50 + 3 = 53; the 58 pixels sideways count for nothing in
    // this mode.
    fine.MouseDrag(90, 37); // up 3: +3, sideways ignored
    EXPECT_EQ(fine.xValue, 53);
    fine.MouseUp(0, 0);

    Prefer_Module::Pref_Control()[1] = 2;
    ASSERT_TRUE(fine.MouseDown(32, 40));
    // Up 2 plus right 4 gives 6 steps: 53 + 6 = 59.
    fine.MouseDrag(36, 38); // up 2, right 4: +6
    EXPECT_EQ(fine.xValue, 59);
    fine.MouseUp(0, 0);

    // A knob of fewer than 15 steps wants 15 pixels a step.
    Prefer_Module::Pref_Control()[1] = 1;
    VirMainCont small;
    // Range 0 to 10 is 11 steps, fewer than 15, so each step needs 15 pixels of motion.
    small.InitializeMe(3, 77, QStringLiteral("Small"), 0, 0, 64, 65, 0, 10, VirMainCont::Knob, 1, 4099);
    small.setValue(5, false);
    ASSERT_TRUE(small.MouseDown(32, 40));
    small.MouseDrag(32, 26); // 14 pixels: no step yet
    EXPECT_EQ(small.xValue, 5);
    // Neither the shown, the changed nor the b value moves, and nothing of the small knob is sent.
    EXPECT_EQ(small.chValue, 5);
    EXPECT_EQ(small.bValue, 5);
    EXPECT_EQ(sent(), (QList<SentNrpn>{{0, 4096, 53}, {0, 4096, 59}}));
}

using GlobalSwitchAndBoxTest = GlobalsFixture;

// An LED switch answers only presses with x below 25; each toggle is sent at once, and MouseDown
// returns false, so no drag or release follows.
TEST_F(GlobalSwitchAndBoxTest, AnLedSwitchTogglesOnlyLeftOfX25)
{
    VirMainCont &led = control(ControllerEnable);
    led.setValue(0, false);
    const QImage off = led.picture();
    EXPECT_FALSE(led.MouseDown(25, 10));
    EXPECT_EQ(led.xValue, 0);
    EXPECT_FALSE(led.MouseDown(24, 10)); // toggles on the press; wants no drag
    EXPECT_EQ(led.xValue, 1);
    const QImage on = led.picture();
    EXPECT_NE(on, off);
    EXPECT_FALSE(led.MouseDown(1, 1));
    EXPECT_EQ(led.xValue, 0);
    EXPECT_EQ(sent(), (QList<SentNrpn>{{0, 4103, 1}, {0, 4103, 0}}));
    // A 2 would show the lit LED (when the range allows it).
    VirMainCont wide;
    // The same switch with a range of 0 to 2: a value of 2 draws the same lit picture as 1.
    wide.InitializeMe(7, 77, QStringLiteral("MIDI Controller Enable"), 270, 148, 170, 20, 0, 2, VirMainCont::LedSwitch, 8, 4103);
    wide.setValue(2, false);
    EXPECT_EQ(wide.picture(), on);
}

// A value box takes a press only with y below 18, and the release must also be in that strip (any
// x) for the menu to open.
TEST_F(GlobalSwitchAndBoxTest, AValueBoxOpensItsMenuOnlyFromItsTopEighteenPixels)
{
    VirMainCont &box = control(GlobalClockMode);
    // Not taken, so the release that follows finds no press and shows no menu.
    EXPECT_FALSE(box.MouseDown(50, 18));
    box.MouseUp(50, 5);
    EXPECT_EQ(menusShown, 0);

    ASSERT_TRUE(box.MouseDown(50, 17));
    box.MouseUp(50, 18); // released below the top: no menu
    EXPECT_EQ(menusShown, 0);
    EXPECT_FALSE(box.DownOn);

    menuAnswer = 3;
    ASSERT_TRUE(box.MouseDown(50, 17));
    box.MouseUp(500, 2); // x is not tested
    EXPECT_EQ(menusShown, 1);
    // The menu has one item per value from 0 to 4; the chosen index becomes the value and the item
    // text becomes the caption.
    ASSERT_EQ(lastMenu.children.size(), 5u);
    EXPECT_EQ(lastMenu.children[3].text, QStringLiteral("Slave Thru"));
    EXPECT_EQ(box.xValue, 3);
    EXPECT_EQ(box.xCaption, QStringLiteral("Slave Thru"));
    EXPECT_EQ(sent(), (QList<SentNrpn>{{0, 4099, 3}}));

    // A dismissed menu changes and sends nothing.
    menuAnswer = -1;
    ASSERT_TRUE(box.MouseDown(50, 2));
    box.MouseUp(50, 2);
    EXPECT_EQ(menusShown, 2);
    EXPECT_EQ(box.xValue, 3);
    EXPECT_EQ(sent().size(), 1);
}

// Pref_Control()[0] sets the direction; each wheel event moves one step whatever its size (-480 is
// still one), 0 moves nothing, and the ends hold without sending.
TEST_F(GlobalSwitchAndBoxTest, TheWheelStepsOnceAnEventAndStopsAtTheEnds)
{
    struct Case
    {
        qint64 step;      // the wheel preference
        qint64 start;
        qint64 delta;
        qint64 expected;
        bool sends;
    };
    const Case cases[] = {
        {1, 2, 120, 3, true},   {1, 2, 1, 3, true},    {1, 2, -480, 1, true}, {1, 2, 0, 2, false},
        {-1, 2, 120, 1, true},  {-1, 2, -1, 3, true},  {1, 4, 120, 4, false}, {1, 0, -120, 0, false},
    };
    for (const Case &c : cases) {
        Prefer_Module::Pref_Control()[0] = c.step;
        VirMainCont &box = control(GlobalClockMode);
        box.setValue(c.start, false);
        // Cleared so that each case counts only its own send.
        output.clear();
        // MouseWheel returns false in every case.
        EXPECT_FALSE(box.MouseWheel(c.delta));
        EXPECT_EQ(box.xValue, c.expected) << c.step << " " << c.start << " " << c.delta;
        EXPECT_EQ(sent().size(), c.sends ? 1 : 0);
    }
}

// setValue clamps the stored value and frame to the range but builds the caption from the value
// passed: 30 gives 30 - 12 = "18"; a box at 9 has no menu text for 9, so its caption is empty.
TEST_F(GlobalSwitchAndBoxTest, AValueAboveTheRangeShowsTheEndButTheTextOfTheValuePassed)
{
    VirMainCont &coarse = control(GlobalCoarse);
    coarse.setValue(30, false);
    EXPECT_EQ(coarse.xValue, 24);
    EXPECT_EQ(coarse.KnobIndex, 60);
    EXPECT_EQ(coarse.xCaption, QStringLiteral("18"));
    VirMainCont &box = control(GlobalClockMode);
    box.setValue(9, false);
    EXPECT_EQ(box.xValue, 4);
    EXPECT_EQ(box.xCaption, QString());
    EXPECT_TRUE(sent().isEmpty());
}

using GlobalDumpTest = GlobalsFixture;

// globalDump wraps the bytes in a header and a closing F7; every byte before the F7 is stored up
// to the table's length, and byte 2 sets the editor's channel.
TEST_F(GlobalDumpTest, TheValuesEndBeforeTheClosingF7)
{
    struct Case
    {
        const char *name;
        int values;
        int channelByte;
        // A channel byte from 1 to 16 becomes the editor's channel less one (3 gives 2, 16 gives
        // 15), 0 gives 0, and 40 leaves the 9.
        qint64 expectedChannel; // the editor's channel afterwards (it starts at 9)
        // 200 values fill only the first 101 entries; a dump with no values writes nothing.
        int stored;             // entries written
    };
    const Case cases[] = {
        {"ten values", 10, 3, 2, 10},
        {"a full dump", 26, 16, 15, 26},
        {"all channels", 26, 0, 0, 26},
        {"two hundred values", 200, 5, 4, 101},
        {"channel 40", 26, 40, 9, 26},
        {"header and F7 only", 0, -1, 9, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Entries still at 77 afterwards show what the dump left untouched.
        Global_Module::MAIN_PAR().fill(77);
        Key_Piano_Module::MIDI_CH() = 9;
        QByteArray values;
        for (int i = 0; i < c.values; ++i)
            values.append(char((i * 3 + 1) & 0x7F));
        if (c.channelByte >= 0)
            values[2] = char(c.channelByte);
        Global_Module::Main_Dump(globalDump(values));
        for (int i = 0; i < Global_Module::TableSize; ++i) {
            // The byte is read as unsigned before it is compared with the stored entry.
            const qint64 expected = i < c.stored ? quint8(values.at(i)) : 77;
            ASSERT_EQ(Global_Module::MAIN_PAR()[size_t(i)], expected) << "entry " << i;
        }
        EXPECT_EQ(Key_Piano_Module::MIDI_CH(), c.expectedChannel);
    }
    EXPECT_TRUE(sent().isEmpty());
}

using GlobalChangeTest = GlobalsFixture;

// The control takes 5, the menu's answer, and not the 16 passed; the change goes out on the old
// channel 2, then the editor moves to 5 - 1 = 4.
TEST_F(GlobalChangeTest, AChannelChangeLeavesOnTheOldChannelThenTheEditorFollows)
{
    Key_Piano_Module::MIDI_CH() = 2;
    menuAnswer = 5;
    Global_Module::SendGlobalChange(99, Channel, 3, 4098, 16, true);
    EXPECT_EQ(control(Channel).xValue, 5);
    EXPECT_EQ(control(Channel).xCaption, QStringLiteral("Channel 5"));
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 4);
    // The dump's table is not written by a change.
    EXPECT_EQ(Global_Module::MAIN_PAR()[Channel], 0);
    menuAnswer = 0;
    // Answer 0 (all channels) is sent on channel 4 and then sets the editor's channel to 0.
    Global_Module::SendGlobalChange(99, Channel, 3, 4098, 16, true);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 0);
    EXPECT_EQ(sent(), (QList<SentNrpn>{{2, 4098, 5}, {4, 4098, 0}}));
}

// With GONOT set, or with the last argument false, only the control's value changes: nothing is
// sent and the editor's channel stays 2.
TEST_F(GlobalChangeTest, WhileReceivedDataIsAppliedOrWithoutSendOnlyThePanelChanges)
{
    Key_Piano_Module::MIDI_CH() = 2;
    Declarations::GONOT() = true;
    Global_Module::SendGlobalChange(1, Channel, 3, 4098, 9, true);
    Declarations::GONOT() = false;
    EXPECT_EQ(control(Channel).xValue, 9);
    Global_Module::SendGlobalChange(1, GlobalCoarse, 1, 4097, 3, false);
    EXPECT_EQ(control(GlobalCoarse).xValue, 3);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 2);
    // A slot outside the table is ignored.
    Global_Module::SendGlobalChange(1, 101, 1, 4097, 3, true);
    // Slots 101 and -1 lie outside the table and neither change nor send anything.
    Global_Module::SendGlobalChange(1, -1, 1, 4097, 3, true);
    EXPECT_TRUE(sent().isEmpty());
}
