// The X-Y pad against the simulated instrument over JACK, on real timers: drags reach the
// instrument's edit buffer, and a flood of drags leaves no faster than the wire carries it,
// the last position arriving.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "Ver2Simulator.h"
#include "core/app/Key_Piano_Module.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/WireClock.h"
#include "core/app/Declaration_Module.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/newUpdateModule.h"
#include "support/HandOverTimes.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "controls/PadControl.h"
#include "controls/PadPresetClass.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PadOverJack : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Ver_2_Module::Load_X6_Parameters(); }
    void SetUp() override
    {
        MIDI_Module::setOutput(nullptr);
        MIDI_Module::resetReceiveState();
        Key_Piano_Module::MIDI_CH() = 0;
        Ver_2_Module::PadLayer_SYNC() = false;
        Ver_2_Module::PAR_SYNC() = false;
        newUpdateModule::UNDO_PARAM().Reset();
        Declaration_Module::EVL_EDIT().SetData(QByteArray(2048, '\0'));
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        sim.setEditBuffer(QByteArray(2048, '\0'));
        pad = std::make_unique<PadControl>();
        // A-X entry 35, B-X entry 36, no Y axes.
        pad->SetMousePad("test", 35, 36, -1, -1);
        a = pad->PadPC().Par_Pad_XA();
        b = pad->PadPC().Par_Pad_XB();
    }
    void TearDown() override
    {
        pad.reset();
        stopSimulatorOnJack(sim);
        MIDI_Module::resetReceiveState();
    }

    // Waits until the pad's last step and everything before it have reached the instrument.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !pad->gate().hasPending(); }, PatienceMs));
        (void)receivedUntilNow(sim, PatienceMs);
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    std::unique_ptr<PadControl> pad;
    qint64 a = -1;
    qint64 b = -1;
};

TEST_F(PadOverJack, DragsReachTheEditBufferAndAPressChainIsOneUndoStep)
{
    ASSERT_EQ(Ver_2_Module::ParV[size_t(a)]->Max, 127);
    const qint64 bMax = Ver_2_Module::ParV[size_t(b)]->Max;
    ASSERT_TRUE(pad->P_A_D_Mouse_Down(0, 0));
    pad->P_A_D_Mouse_Drag(85, 10);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(quint8(sim.editBuffer().at(a)), 63);
    EXPECT_EQ(quint8(sim.editBuffer().at(b + 1024)), PadControl::axisValue(85, bMax));
    pad->P_A_D_Mouse_Drag(170, 10);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(quint8(sim.editBuffer().at(a)), 127);
    EXPECT_EQ(quint8(sim.editBuffer().at(b + 1024)), PadControl::axisValue(170, bMax));
    pad->P_A_D_Mouse_Up(170, 10);
    pad->P_A_D_Mouse_Down(0, 0);
    int padSteps = 0;
    const UndoClass &u = newUpdateModule::UNDO_PARAM();
    for (int i = 0; i < u.undoCount(); ++i)
        padSteps += u.Description[size_t(i)] == QStringLiteral("Pad Changes");
    EXPECT_EQ(padSteps, 1);
}

TEST_F(PadOverJack, AFloodOfDragsLeavesAtWireSpeedAndTheLastPositionArrives)
{
    ASSERT_TRUE(pad->P_A_D_Mouse_Down(0, 0));
    // Wait until what the press sent has left, so that the flood starts on a free wire.
    ASSERT_NO_FATAL_FAILURE(settle());
    sim.clearReceived();
    HandOverTimes handOver(*MIDI_Module::output());
    MIDI_Module::setOutput(&handOver);
    QElapsedTimer clock;
    clock.start();
    // 200 drags in 50 ms, each to a new value of A-X.
    constexpr int Drags = 200;
    for (int k = 0; k < Drags; ++k) {
        while (clock.nsecsElapsed() < k * 250'000LL)
            QCoreApplication::processEvents();
        pad->P_A_D_Mouse_Drag(1 + (k * 37) % 169, 50);
    }
    pad->P_A_D_Mouse_Drag(170, 50);
    // The last step is the last thing sent: once it is in the edit buffer, everything is there.
    const qint64 bMax = Ver_2_Module::ParV[size_t(b)]->Max;
    const quint8 lastB = quint8(PadControl::axisValue(170, bMax));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QByteArray e = sim.editBuffer();
            return quint8(e.at(a)) == 127 && quint8(e.at(b + 1024)) == lastB;
        },
        PatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.received().size() >= handOver.packets.size(); }, PatienceMs));

    // Everything handed over arrived, in order: steps of two NRPNs (A-X, then B-X), 8 messages
    // of 24 bytes.
    const QList<QByteArray> received = sim.received();
    EXPECT_EQ(received, handOver.packets);
    ASSERT_EQ(handOver.packets.size(), handOver.atNanos.size());
    ASSERT_GE(handOver.packets.size(), 16);
    ASSERT_EQ(handOver.packets.size() % 8, 0);
    const qsizetype steps = handOver.packets.size() / 8;

    // Each step is handed to the port once the one before has crossed the wire, by the clock the
    // editor keeps of it. A step handed over sooner would queue behind the one before on the
    // cable, and over a long drag those waits add up to a lag the user hears, so no allowance is
    // made: both times are read from one clock, and a loaded machine only makes the gaps longer.
    // (Where the instrument receives them the gaps may well be shorter: a JACK cycle that runs
    // late carries every step handed over meanwhile at once. The cable spaces those again, and
    // the wait is the machine's, not the pad's.)
    const qint64 stepWireNs = WireClock::wireNanos(24);
    QStringList gaps;
    for (qsizetype s = 1; s < steps; ++s)
        gaps << QString::number((handOver.atNanos[s * 8] - handOver.atNanos[(s - 1) * 8]) / 1e6, 'f', 2);
    SCOPED_TRACE(("hand-over gaps in ms: " + gaps.join(QLatin1Char(' '))).toStdString());
    for (qsizetype s = 1; s < steps; ++s)
        EXPECT_GE(handOver.atNanos[s * 8] - handOver.atNanos[(s - 1) * 8], stepWireNs) << "step " << s;
    // Far fewer steps than drags: the waiting position was replaced.
    EXPECT_LT(steps, Drags / 2);
    EXPECT_GT(pad->gate().replacedCount(), 0);
}

} // namespace

#endif
