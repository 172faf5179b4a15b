// Values, presses, drags, wheel steps and strip clicks of a parameter record.
#include "EditFixture.h"

#include "core/app/Prefer_Module.h"
#include "core/model/ControlTypes.h"
#include "core/model/Ver_2_Module_ValueTexts.h"
#include "support/FakeMenuPresenter.h"

#include <cmath>

using namespace ControlType;

namespace {

// Resonance of layer A: a plain 0-127 parameter with NRPN 16.
constexpr qint64 kIndex = 23;
// The NRPN number every record here is made with; every expected sent message carries it.
constexpr int kNrpn = 16;

} // namespace

// A record of any control type standing in for parameter 23; the program shows each sent value
// on it, as the group panel does.
class VirtualControl : public EditFixture
{
protected:
    // The record under test, rebuilt by make() for each case. It is a member so the display
    // callback can write values back onto it.
    QlbVirCont r;
    // The two control preferences as they were before the test, restored in TearDown.
    std::array<qint64, 2> keptPrefs{};

    void SetUp() override
    {
        EditFixture::SetUp();
        // Pref_Control() is shared state that outlives the test, so both entries are saved before
        // they are overridden.
        keptPrefs = {Prefer_Module::Pref_Control()[0], Prefer_Module::Pref_Control()[1]};
        // With entry 0 at 1, a positive wheel delta raises the value by one. Entry 1 at 0 is the
        // circular drag that CircularDragDoesNotJumpAcrossTheGap uses; 1 and 2 give the linear
        // drags.
        Prefer_Module::Pref_Control()[0] = 1;
        Prefer_Module::Pref_Control()[1] = 0;
        // Each value the program sends is written back. It goes to the record under test when the
        // index matches, otherwise to the loaded ParV record at that index, and is dropped when
        // that entry is null.
        parameterDisplays.onGroupSetValue = [this](Layer, qint64, qint64 index, qint64 v) {
            if (index == r.xIndex)
                r.setValueNS(v);
            else if (QlbVirCont *table = Ver_2_Module::ParV[size_t(index)].get())
                table->setValueNS(v);
        };
    }

    void TearDown() override
    {
        // The preferences are restored before the base fixture's TearDown runs.
        Prefer_Module::Pref_Control()[0] = keptPrefs[0];
        Prefer_Module::Pref_Control()[1] = keptPrefs[1];
        EditFixture::TearDown();
    }

    // A fresh start for the next case of a table: no output, no undo steps.
    void next()
    {
        // Cases in one test share a fixture, so output, undo steps and the preferences a case may
        // have changed are all reset here.
        output.clear();
        // Assigning a new UndoClass drops every step, so undoCount() counts only the current case.
        newUpdateModule::UNDO_PARAM() = UndoClass();
        Prefer_Module::Pref_Control()[0] = 1;
        Prefer_Module::Pref_Control()[1] = 0;
    }

    void make(qint64 type, qint64 width, qint64 height, qint64 min, qint64 max, qint64 value)
    {
        // Position 10, 10, Param 0 and NRPN 16 are fixed; a test that needs a Param sets it
        // afterwards.
        r.InitializeMe(kIndex, 4, QStringLiteral("RESONANCE"), 10, 10, width, height, min, max, type, 0, kNrpn);
        // setValueNS shows the start value without sending it, and chValue is then set to the same
        // value.
        r.setValueNS(value);
        r.chValue = value;
    }

    QList<Nrpn> sent() const { return sentNrpns(); }
};

// The pointer's angle around the centre (28, 28) sets the value. Results run from 0 to the span,
// not from Min 10. For span 127: below gives 0, left 24, up 63 and right 102. Inside the bottom
// gap, the left side gives 0 and the right side gives the span. For most spans the right side
// stops one short, for example 73 gives 72, but 100 reaches 100.
TEST_F(VirtualControl, KnobTurnFollowsThePointerAngleWithAGapAtTheBottom)
{
    struct Case
    {
        const char *name;
        qint64 span;
        qint64 x, y; // pointer, knob centre at (28, 28)
        qint64 expected;
    };
    const Case cases[] = {
        {"straight below", 127, 28, 60, 0},
        {"straight left", 127, 0, 28, 24},
        {"straight up", 127, 28, 0, 63},
        {"straight right", 127, 60, 28, 102},
        {"in the gap, 20 degrees left of down", 127, -8, 128, 0},
        {"in the gap, 20 degrees right of down", 127, 64, 128, 127},
        {"73: right side of the gap stops one short", 73, 64, 128, 72},
        {"89", 89, 64, 128, 88},
        {"105", 105, 64, 128, 104},
        {"121", 121, 64, 128, 120},
        {"146", 146, 64, 128, 145},
        {"178", 178, 64, 128, 177},
        {"195", 195, 64, 128, 194},
        {"210", 210, 64, 128, 209},
        {"227", 227, 64, 128, 226},
        {"242", 242, 64, 128, 241},
        {"100 reaches its end", 100, 64, 128, 100},
        {"73 straight up", 73, 28, 0, 36},
        {"pointer on the centre", 127, 28, 28, 0},
        {"no range", 0, 0, 28, 0},
    };
    for (const Case &c : cases) {
        QlbVirCont k;
        // Min is 10 and Max is 10 + span, so the expected results show the value is counted from
        // Min.
        k.InitializeMe(kIndex, 4, QStringLiteral("K"), 0, 0, 56, 65, 10, 10 + c.span, Knob, 0, kNrpn);
        EXPECT_EQ(k.KnobImg_Turn(c.x, c.y, 28), c.expected) << c.name;
    }
}

