// The gated sequencer window in the whole program, started as main() starts it, against the
// simulated instrument on a private JACK server: step drags, reset boxes, RESET and the BPM knob
// reach the instrument, and the instrument's step changes and programs reach the window.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "GatedJackFixture.h"

using GatedOverJack = GatedJackFixture;

TEST_F(GatedOverJack, StripsAndButtonsReachTheInstrumentOnBothLayers)
{
    for (Layer layer : BothLayers) {
        SCOPED_TRACE(layerNumber(layer));
        SeqCON *panel = openFromMenu(layer);
        ASSERT_NE(panel, nullptr);
        const int base = 140 + 1024 * layerNumber(layer);
        const int nrpnBase = 192 + 2048 * layerNumber(layer);

        // A drag on track 1, step 1, to y 20.
        SeqClass *track1 = panel->SeqC(0);
        QTest::mousePress(track1, Qt::LeftButton, {}, QPoint(10, 60));
        QTest::mouseMove(track1, QPoint(10, 20));
        QTest::mouseRelease(track1, Qt::LeftButton, {}, QPoint(10, 20));
        EXPECT_EQ(edit().byteAt(base), 125);
        EXPECT_EQ(track1->mValue[0], 125);
        EXPECT_TRUE(instrumentHas(base, 125));

        // A received step moves its slider: step 2 of tracks 1 and 3 go to 37.
        sim.turnParameter(nrpnBase + 1, 37);
        sim.turnParameter(nrpnBase + 33, 37);
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->SeqC(2)->mValue[1] == 37 && track1->mValue[1] == 37; }, PatienceMs));
        EXPECT_EQ(edit().byteAt(base + 1), 37);

        // Reset boxes: track 1 goes 126, 127, 37; track 3 goes 126, 37.
        const QPoint box(28 + 10, 8);
        for (int expected : {126, 127, 37}) {
            click(track1, box);
            EXPECT_EQ(edit().byteAt(base + 1), expected);
            EXPECT_TRUE(instrumentHas(base + 1, expected));
        }
        for (int expected : {126, 37}) {
            click(panel->SeqC(2), box);
            EXPECT_EQ(edit().byteAt(base + 33), expected);
            EXPECT_TRUE(instrumentHas(base + 33, expected));
        }

        // RESET on the all-zero track 2 sends 16 NRPNs of 126; a second RESET clears them.
        (void)receivedUntilNow(sim, PatienceMs);
        click(panel->But_R(1), QPoint(20, 8));
        ASSERT_TRUE(QTest::qWaitFor([&] { return nrpns().size() >= 16; }, PatienceMs));
        QList<std::pair<int, int>> expected;
        for (int k = 0; k < 16; ++k)
            expected.append({nrpnBase + 16 + k, 126});
        EXPECT_EQ(nrpns(), expected);
        sim.clearReceived();
        click(panel->But_R(1), QPoint(20, 8));
        ASSERT_TRUE(QTest::qWaitFor([&] { return nrpns().size() >= 16; }, PatienceMs));
        for (auto &pair : expected)
            pair.second = 0;
        EXPECT_EQ(nrpns(), expected);

        // The BPM knob sends its NRPN and records an undo step.
        (void)receivedUntilNow(sim, PatienceMs);
        const int undoBefore = newUpdateModule::UNDO_PARAM().undoCount();
        Prefer_Module::Pref_Control()[1] = 1; // knobs follow the vertical movement
        SeqGrp_Class *clock = panel->SGrp(11);
        const QPoint knob(16 + 30, 16 + 30);
        QTest::mousePress(clock, Qt::LeftButton, {}, knob);
        QTest::mouseMove(clock, knob - QPoint(0, 6));
        QTest::mouseRelease(clock, Qt::LeftButton, {}, knob - QPoint(0, 6));
        const int bpm = edit().byteAt(130 + 1024 * layerNumber(layer));
        EXPECT_GT(bpm, 100);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !nrpns().isEmpty() && nrpns().last().second == bpm; }, PatienceMs));
        for (const auto &n : nrpns())
            EXPECT_EQ(n.first, 179 + 2048 * layerNumber(layer));
        EXPECT_GT(newUpdateModule::UNDO_PARAM().undoCount(), undoBefore);

        // The instrument's 64 step bytes are the editor's, once all sent before has arrived.
        (void)receivedUntilNow(sim, PatienceMs);
        EXPECT_EQ(sim.editBuffer().mid(base, 64), edit().image().mid(base, 64));
    }
}

TEST_F(GatedOverJack, AReceivedProgramReloadsTheWindow)
{
    SeqCON *panel = openFromMenu(Layer::A);
    ASSERT_NE(panel, nullptr);
    QByteArray slot = gatedImage("Steps In A Slot");
    for (int i = 0; i < 64; ++i)
        slot[140 + i] = char(i + 20);
    slot[111] = 5;
    slot[114] = 53;
    slot[138] = 2;
    slot[131] = 7;
    const QByteArray kept = Declaration_Module::V2_PROG()[2][9].image();
    Declaration_Module::V2_PROG()[2][9].SetData(slot);
    sim.setProgram(2, 9, slot);
    sim.selectProgram(2, 9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit().image() == slot; }, PatienceMs));
    for (int t = 0; t < 4; ++t)
        for (int s = 0; s < 16; ++s)
            EXPECT_EQ(panel->SeqC(t)->mValue[s], 20 + 16 * t + s);
    for (int index : {111, 114, 138, 131})
        EXPECT_EQ(Ver_2_Module::GateV[std::size_t(index)]->xValue, quint8(slot[index])) << index;
    Declaration_Module::V2_PROG()[2][9].SetData(kept);
}

TEST_F(GatedOverJack, AStepChangedWhileTheWindowIsClosedIsSentAndOpensNothing)
{
    openFromMenu(Layer::A);
    SeqGATE::existing()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(SeqGATE::existing(), nullptr);
    Declaration_Module::EVL_GATE()->Send_SeqStep(Layer::B, 40, 88);
    EXPECT_TRUE(instrumentHas(1164 + 40, 88));
    EXPECT_EQ(edit().byteAt(1204), 88);
    EXPECT_EQ(SeqGATE::existing(), nullptr);
}

#endif
