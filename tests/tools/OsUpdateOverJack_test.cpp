// The OS update against the simulated instrument over JACK: the file arrives byte for byte,
// in pieces of 12 bytes on the instrument's port, paced, while the program keeps running.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "OsUpdateFixture.h"

#include "Ver2Simulator.h"
#include "core/midi/MidiOutput.h"
#include "support/HandOverTimes.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"


#include <QProgressBar>
#include <QTest>
#include <QTimer>

namespace {

class OsUpdateOverJack : public OsUpdateFixture
{
protected:
    void SetUp() override
    {
        OsUpdateFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        sim.clearReceived();
    }

    void TearDown() override
    {
        stopSimulatorOnJack(sim);
        OsUpdateFixture::TearDown();
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
};

TEST_F(OsUpdateOverJack, ThirtyThousandBytesArriveWhole)
{
    const QByteArray data = osFile(30000, 120); // 250 messages of ten 12-byte pieces
    constexpr int Pieces = (30000 + 11) / 12;
    int eventsBefore = 0;
    int idleFires = 0;
    int idleFiresWhileSending = 0;
    // Every piece noted where it is handed to the port.
    HandOverTimes handOver(*MIDI_Module::output());
    MIDI_Module::setOutput(&handOver);
    runUpdate(data, [&](M_UP &w) {
        QTimer idle;
        idle.setInterval(0);
        QObject::connect(&idle, &QTimer::timeout, [&] { ++idleFires; });
        idle.start();
        eventsBefore = sim.eventCount();
        w.StartCom->click();
        clock.advance(500);
        ASSERT_EQ(w.state(), M_UP::State::Sending);
        const int firesAtStart = idleFires;
        ASSERT_TRUE(runUntil([&] { return w.state() != M_UP::State::Sending; }, PatienceMs * 2));
        idleFiresWhileSending = idleFires - firesAtStart;
        EXPECT_EQ(w.state(), M_UP::State::Waiting);
        EXPECT_EQ(w.PBar->value(), Pieces);
        w.close(); // after the send the close box closes
    });
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(questions.isEmpty());
    // The event loop kept turning: the idle timer fired many times while the pieces left.
    EXPECT_GT(idleFiresWhileSending, Pieces);

    MIDI_Module::setOutput(&handOver.inner);

    // The pace, where the pieces are handed to the port: each piece is followed by its 1 ms
    // pause, on a timer that never fires early, so piece n is handed over no sooner than n ms
    // after the first (a timer that fired late may catch up, so two pieces can come close, but
    // never ahead of that schedule). The slack of one pause covers the moment between the first
    // piece and the start of the pauses' timer. (Where the instrument receives them the pieces
    // come several to a JACK cycle, and a cycle that runs late carries every piece handed over
    // meanwhile at once.)
    ASSERT_EQ(handOver.packets.size(), Pieces);
    EXPECT_EQ(handOver.packets.join(), data);
    qsizetype early = -1;
    for (qsizetype n = 1; n < handOver.atNanos.size() && early < 0; ++n)
        if (handOver.atNanos[n] - handOver.atNanos[0] < (n - 1) * 1'000'000)
            early = n;
    EXPECT_EQ(early, -1) << "piece " << early << " was handed over "
                         << (early > 0 ? (handOver.atNanos[early] - handOver.atNanos[0]) / 1000 : 0)
                         << " us after the first";

    const QList<QByteArray> received = receivedUntilNow(sim, PatienceMs);
    EXPECT_EQ(received.join(), data);
    // Pieces counted on the instrument's port: the file's, then the marker.
    EXPECT_EQ(sim.eventCount() - eventsBefore, Pieces + 1);
}

} // namespace

#endif