// Knob frames run from 0 to 60. The expected frames fit (value - Min) * 60 / (Max - Min) rounded
// down: 126 of 0-127 gives 59.5, which becomes 59. Values above Max give 60, values below Min give
// 0, and an empty range such as 5-5 gives 0.
TEST_F(VirtualControl, KnobFrameForAValue)
{
    struct Case
    {
        qint64 min, max, value, frame;
    };
    const Case cases[] = {
        {0, 127, 0, 0},   {0, 127, 1, 0},     {0, 127, 64, 30},   {0, 127, 126, 59},
        {0, 127, 127, 60}, {30, 250, 30, 0},  {30, 250, 140, 30}, {30, 250, 250, 60},
        {0, 127, 140, 60}, {0, 127, -5, 0},   {5, 5, 5, 0},
    };
    for (const Case &c : cases) {
        QlbVirCont k;
        k.InitializeMe(kIndex, 4, QStringLiteral("K"), 0, 0, 65, 65, c.min, c.max, Knob, 0, kNrpn);
        EXPECT_EQ(k.GetValueK(c.value), c.frame) << c.min << "-" << c.max << " value " << c.value;
    }
}

TEST_F(VirtualControl, ShowingAValueClampsItButTakesTheTextFromTheValueAsPassed)
{
    make(Knob, 65, 65, 0, 127, 10);
    // make() passes Param 0, so Param is set afterwards to take texts from the plain-number type
    // 420.
    r.Param = 420;
    // 140 is above Max: xValue is clamped to 127 and the frame to 60, but the caption is the text
    // of 140 itself, and nothing is sent.
    r.setValueNS(140);
    EXPECT_EQ(r.xValue, 127);
    EXPECT_EQ(r.KnobIndex, 60);
    EXPECT_EQ(r.xCaption, Ver_2_Module::SndValDes(420, 140));
    EXPECT_TRUE(sent().isEmpty());

    QlbVirCont data;
    // A DataOnly record takes its Param, 420, through InitializeMe instead.
    data.InitializeMe(kIndex, 22, QStringLiteral("STEP"), 0, 0, 10, 10, 0, 127, DataOnly, 420, kNrpn);
    data.setValueNS(77);
    EXPECT_EQ(data.xValue, 77);
    EXPECT_EQ(data.xCaption, Ver_2_Module::SndValDes(420, 77));
}

TEST_F(VirtualControl, ValueChangedKeepsTheOldTextForTheSameValue)
{
    make(Knob, 65, 65, 0, 127, 10);
    // Passing the value already shown keeps the old caption and ignores the new text.
    r.ValueChanged(10, QStringLiteral("other"));
    EXPECT_NE(r.xCaption, QStringLiteral("other"));
    // A new value is clamped (200 becomes 127, frame 60) and takes the caption passed with it.
    r.ValueChanged(200, QStringLiteral("top"));
    EXPECT_EQ(r.xValue, 127);
    EXPECT_EQ(r.xCaption, QStringLiteral("top"));
    EXPECT_EQ(r.KnobIndex, 60);
    // ValueChanging also moves the frame and the caption.
    r.ValueChanging(0, QStringLiteral("bottom"));
    EXPECT_EQ(r.KnobIndex, 0);
    EXPECT_EQ(r.xCaption, QStringLiteral("bottom"));
}

