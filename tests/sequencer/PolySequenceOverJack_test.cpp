// Poly sequence edits against the simulated instrument on real JACK MIDI ports (a private JACK
// server per test process).
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "PolyFixture.h"

#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "support/TempFolders.h"
#include "Ver2Simulator.h"

#include <QTest>

class PolySequenceOverJack : public PolyFixture
{
protected:
    void SetUp() override
    {
        PolyFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
    }

    void TearDown() override
    {
        stopSimulatorOnJack(sim);
        PolyFixture::TearDown();
    }

    TempFolders folders;
    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
};

TEST_F(PolySequenceOverJack, StepEditsReachTheInstrumentsEditBuffer)
{
    // Both sides start from the same program.
    QByteArray start(2048, '\0');
    for (int i = 0; i < 2048; ++i)
        start[i] = char((i * 5 + 3) & 0x7F);
    edit().SetData(start);
    sim.setEditBuffer(start);

    seq().Note_xCreate(Layer::B, 0, 0, 60);
    ASSERT_TRUE(sim.waitForReceived(8, Patience));
    QList<QByteArray> received = sim.received();
    auto nrpnOf = [&](int k) {
        return int(quint8(received.at(k).at(2))) * 128 + int(quint8(received.at(k + 1).at(2)));
    };
    EXPECT_EQ(nrpnOf(0), 2324);
    EXPECT_EQ(nrpnOf(4), 2388);

    seq().Send_Sequencer_Velocity(Layer::A, 2, 9, 77);
    seq().Send_Sequencer_Tie(Layer::A, 2, 10, 1);
    seq().Send_Sequencer_Tie(Layer::B, 5, 63, 1);
    seq().Note_xDelete(Layer::B, 0, 0);
    seq().Send_Sequencer_Length(Layer::A, 15);
    ASSERT_TRUE(sim.waitForReceived(4 * (2 + 4 + 64), Patience));
    received = sim.received();
    QList<int> lengthNrpns;
    for (int k = 4 * 6; k < received.size(); k += 4)
        lengthNrpns.append(nrpnOf(k));
    QList<int> expected;
    for (int n = 340; n <= 403; ++n)
        expected.append(n);
    EXPECT_EQ(lengthNrpns, expected);
    // The simulator applies each message after logging it: wait for the image itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.editBuffer() == edit().image(); }, PatienceMs));
    EXPECT_NE(edit().image(), start);
    EXPECT_EQ(seq().SequencerLen(Layer::A, 0), 15);
}

#endif
