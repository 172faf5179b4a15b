// The envelope editor: where the points lie, which press grabs which handle,
// and what a drag sends and records for undo.
#include <gtest/gtest.h>

#include "controls/EnvClass.h"
#include "core/model/EditFixture.h"

#include <array>

namespace {

// The five graph points' pixel coordinates, copied out so that a whole graph compares in one
// expectation.
struct Points {
    std::array<qint64, 5> x;
    std::array<qint64, 5> y;
};

Points PointsOf(const EnvClass &e)
{
    Points p{};
    for (int i = 0; i < 5; ++i) {
        p.x[i] = e.XX[i];
        p.y[i] = e.YY[i];
    }
    return p;
}

// Sets attack, decay and release as the times of points 1, 2 and 4 and sustain as point 2's level;
// PaintMeP then recomputes XX and YY, which the tests read afterwards.
void Load(EnvClass &e, qint64 attack, qint64 decay, qint64 sustain, qint64 release)
{
    e.SetValueX(1, attack);
    e.SetValueX(2, decay);
    e.SetValueY(2, sustain);
    e.SetValueX(4, release);
    e.PaintMeP();
}

// The point's place in control coordinates (the graph sits at 10, 10).
QPoint Handle(const EnvClass &e, int point) { return QPoint(int(e.XX[point] + e.Eleft), int(e.YY[point] + e.ETop)); }

} // namespace