// Only the sign of the delta and of preference 0 matter: each call moves at most one step.
// Preference 0 stops the wheel. No step is taken beyond Min or Max, or for a zero delta. Each step
// sends one NRPN and leaves one undo step, and MouseWheel returns false in every case.
TEST_F(VirtualControl, WheelStepsByThePreferenceAndStopsAtTheEnds)
{
    struct Case
    {
        const char *name;
        qint64 pref;
        qint64 start;
        qint64 delta;
        qint64 shown;
        bool sends;
    };
    const Case cases[] = {
        {"down increases", 1, 50, 120, 51, true},
        {"the size of the turn does not matter", 1, 50, 1, 51, true},
        {"up decreases", 1, 50, -120, 49, true},
        {"reversed preference", -1, 50, -120, 51, true},
        {"reversed preference, other way", -1, 50, 120, 49, true},
        {"no preference: nothing", 0, 50, 120, 50, false},
        {"at the top", 1, 127, 120, 127, false},
        {"at the bottom", 1, 0, -120, 0, false},
        {"no turn", 1, 50, 0, 50, false},
    };
    for (const Case &c : cases) {
        // The preference is set after next() and make(), because next() resets it to 1.
        next();
        make(Knob, 65, 65, 0, 127, c.start);
        Prefer_Module::Pref_Control()[0] = c.pref;

        EXPECT_FALSE(r.MouseWheel(c.delta)) << c.name;
        EXPECT_EQ(r.xValue, c.shown) << c.name;
        EXPECT_EQ(sent().size(), c.sends ? 1 : 0) << c.name;
        EXPECT_EQ(undo().undoCount(), c.sends ? 1 : 0) << c.name;
        if (c.sends) {
            // The NRPN carries the new value that is shown.
            EXPECT_EQ(sent().front(), (Nrpn{kNrpn, int(c.shown)})) << c.name;
        }
    }
}

TEST_F(VirtualControl, WheelWorksOnSwitchesAndValueBoxesToo)
{
    // From 1 in a 0-4 range, one wheel step down reaches 2 on each of these control types too.
    for (qint64 type : {Switch, ValueBox, StripArpMode, LedCheck}) {
        next();
        make(type, 65, 80, 0, 4, 1);
        r.MouseWheel(120);
        EXPECT_EQ(r.xValue, 2) << type;
    }
}

// Motion 1 is vertical. Upward motion of 30 pixels adds 30 on a 0-127 range. With Max 12 it takes
// 15 pixels per step: 30 up from 10 gives 12, 29 up gives 11, and 30 down gives 8. Motion 2 adds
// dx - dy: 20 right and 5 up gives 10 + 25 = 35. Results are clamped to Min and Max, and motion 7
// moves nothing.
TEST_F(VirtualControl, LinearDragsMoveOneStepPerPixelOrPerFifteenForSmallRanges)
{
    struct Case
    {
        const char *name;
        qint64 motion;
        qint64 max;
        qint64 dx, dy;
        qint64 expected;
    };
    const Case cases[] = {
        {"vertical, 30 up, range 127", 1, 127, 0, -30, 40},
        {"vertical, 30 up, max 12", 1, 12, 0, -30, 12},
        {"vertical, 29 up, max 12", 1, 12, 0, -29, 11},
        {"vertical, 30 down, max 12", 1, 12, 0, 30, 8},
        {"vertical ignores x", 1, 127, 40, 0, 10},
        {"both, right 20 and up 5", 2, 127, 20, -5, 35},
        {"both, left 20", 2, 127, -20, 0, 0},
        {"drag beyond the top ends at Max", 1, 127, 0, -500, 127},
        {"unknown motion does nothing", 7, 127, 0, -30, 10},
    };
    for (const Case &c : cases) {
        next();
        Prefer_Module::Pref_Control()[1] = c.motion;
        make(Knob, 65, 65, 0, c.max, 10);
        // A press on a knob returns true, which starts the drag.
        EXPECT_TRUE(r.MouseDown(30, 30)) << c.name;
        r.MouseDrag(30 + c.dx, 30 + c.dy);
        EXPECT_EQ(r.xValue, c.expected) << c.name;
        r.MouseUp(30 + c.dx, 30 + c.dy);
        EXPECT_FALSE(r.DragOn);
        // After MouseUp has cleared DragOn, further drags leave the value alone.
        r.MouseDrag(0, -100);
        EXPECT_EQ(r.xValue, c.expected) << c.name << ": no drag after the release";
    }
}

