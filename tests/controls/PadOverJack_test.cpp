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
        MIDI_Module::receiveHooks() = {};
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
        MIDI_Module::receiveHooks() = {};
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
    sim.clearReceived();
    QElapsedTimer clock;
    clock.start();
    // 200 drags in 50 ms, each to a new value of A-X.
    for (int k = 0; k < 200; ++k) {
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

    // The received controllers come in steps of two NRPNs (A-X, then B-X): 8 messages, 24 bytes.
    const QList<QByteArray> received = sim.received();
    const QList<qint64> at = sim.receivedAtUs();
    ASSERT_EQ(received.size(), at.size());
    ASSERT_GE(received.size(), 16);
    ASSERT_EQ(received.size() % 8, 0);
    const qint64 stepWireUs = WireClock::wireNanos(24) / 1000;
    QStringList gaps;
    for (qsizetype s = 8; s < at.size(); s += 8)
        gaps << QString::number((at[s] - at[s - 8]) / 1000.0, 'f', 1);
    SCOPED_TRACE(("gaps in ms: " + gaps.join(QLatin1Char(' '))).toStdString());
    for (qsizetype s = 8; s < at.size(); s += 8) {
        EXPECT_GE(at[s] - at[s - 8], stepWireUs - JackServer::CycleUs) << "step " << s / 8;
        EXPECT_GE(at[s] - at[0], stepWireUs * (s / 8) - JackServer::CycleUs) << "from the first to step " << s / 8;
    }
    // Far fewer steps than drags: the waiting position was replaced.
    EXPECT_LT(received.size() / 8, 100);
    EXPECT_GT(pad->gate().replacedCount(), 0);
}

} // namespace

#endif
