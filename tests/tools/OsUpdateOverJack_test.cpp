// The OS update against the simulated instrument over JACK: the file arrives byte for byte,
// in pieces of 12 bytes on the instrument's port, paced, while the program keeps running.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "OsUpdateFixture.h"

#include "Ver2Simulator.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"

#include <algorithm>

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

    // Arrival times of the messages, each ten pieces: from message k's first piece to the last
    // message's first piece lie (249 - k) * 10 pieces, each followed by its 1 ms pause. A
    // time is stamped at the start of the cycle that carries the piece: no earlier than the
    // piece left, up to a cycle later, more when the loaded server runs that cycle late. A
    // late stamp of the last message only lengthens the span; a late stamp of the first
    // shortens it, so the span is measured from the best of the first ten messages.
    ASSERT_TRUE(runUntil([&] { return sim.received().size() >= 250; }, PatienceMs));
    const QList<qint64> at = sim.receivedAtUs();
    ASSERT_GE(at.size(), 250);
    double usPerPiece = 0;
    for (int k = 0; k < 10; ++k)
        usPerPiece = std::max(usPerPiece, double(at[249] - at[k] + JackServer::CycleUs) / ((249 - k) * 10));
    EXPECT_GE(usPerPiece, 1000.0);

    const QList<QByteArray> received = receivedUntilNow(sim, PatienceMs);
    EXPECT_EQ(received.join(), data);
    // Pieces counted on the instrument's port: the file's, then the marker.
    EXPECT_EQ(sim.eventCount() - eventsBefore, Pieces + 1);
}

} // namespace

#endif