TEST_F(VirtualControl, CircularDragDoesNotJumpAcrossTheGap)
{
    // The knob starts at Max, 127. It is 56 wide, so the angles match the KnobImg_Turn cases
    // above.
    make(Knob, 56, 65, 0, 127, 127);
    ASSERT_TRUE(r.MouseDown(28, 0));
    r.MouseDrag(-8, 128); // the lowest part of the sweep
    EXPECT_EQ(r.xValue, 127);
    r.MouseDrag(0, 28); // straight left: lower half, still refused at Max
    EXPECT_EQ(r.xValue, 127);
    r.MouseDrag(60, 28); // straight right: upper half
    EXPECT_EQ(r.xValue, 102);
    r.MouseDrag(28, 0); // straight up
    EXPECT_EQ(r.xValue, 63);
    r.MouseDrag(28, 0); // the same place: nothing more is sent
    // Only 102 and 63 were sent. Repeating the same point sends nothing, and the refused moves
    // sent nothing either.
    EXPECT_EQ(sent().size(), 2);
    r.MouseDrag(-8, 128);
    EXPECT_EQ(r.xValue, 0);
    // The same refusal applies from Min: a jump to the top end of the gap is not taken.
    r.MouseDrag(64, 128); // from Min straight to the top end is refused
    EXPECT_EQ(r.xValue, 0);
}

// A press at (x, y) on a control of this type, size and range that shows start.
struct PressCase
{
    const char *name;
    qint64 type;
    qint64 width, height, max;
    qint64 start;
    qint64 x, y;
    qint64 expected;
};

// On these types MouseDown returns false and sets the value at once. A switch 58 wide toggles only
// for x from 20 upward. A ThreeState control cycles 2 to 1 to 0 in the lower half and 0 to 2 to 0
// in the upper half. Centre LEDs pick 1 to the left of x 50 and 2 to the right. SplitDisplay and
// InertDrag ignore presses.
TEST_F(VirtualControl, PressesOnSwitchesAndLedPairs)
{
    const PressCase cases[] = {
        {"switch 58 wide, left of the band", Switch, 58, 46, 1, 0, 10, 5, 0},
        {"switch 58 wide, in the band", Switch, 58, 46, 1, 0, 25, 5, 1},
        {"switch 58 wide, on the band's edge", Switch, 58, 46, 1, 0, 19, 5, 0},
        {"switch turns off", Switch, 58, 46, 1, 1, 25, 5, 0},
        {"A-B mode, lower half from 2", ThreeState, 28, 46, 2, 2, 5, 40, 1},
        {"A-B mode, upper half from 2", ThreeState, 28, 46, 2, 2, 5, 5, 0},
        {"A-B mode, upper half from 0", ThreeState, 28, 46, 2, 0, 5, 5, 2},
        {"A-B mode, lower half from 1", ThreeState, 28, 46, 2, 1, 5, 40, 0},
        {"LED check box at x 24", LedCheck, 100, 24, 1, 0, 24, 5, 1},
        {"LED check box at x 25", LedCheck, 100, 24, 1, 0, 25, 5, 0},
        {"toggle anywhere", Toggle, 40, 40, 1, 1, 39, 39, 0},
        {"second toggle", Toggle2, 40, 40, 1, 0, 1, 1, 1},
        {"LED pair left of the centre", TwoCentreLeds, 100, 40, 2, 0, 30, 5, 1},
        {"LED pair right of the centre", TwoCentreLeds, 100, 40, 2, 1, 60, 5, 2},
        {"LED pair on the centre", TwoCentreLeds, 100, 40, 2, 1, 50, 5, 1},
        {"fixed LEDs, first", TwoFixedLeds, 100, 40, 2, 2, 30, 5, 1},
        {"fixed LEDs, second off", TwoFixedLeds, 100, 40, 2, 2, 70, 5, 0},
        {"fixed LEDs, below the band", TwoFixedLeds, 100, 40, 2, 0, 30, 15, 0},
        {"sequencer type, lower half", StripSeqType, 80, 36, 1, 0, 10, 18, 1},
        {"sequencer type, upper half", StripSeqType, 80, 36, 1, 1, 10, 17, 0},
        {"split display is painted only", SplitDisplay, 100, 20, 127, 60, 10, 5, 60},
        {"inert drag", InertDrag, 40, 40, 127, 60, 10, 5, 60},
    };
    for (const PressCase &c : cases) {
        next();
        make(c.type, c.width, c.height, 0, c.max, c.start);
        EXPECT_FALSE(r.MouseDown(c.x, c.y)) << c.name;
        EXPECT_EQ(r.xValue, c.expected) << c.name;
        // An NRPN is sent exactly when the press changes the value.
        EXPECT_EQ(sent().size(), c.expected == c.start ? 0 : 1) << c.name;
    }
}

