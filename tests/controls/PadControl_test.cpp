#include "PadFixture.h"

#include "controls/PadCanClass.h"

#include "controls/LedCheckBox.h"
#include "support/FakeSwitchHooks.h"

#include <QTest>

namespace {

class PadPanel : public PadFixture
{};

struct Tags
{
    int xa, xb, ya, yb;
};

Tags tagsOf(const PadControl &p)
{
    return {p.Pad_X_assign_A()->tag, p.Pad_X_assign_B()->tag, p.Pad_Y_assign_A()->tag, p.Pad_Y_assign_B()->tag};
}

void expectTags(const PadControl &p, Tags t)
{
    const Tags got = tagsOf(p);
    EXPECT_EQ(got.xa, t.xa);
    EXPECT_EQ(got.xb, t.xb);
    EXPECT_EQ(got.ya, t.ya);
    EXPECT_EQ(got.yb, t.yb);
}

TEST_F(PadPanel, ANewPanelShowsTheFirstFactoryPreset)
{
    EXPECT_EQ(pad->size(), QSize(184, 381));
    EXPECT_EQ(pad->P_A_D()->geometry(), QRect(7, 4, 170, 170));
    EXPECT_EQ(pad->Presets()->Caption, QStringLiteral("Cutoff / Resonance"));
    EXPECT_EQ(pad->Presets()->tag, 0);
    expectTags(*pad, {34, 34, 35, 35});
    EXPECT_EQ(pad->Pad_X_assign_A()->Caption, QStringLiteral("LPF: LPF Cutoff"));
    EXPECT_EQ(pad->Pad_Y_assign_B()->Caption, QStringLiteral("LPF: Resonance"));
    EXPECT_EQ(pad->Pad_X_assign_A()->height(), 17);
}

TEST_F(PadPanel, CaptionsOfEntries)
{
    const struct
    {
        qint64 entry;
        const char *caption;
    } cases[] = {
        {-1, "NONE"},          {0, "OSC: Osc 1 Frequency"}, {125, "CLK: Clock Divide"},
        {137, "AB: A B Split Point"}, {138, "Name Char 1"}, {157, "Name Char 20"},
        {158, "NONE"},         {200, "NONE"},               {10000, "NONE"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pad->Get_ParDescription(c.entry), QString::fromLatin1(c.caption)) << c.entry;
}

TEST_F(PadPanel, PresetsApplyLoadAndSave)
{
    pad->Set_Preset(5);
    EXPECT_EQ(pad->Presets()->Caption, QStringLiteral("Clock Devide"));
    expectTags(*pad, {125, -1, -1, 125});
    EXPECT_EQ(pad->Pad_X_assign_B()->Caption, QStringLiteral("NONE"));
    const QByteArray block = pad->SavePad();

    // No such preset: nothing changes, not even the tag.
    pad->Set_Preset(-1);
    pad->Set_Preset(9);
    EXPECT_EQ(pad->Presets()->tag, 5);
    expectTags(*pad, {125, -1, -1, 125});

    PadControl other;
    other.LoadPad(block);
    EXPECT_EQ(other.Presets()->tag, 9);
    EXPECT_EQ(other.Presets()->Caption, QStringLiteral("Clock Devide"));
    expectTags(other, {125, -1, -1, 125});
    // A second load appends preset 10 but applies 9 again.
    other.LoadPad(QByteArray(100, '\0'));
    EXPECT_EQ(other.PadPC().Size(), 10);
    EXPECT_EQ(other.Presets()->tag, 9);

    PadControl zeros;
    zeros.LoadPad(QByteArray(100, '\0'));
    EXPECT_EQ(zeros.Presets()->Caption, QString());
    expectTags(zeros, {0, 0, 0, 0});

    // A block too short adds nothing, and the first user preset does not exist.
    PadControl shortOne;
    shortOne.LoadPad(QByteArray(99, '\0'));
    EXPECT_EQ(shortOne.PadPC().Size(), 8);
    EXPECT_EQ(shortOne.Presets()->tag, 0);
    EXPECT_EQ(shortOne.Presets()->Caption, QStringLiteral("Cutoff / Resonance"));
}

TEST_F(PadPanel, AnEntryPastTheTableShowsNoneAndSendsNothing)
{
    QByteArray block(100, '\0');
    block[61] = char(200); // A-X 200
    for (int offset : {70, 71, 80, 81, 90, 91})
        block[offset] = char(255);
    pad->LoadPad(block);
    EXPECT_EQ(pad->Pad_X_assign_A()->tag, 200);
    EXPECT_EQ(pad->Pad_X_assign_A()->Caption, QStringLiteral("NONE"));
    ASSERT_TRUE(pad->P_A_D_Mouse_Down(0, 0));
    for (int x : {10, 60, 120, 170})
        pad->Pad_Drag(x, 40);
    EXPECT_TRUE(out.packets().isEmpty());
}

TEST_F(PadPanel, AxisButtonsTakeTheChoiceAndADismissalChangesNothing)
{
    chooseInMenus(QStringLiteral("Osc 1 Sub Level")); // entry 7
    pad->buttonClicked(pad->Pad_X_assign_A());
    expectTags(*pad, {7, 7, 35, 35});
    // The B button changes only its own axis.
    chooseInMenus(QStringLiteral("LPF Cutoff"));
    pad->buttonClicked(pad->Pad_Y_assign_B());
    expectTags(*pad, {7, 7, 35, 34});
    chooseInMenus(QStringLiteral("MOD 3 Amount"));
    pad->buttonClicked(pad->Pad_Y_assign_A());
    expectTags(*pad, {7, 7, 95, 95});
    EXPECT_EQ(pad->Pad_Y_assign_A()->Caption, QStringLiteral("MOD: MOD 3 Amount"));
    chooseInMenus(QStringLiteral("NONE"));
    pad->buttonClicked(pad->Pad_X_assign_B());
    expectTags(*pad, {7, -1, 95, 95});
    chooseInMenus(QString());
    for (QlbBut *b : {pad->Pad_X_assign_A(), pad->Pad_X_assign_B(), pad->Pad_Y_assign_A(), pad->Pad_Y_assign_B()})
        pad->buttonClicked(b);
    expectTags(*pad, {7, -1, 95, 95});
    // Every choice went into the current preset, which keeps its name.
    const QByteArray block = pad->SavePad();
    EXPECT_EQ(block.left(18), QByteArray("Cutoff / Resonance"));
    EXPECT_EQ(quint8(block.at(61)), 7);
    EXPECT_EQ(quint8(block.at(80)), 255);

    // The preset menu: a choice applies it, a dismissal changes nothing.
    presenter.onPopUp = [](const MenuNode &, int) { return qint64(4); };
    pad->buttonClicked(pad->Presets());
    EXPECT_EQ(pad->Presets()->Caption, QStringLiteral("LFO 1"));
    presenter.onPopUp = [](const MenuNode &, int) { return qint64(-1); };
    pad->buttonClicked(pad->Presets());
    EXPECT_EQ(pad->Presets()->tag, 4);
}

TEST_F(PadPanel, TheWheelStepsOneEntryWithinTheUsableOnes)
{
    QlbBut *xa = pad->Pad_X_assign_A();
    pad->buttonWheel(xa, -1);
    EXPECT_EQ(xa->tag, 33);
    EXPECT_EQ(pad->Pad_X_assign_B()->tag, 34); // a wheel step on an A button leaves B alone
    pad->buttonWheel(xa, 0); // a horizontal turn does nothing
    EXPECT_EQ(xa->tag, 33);
    pad->buttonWheel(xa, 120); // one step whatever the delta
    EXPECT_EQ(xa->tag, 34);

    pad->PadPC().set_Pad_YB(134);
    pad->Set_Preset(pad->Presets()->tag);
    QlbBut *yb = pad->Pad_Y_assign_B();
    for (int i = 0; i < 3; ++i)
        pad->buttonWheel(yb, 1);
    EXPECT_EQ(yb->tag, 135);
    EXPECT_EQ(yb->Caption, QStringLiteral("SEQ: Arp Relatch"));
    pad->Set_Preset(5); // B-X none
    QlbBut *xb = pad->Pad_X_assign_B();
    pad->buttonWheel(xb, 1);
    EXPECT_EQ(xb->tag, 0);
    pad->buttonWheel(xb, -1);
    pad->buttonWheel(xb, -1);
    EXPECT_EQ(xb->tag, -1);
    EXPECT_EQ(xb->Caption, QStringLiteral("NONE"));

    // Presets: below 0 nothing, past the last the last again.
    pad->Set_Preset(0);
    pad->buttonWheel(pad->Presets(), -1);
    EXPECT_EQ(pad->Presets()->tag, 0);
    pad->Set_Preset(8);
    pad->buttonWheel(pad->Presets(), 1);
    EXPECT_EQ(pad->Presets()->tag, 8);
    pad->buttonWheel(pad->Presets(), 0);
    EXPECT_EQ(pad->Presets()->tag, 8);
    pad->buttonWheel(pad->Presets(), -5);
    EXPECT_EQ(pad->Presets()->tag, 7);
}

TEST_F(PadPanel, PositionsMapToValues)
{
    const struct
    {
        qint64 coordinate, max, value;
    } cases[] = {
        {0, 127, 0}, {85, 127, 63}, {169, 127, 126}, {170, 127, 127},
        {169, 1, 0}, {170, 1, 1},   {170, 217, 216}, {85, 255, 127},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PadControl::axisValue(c.coordinate, c.max), c.value) << c.coordinate << " of " << c.max;
}

TEST_F(PadPanel, ADragSendsTheAxesWhoseAValueChangedInOrder)
{
    // A-X entry 35 (Max 127), B-X entry 36; A-Y and B-Y none.
    pad->SetMousePad("t", 35, 36, -1, -1);
    const qint64 a = pad->PadPC().Par_Pad_XA();
    const qint64 b = pad->PadPC().Par_Pad_XB();
    ASSERT_EQ(Ver_2_Module::ParV[size_t(a)]->Max, 127);
    const qint64 bMax = Ver_2_Module::ParV[size_t(b)]->Max;
    ASSERT_TRUE(pad->P_A_D_Mouse_Down(0, 0));
    pad->P_A_D_Mouse_Drag(85, 300); // Y clamped to 170
    EXPECT_EQ(pad->XXX, 85);
    EXPECT_EQ(pad->YYY, 170);
    EXPECT_EQ(sent(), (QList<Nrpn>{{nrpnOf(a), 63}, {nrpnOf(b + 1024), int(PadControl::axisValue(85, bMax))}}));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image().at(a), char(63));
    EXPECT_EQ(pad->Pad_X, 85);

    // A vertical move with the Y axes unassigned: nothing goes out, the cross-hair follows.
    out.clear();
    clock.advance(100);
    pad->P_A_D_Mouse_Drag(85, 20);
    EXPECT_TRUE(out.packets().isEmpty());
    EXPECT_EQ(pad->Pad_Y, 20);

    // Only B-X assigned: every horizontal move sends it.
    pad->SetMousePad("t", -1, 36, -1, -1);
    clock.advance(100);
    pad->P_A_D_Mouse_Drag(86, 20);
    clock.advance(100);
    pad->P_A_D_Mouse_Drag(87, 20);
    EXPECT_EQ(sent().size(), 2);
    // Beyond the edge the values stop at the edge's; the release carries the raw position.
    QList<QPoint> released;
    QObject::connect(pad.get(), &PadControl::Pad_Mouse_Up, [&](int x, int y) { released << QPoint(x, y); });
    pad->P_A_D_Mouse_Up(-40, 500);
    EXPECT_EQ(released, QList<QPoint>{QPoint(-40, 500)});
}

TEST_F(PadPanel, DragsBeforeAPressAndThePressItselfSendNothing)
{
    pad->P_A_D_Mouse_Drag(100, 100);
    EXPECT_TRUE(out.packets().isEmpty());
    pad->P_A_D_Mouse_Down(100, 100);
    EXPECT_TRUE(out.packets().isEmpty());
    // The first drag to values of 0 sends nothing: the previous values start at 0.
    pad->P_A_D_Mouse_Drag(0, 170);
    EXPECT_TRUE(out.packets().isEmpty());
}

TEST_F(PadPanel, APressChainRecordsOnePadChangesStep)
{
    const auto padSteps = [] {
        int n = 0;
        const UndoClass &u = newUpdateModule::UNDO_PARAM();
        for (int i = 0; i < u.undoCount(); ++i)
            n += u.Description[size_t(i)] == QStringLiteral("Pad Changes");
        return n;
    };
    pad->P_A_D_Mouse_Down(10, 10);
    EXPECT_EQ(padSteps(), 1);
    pad->P_A_D_Mouse_Drag(100, 30);
    pad->P_A_D_Mouse_Up(100, 30);
    pad->P_A_D_Mouse_Down(10, 10);
    EXPECT_EQ(padSteps(), 1);
}

TEST_F(PadPanel, StepsWaitForTheWireAndTheNewestPositionWins)
{
    pad->SetMousePad("t", 35, -1, -1, -1);
    const int n = nrpnOf(pad->PadPC().Par_Pad_XA());
    pad->P_A_D_Mouse_Down(0, 0);
    pad->P_A_D_Mouse_Drag(20, 0); // goes at once; its 12 bytes take 3.84 ms on the wire
    EXPECT_EQ(sent(), (QList<Nrpn>{{n, 14}}));
    pad->P_A_D_Mouse_Drag(40, 0);
    pad->P_A_D_Mouse_Drag(60, 0);
    pad->P_A_D_Mouse_Drag(85, 0);
    EXPECT_EQ(sent().size(), 1);
    EXPECT_TRUE(pad->gate().hasPending());
    clock.advance(3);
    EXPECT_EQ(sent().size(), 1);
    clock.advance(1);
    EXPECT_EQ(sent(), (QList<Nrpn>{{n, 14}, {n, 63}}));
    EXPECT_FALSE(pad->gate().hasPending());
    EXPECT_EQ(pad->Pad_X, 85);
}

TEST_F(PadPanel, TimedResetAppliesAtTicksOnlyAndStopsAfterTheRelease)
{
    pad->SetMousePad("t", 35, -1, -1, -1);
    const int n = nrpnOf(pad->PadPC().Par_Pad_XA());
    pad->ResetB()->Value = true;
    pad->P_A_D_Mouse_Down(0, 0);
    pad->P_A_D_Mouse_Drag(40, 0);
    pad->P_A_D_Mouse_Drag(85, 0);
    EXPECT_TRUE(out.packets().isEmpty());
    ASSERT_TRUE(pad->timerRunning());
    clock.advance(99);
    EXPECT_TRUE(out.packets().isEmpty());
    clock.advance(1);
    EXPECT_EQ(sent(), (QList<Nrpn>{{n, 63}}));
    pad->P_A_D_Mouse_Drag(170, 0);
    clock.advance(100);
    EXPECT_EQ(sent(), (QList<Nrpn>{{n, 63}, {n, 127}}));
    // An unchanged position sends nothing at a tick.
    clock.advance(100);
    EXPECT_EQ(sent().size(), 2);
    // Released: the next tick applies the last position, then the timer stops.
    pad->P_A_D_Mouse_Drag(0, 0);
    pad->P_A_D_Mouse_Up(0, 0);
    EXPECT_TRUE(pad->timerRunning());
    clock.advance(100);
    EXPECT_EQ(sent().size(), 3);
    EXPECT_EQ(sent().last(), Nrpn(n, 0));
    EXPECT_FALSE(pad->timerRunning());
    clock.advance(1000);
    EXPECT_EQ(sent().size(), 3);

    // Unticking the box stops the timer.
    pad->P_A_D_Mouse_Down(0, 0);
    pad->P_A_D_Mouse_Drag(50, 0);
    ASSERT_TRUE(pad->timerRunning());
    // A click flips the box, then tells.
    pad->ResetB()->Value = false;
    emit pad->ResetB()->Clicked();
    EXPECT_FALSE(pad->timerRunning());
    clock.advance(1000);
    EXPECT_EQ(sent().size(), 3);
    // ... and so does closing the panel.
    pad->ResetB()->Value = true;
    pad->show();
    pad->P_A_D_Mouse_Drag(60, 0);
    ASSERT_TRUE(pad->timerRunning());
    pad->hide();
    EXPECT_FALSE(pad->timerRunning());
}

TEST_F(PadPanel, TheSyncBoxSetsLayerSyncForEveryPanel)
{
    PadControl other;
    int refreshedBefore = 0;
    const Registration before = Ver_2_Module::addSyncBoxes([&refreshedBefore] { ++refreshedBefore; });
    Ver_2_Module::PAR_SYNC() = true;
    pad->ParSync()->Value = true;
    emit pad->ParSync()->Clicked();
    EXPECT_TRUE(Ver_2_Module::PadLayer_SYNC());
    EXPECT_FALSE(Ver_2_Module::PAR_SYNC());
    EXPECT_TRUE(other.ParSync()->Value);
    EXPECT_EQ(refreshedBefore, 1);
    Ver_2_Module::set_PAR_SYNC(true);
    EXPECT_FALSE(other.ParSync()->Value);
    EXPECT_FALSE(pad->ParSync()->Value);
    Ver_2_Module::PAR_SYNC() = false;
}

// A panel made after the switch hooks were replaced (a strip made anew) still has its box follow
// the layer sync: each panel registers itself when it is made.
TEST_F(PadPanel, APanelMadeAfterTheRefreshWasReplacedFollowsTheSync)
{
    FakeSwitchHooks replaced;
    {
        PadControl later;
        later.ParSync()->Value = false;
        Ver_2_Module::set_PAR_SYNC(false);
        pad->ParSync()->Value = true;
        emit pad->ParSync()->Clicked();
        EXPECT_TRUE(Ver_2_Module::PadLayer_SYNC());
        EXPECT_TRUE(later.ParSync()->Value);
        Ver_2_Module::set_PAR_SYNC(true);
        EXPECT_FALSE(later.ParSync()->Value);
    }
    // The panel is gone, and its registration with it (nothing reaches a deleted box).
    Ver_2_Module::set_PAD_SYNC(true);
    EXPECT_TRUE(Ver_2_Module::PadLayer_SYNC());
    EXPECT_TRUE(pad->ParSync()->Value);
    Ver_2_Module::PAR_SYNC() = false;
}

} // namespace
