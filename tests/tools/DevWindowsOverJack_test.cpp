// The developer windows against the simulated instrument over JACK: the sequencer data
// window's request, and an edit of the note list reaching the instrument's edit buffer.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "Ver2Simulator.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiOutput.h"
#include "core/model/Ver_2_Module.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "tools/DebSeq.h"
#include "tools/DebugSeq.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DevWindowsOverJack : public ::testing::Test
{
protected:
    // The parameter table is loaded once; the note test writes into its entries.
    static void SetUpTestSuite() { Ver_2_Module::Load_X6_Parameters(); }
    void SetUp() override
    {
        // No recording output: the windows' messages go to the simulated instrument over JACK.
        MIDI_Module::setOutput(nullptr);
        MIDI_Module::resetReceiveState();
        Key_Piano_Module::MIDI_CH() = 0;
        Declaration_Module::EVL_EDIT().SetData(QByteArray(2048, '\0'));
        // A fatal failure in these helpers ends SetUp, and gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
    }
    void TearDown() override
    {
        delete DebSeq::existing();
        delete DebugSeq::existing();
        stopSimulatorOnJack(sim);
        MIDI_Module::resetReceiveState();
    }

    // Members are built in this order and destroyed in reverse, so the globals guard outlives the
    // server and the simulator.
    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
};

TEST_F(DevWindowsOverJack, RequestReachesTheInstrumentAsAnEditBufferRequest)
{
    DebugSeq::showEditBuffer(TimerService::qt());
    // Clears what the instrument has received so far, so only the button's request is looked for.
    sim.clearReceived();
    DebugSeq::existing()->BevelButton1_Action();
    const QList<QByteArray> received = receivedUntilNow(sim, PatienceMs);
    EXPECT_TRUE(received.contains(QByteArray::fromHex("f0012f06f7")));
}

TEST_F(DevWindowsOverJack, TheNoteBitReachesTheInstrumentsEditBuffer)
{
    // 256 + 256 + 4 = 516: the third 128-byte track at step 5, whose note row is 1 + 4*2 = 9 and
    // whose column is 4.
    const int index = 256 + 128 * 2 + 4; // track 3, step 5
    QByteArray image(2048, '\0');
    image[index] = char(60);
    sim.setEditBuffer(image);
    Declaration_Module::EVL_EDIT().setByteAt(index, char(60));
    Ver_2_Module::ParV[size_t(index)]->xValue = 60;
    DebSeq::showAndFill();
    DebSeq *w = DebSeq::existing();
    w->seq_CellClick(9, 4);
    w->NoteHB_MouseDown();
    // The byte travels asynchronously, so the test polls events until it turns into 60 + 128 = 188
    // or PatienceMs runs out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return quint8(sim.editBuffer().at(index)) == 188; }, PatienceMs));
    EXPECT_EQ(w->seq()->item(10, 4)->text(), QStringLiteral("X"));
    EXPECT_EQ(w->NoteHB()->text(), QStringLiteral("X"));
}

} // namespace

#endif