// Rows split the height evenly over Max + 1 values: StripArpMode is 80 high with 5 rows of 16, so
// y 64 to 79 gives 4. StripClockDivide has a second column from x 70 that starts at value 7, so y
// 110 there would give 13, clamped to Max 12. StripOscShape gives row + 1, and a click on the lit
// row gives 0.
TEST_F(VirtualControl, StripClicksPickTheRowClicked)
{
    const PressCase cases[] = {
        {"arp mode, top row", StripArpMode, 90, 80, 4, 2, 5, 0, 0},
        {"arp mode, end of the top row", StripArpMode, 90, 80, 4, 2, 5, 15, 0},
        {"arp mode, bottom row", StripArpMode, 90, 80, 4, 0, 5, 64, 4},
        {"arp mode, last pixel", StripArpMode, 90, 80, 4, 0, 5, 79, 4},
        {"LFO shape", StripLfoShape, 70, 90, 4, 0, 5, 40, 2},
        {"glide mode, 4 rows", StripGlideMode, 74, 74, 3, 0, 5, 73, 3},
        {"octaves, 3 rows", Strip3, 60, 54, 2, 0, 5, 20, 1},
        {"divide, first column", StripClockDivide, 138, 114, 12, 5, 69, 0, 0},
        {"divide, second column", StripClockDivide, 138, 114, 12, 0, 70, 16, 7},
        {"divide, second row", StripClockDivide, 138, 114, 12, 0, 10, 17, 1},
        {"divide, seventh row of the second column clamps", StripClockDivide, 138, 114, 12, 0, 100, 110, 12},
        {"osc shape", StripOscShape, 65, 70, 4, 0, 5, 20, 2},
        {"osc shape, the lit row turns it off", StripOscShape, 65, 70, 4, 2, 5, 20, 0},
        {"osc shape, top row", StripOscShape, 65, 70, 4, 2, 5, 0, 1},
    };
    for (const PressCase &c : cases) {
        next();
        make(c.type, c.width, c.height, 0, c.max, c.start);
        r.MouseDown(c.x, c.y);
        EXPECT_EQ(r.xValue, c.expected) << c.name;
    }
}

TEST_F(VirtualControl, ValueBoxAsksForItsMenuOnlyForAReleaseInTheTopBand)
{
    int asked = 0;
    FakeMenuPresenter presenter;
    // The stub counts each menu request and answers as if item 3 were chosen.
    presenter.onPopUp = [&](const MenuNode &, int) {
        ++asked;
        return qint64(3);
    };
    make(ValueBox, 90, 30, 0, 13, 0);
    r.Param = 40;

    // Presses at y 17 and above take the press and return true, but the release at y 18 is outside
    // the band, so no menu opens and DownOn is cleared.
    EXPECT_TRUE(r.MouseDown(10, 17));
    r.MouseUp(10, 18);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(r.DownOn);

    // A press at y 18 is refused, so even a release inside the band opens no menu.
    EXPECT_FALSE(r.MouseDown(10, 18));
    r.MouseUp(10, 5);
    EXPECT_EQ(asked, 0);

    // Only a press and a release both inside the band open the menu. The chosen 3 is then shown
    // and sent, with CallType 99.
    EXPECT_TRUE(r.MouseDown(10, 5));
    r.MouseUp(10, 17);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(r.CallType, 99);
    EXPECT_EQ(r.xValue, 3);
    EXPECT_EQ(sent(), (QList<Nrpn>{{kNrpn, 3}}));
}

TEST_F(VirtualControl, SetValueWithSendingAndWithUndo)
{
    make(Knob, 65, 65, 0, 127, 10);
    // The shown value is clamped to 127, but the 200 as passed is sent, with no undo step.
    r.setValue_ooo(200, true);
    EXPECT_EQ(r.xValue, 127);
    EXPECT_EQ(sent(), (QList<Nrpn>{{kNrpn, 200}})); // the value as passed
    EXPECT_EQ(undo().undoCount(), 0);

    r.setValueWS(127); // the same value is sent all the same, with an undo step
    EXPECT_EQ(sent().size(), 2);
    EXPECT_EQ(undo().undoCount(), 1);
}

// Entering sets CallType 2 and leaving sets 3, and neither sends anything.
TEST_F(VirtualControl, PointerTrackingOnlyRecordsTheCallType)
{
    make(Knob, 65, 65, 0, 127, 10);
    r.MouseEnter();
    EXPECT_EQ(r.CallType, 2);
    r.MouseExit();
    EXPECT_EQ(r.CallType, 3);
    EXPECT_TRUE(sent().isEmpty());
}