TEST(EnvClassTest, StandardGraphScaleAndPointPositions)
{
    EnvClass e;
    EXPECT_EQ(e.EWidth, 200);
    EXPECT_EQ(e.EHeight, 58);
    // The scale maps a full 127 to 52 pixels, which the "all 127" row shows as steps of 52 between
    // points 0, 1 and 2.
    EXPECT_FLOAT_EQ(e.Scale, 0.40944883f);
    EXPECT_EQ(e.SLF.size(), QSize(200, 58));

    struct Case {
        const char *name;
        qint64 attack, decay, sustain, release;
        Points expected;
    };
    // X runs from 0 through attack and decay, then a fixed 32-pixel sustain stretch, then release;
    // for "all 127" that is 0, 52, 104, 104 + 32 = 136, 188. Y runs from 55 at level 0 up to 2 at
    // level 127.
    const Case cases[] = {
        {"all 0", 0, 0, 0, 0, {{0, 0, 0, 32, 32}, {55, 2, 55, 55, 55}}},
        {"all 127", 127, 127, 127, 127, {{0, 52, 104, 136, 188}, {55, 2, 2, 2, 55}}},
        {"sustain 64", 127, 127, 64, 127, {{0, 52, 104, 136, 188}, {55, 2, 28, 28, 55}}},
        {"sustain 100", 127, 127, 100, 127, {{0, 52, 104, 136, 188}, {55, 2, 14, 14, 55}}},
        // Truncation at every step: 10 units are 4.09 pixels.
        {"short times", 10, 10, 0, 10, {{0, 4, 8, 40, 44}, {55, 2, 55, 55, 55}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Load(e, c.attack, c.decay, c.sustain, c.release);
        const Points p = PointsOf(e);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

TEST(EnvClassTest, RefusedValuesLeaveTheGraph)
{
    // A level above 127 or below 0, a time on point 0, an index outside 0..4 and an unknown stage
    // are each ignored, so the points and the stored sustain stay as loaded.
    EnvClass e;
    Load(e, 30, 40, 64, 50);
    const Points before = PointsOf(e);
    e.SetValueY(2, 200);  // a sustain byte above 127
    e.SetValueY(2, -1);
    e.SetValueX(0, 99);   // the start point has no time
    e.SetValueX(13, 99);  // beyond the points
    e.SetValueY(-1, 50);
    e.SetValue(7, 12);    // no such stage: only a rebuild
    const Points after = PointsOf(e);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(e.ValueY[2], 64);
}

TEST(EnvClassTest, PressGrabsTheFirstHandleWithinReach)
{
    struct Case {
        const char *name;
        qint64 attack, decay, sustain;
        int point;      // the point the press aims at
        int dx, dy;     // press offset from that point
        bool taken;
        qint64 grabbed;
    };
    // A press within 5 pixels of a handle on each axis takes it and 6 misses; only points 1, 2 and
    // 4 have handles, and where two coincide the lower index wins. A taken press starts a drag,
    // marks the button down and records one undo entry; a miss records none.
    const Case cases[] = {
        {"on the decay handle", 40, 40, 64, 2, 0, 0, true, 2},
        {"5 left of it", 40, 40, 64, 2, -5, 0, true, 2},
        {"6 left of it", 40, 40, 64, 2, -6, 0, false, 0},
        {"5 right, 5 down", 40, 40, 64, 2, 5, 5, true, 2},
        {"6 above", 40, 40, 64, 2, 0, -6, false, 0},
        {"release handle", 40, 40, 64, 4, 0, 0, true, 4},
        {"attack and decay coincide: attack wins", 0, 0, 127, 2, 0, 0, true, 1},
        {"point 3 has no handle", 40, 40, 64, 3, 0, 0, false, 0},
        {"point 0 has no handle", 40, 40, 64, 0, 0, 0, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The undo stack is global, so it is emptied before each case for the count to start at
        // zero, and again after the loop so later tests start clean.
        newUpdateModule::UNDO_PARAM() = UndoClass();
        EnvClass e;
        Load(e, c.attack, c.decay, c.sustain, 40);
        const QPoint at = Handle(e, c.point) + QPoint(c.dx, c.dy);
        EXPECT_EQ(e.MouseDown(at.x(), at.y()), c.taken);
        EXPECT_EQ(e.DragOn, c.taken);
        EXPECT_EQ(e.Down, c.taken);
        EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_EQ(e.DownIndex, c.grabbed);
        }
    }
    newUpdateModule::UNDO_PARAM() = UndoClass();
}

// The amplifier envelope of layer A on a real edit buffer: the program model
// calls the editor back, as the layer panel wires it.
class EnvClassDrag : public EditFixture
{
protected:
    EnvClass amp;
    EnvClass filter;

    void SetUp() override
    {
        EditFixture::SetUp();
        amp.InitializePar(42, 45, 48, 51);
        amp.InitializeNR(33, 34, 35, 36);
        filter.InitializePar(41, 44, 47, 50);
        filter.InitializeNR(23, 24, 25, 26);
        // Plays the layer panel's part: the program model reports each envelope value through this
        // hook, which logs it and forwards it to the matching editor, group 2 to the amplifier and
        // group 4 to the filter. Without it ValueX and ValueY would not follow a drag.
        parameterDisplays.onEnvelopeSetValue = [this](Layer layer, qint64 group, qint64 stage, qint64 v) {
            log << QStringLiteral("envelope %1 %2 %3 %4").arg(layerNumber(layer)).arg(group).arg(stage).arg(v);
            if (layer == Layer::A && group == 2)
                amp.SetValue(stage, v);
            if (layer == Layer::A && group == 4)
                filter.SetValue(stage, v);
        };
        // Both envelopes at attack, decay and release 40, sustain 64.
        for (int i = 41; i <= 52; ++i)
            edit().setByteAt(i, i >= 47 && i <= 49 ? 64 : 40);
        // The editors get the same values as the buffer bytes; output, log and undo are then
        // cleared so each test sees only its own traffic.
        Load(amp, 40, 40, 64, 40);
        Load(filter, 40, 40, 64, 40);
        output.clear();
        log.clear();
        undo() = UndoClass();
    }
};

TEST_F(EnvClassDrag, DragSendsEachStepAndRecordsOneUndoStep)
{
    const QPoint start = Handle(amp, 2);
    // The undo entry is made at the press, before any value changes, so the image taken just after
    // it is the state before the drag.
    ASSERT_TRUE(amp.MouseDown(start.x(), start.y()));
    const QByteArray before = edit().image();
    EXPECT_EQ(undo().undoCount(), 1);
    EXPECT_EQ(undo().UndoText, QStringLiteral("Undo Envelope"));

    struct Step {
        const char *name;
        int dx, dy;                  // pointer offset from the press
        QList<Nrpn> sent;            // NRPNs of this step
        qint64 decay, sustain;       // bytes 45 and 48 afterwards
    };
    // Each step is measured from the press point and one pixel moves a value by one, clamped to
    // 0..127: right 3 gives decay 40 + 3 = 43, up 10 gives sustain 64 + 10 = 74.
    const Step steps[] = {
        {"right 3: decay 43", 3, 0, {{34, 43}}, 43, 64},
        {"up 10 without sideways movement: sustain 74", 3, -10, {{35, 74}}, 43, 74},
        {"diagonal: decay then sustain", 5, -12, {{34, 45}, {35, 76}}, 45, 76},
        {"far right: decay stops at 127", 500, -12, {{34, 127}}, 127, 76},
        // At the limit a sideways step changes nothing and ends the event, so
        // the vertical movement waits.
        {"further right and up: nothing", 510, -20, {}, 127, 76},
        {"up without sideways movement: sustain now", 510, -21, {{35, 85}}, 127, 85},
        {"far up: sustain stops at 127", 510, -200, {{35, 127}}, 127, 127},
        {"far left: decay stops at 0", -500, -200, {{34, 0}}, 0, 127},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        output.clear();
        amp.MouseDrag(start.x() + s.dx, start.y() + s.dy);
        EXPECT_EQ(sentNrpns(), s.sent);
        EXPECT_EQ(edit().byteAt(45), s.decay);
        EXPECT_EQ(edit().byteAt(48), s.sustain);
        // The editor follows through the program model's call back.
        EXPECT_EQ(amp.ValueX[2], s.decay);
        EXPECT_EQ(amp.ValueY[2], s.sustain);
        EXPECT_TRUE(amp.Down);
    }
    // MouseUp ends the gesture and drops both the drag and the down flag.
    amp.MouseUp(0, 0);
    EXPECT_FALSE(amp.Down);
    EXPECT_FALSE(amp.DragOn);
    // Attack and release were never touched; the whole gesture is one undo step.
    EXPECT_EQ(changed(before, edit().image()), QList<int>({45, 48}));
    EXPECT_EQ(undo().undoCount(), 1);
    // One undo brings back both decay and sustain, since every drag step shares the entry made at
    // the press.
    undo().Function_Undo();
    EXPECT_EQ(edit().byteAt(45), 40);
    EXPECT_EQ(edit().byteAt(48), 64);
}

TEST_F(EnvClassDrag, AttackAndReleaseNeverChangeALevel)
{
    // Dragging attack or release 7 right and 30 up, then 30 down, sends one NRPN of 40 + 7 = 47:
    // the second drag keeps the same x and these points ignore vertical movement, so points 1 and
    // 4 stay at the top and bottom.
    for (int point : {1, 4}) {
        SCOPED_TRACE(point);
        const QPoint start = Handle(amp, point);
        ASSERT_TRUE(amp.MouseDown(start.x(), start.y()));
        output.clear();
        amp.MouseDrag(start.x() + 7, start.y() - 30);
        amp.MouseDrag(start.x() + 7, start.y() + 30);
        amp.MouseUp(0, 0);
        const QList<Nrpn> expected{{point == 1 ? 33 : 36, 47}};
        EXPECT_EQ(sentNrpns(), expected);
        EXPECT_EQ(amp.YY[1], 2);
        EXPECT_EQ(amp.YY[4], 55);
        EXPECT_EQ(edit().byteAt(48), 64);
    }
}

// A grab that reuses the latest entry's undo key adds no step: the same handle twice gives one
// step, another handle or the other envelope gives a new one, and amplifier, filter, amplifier
// still gives three, so only the latest entry's key is compared.
TEST_F(EnvClassDrag, EachEnvelopeHasUndoKeysOfItsOwn)
{
    struct Grab {
        EnvClass *env;
        int point;
    };
    struct Case {
        const char *name;
        std::vector<Grab> grabs;
        int steps;
    };
    const Case cases[] = {
        {"filter attack, then amplifier attack", {{&filter, 1}, {&amp, 1}}, 2},
        {"the same handle twice", {{&amp, 1}, {&amp, 1}}, 1},
        {"two handles of one envelope", {{&amp, 1}, {&amp, 2}}, 2},
        {"amplifier, filter, amplifier", {{&amp, 2}, {&filter, 2}, {&amp, 2}}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        undo() = UndoClass();
        for (const Grab &g : c.grabs) {
            const QPoint at = Handle(*g.env, g.point);
            ASSERT_TRUE(g.env->MouseDown(at.x(), at.y()));
            g.env->MouseUp(at.x(), at.y());
        }
        EXPECT_EQ(undo().undoCount(), c.steps);
    }
    // Keys depend on the envelope as well as the point, and differ from the key 11 noted as the
    // X-Y pad's.
    EXPECT_NE(amp.UndoKey(1), filter.UndoKey(1));
    EXPECT_NE(amp.UndoKey(1), 11); // the X-Y pad's key
}

TEST_F(EnvClassDrag, ReadOutOnlyWhileHeld)
{
    // The picture carries a read-out only during a drag: it changes after a 2-pixel move, and once
    // the handle is back at its start and released it matches the idle picture again.
    const QImage idle = amp.SLF.copy();
    const QPoint start = Handle(amp, 2);
    ASSERT_TRUE(amp.MouseDown(start.x(), start.y()));
    EXPECT_EQ(amp.SLF, idle); // grabbing does not rebuild
    amp.MouseDrag(start.x() + 2, start.y());
    EXPECT_NE(amp.SLF, idle);
    amp.MouseDrag(start.x(), start.y());
    amp.MouseUp(start.x(), start.y());
    EXPECT_EQ(amp.SLF, idle);
}

TEST(EnvClassTest, PlainLookDrawsWithAnyGraphHeight)
{
    // Graph heights down to 2 pixels must still rebuild in the plain look; each height is checked
    // by one top-row pixel against a fixed colour.
    for (qint64 height : {58, 9, 6, 2}) {
        SCOPED_TRACE(height);
        EnvClass e;
        e.resize(218, 80);
        e.Initialize(10, 10, 200, height, false, true);
        e.HasMidGrid = true;
        e.SetValueS(30, 30, 64, 30); // rebuilds in the plain look
        EXPECT_EQ(e.SLF.pixelColor(100, 0), QColor(0x29, 0x54, 0x54));
    }
}
