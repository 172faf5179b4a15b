// Requests and dumps against the simulated instrument on real JACK MIDI ports (a private JACK
// server per test process).
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "DumpFixture.h"
#include "core/app/Session.h"

#include "support/JackServer.h"
#include "support/Patience.h"
#include "support/MidiGlobalsGuard.h"
#include "support/SimulatorConnection.h"
#include "support/TempFolders.h"
#include "Ver2Simulator.h"

#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/RtMidiBackend.h"
#include "core/midi/ZZZZZ_ProgramSend.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// The instrument's images: bytes 2046 and 2047 at 0, as they read after a trip through a dump.
QByteArray simImage(int seed) { return dumpImage(seed + 500); }

} // namespace

class DumpsOverJack : public DumpFixture
{
protected:
    void SetUp() override
    {
        DumpFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));

        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
    }

    void TearDown() override
    {
        stopSimulatorOnJack(sim);
        DumpFixture::TearDown();
    }

    TempFolders folders;
    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
};

TEST_F(DumpsOverJack, TheEditBufferRequestIsAnsweredAndUnpackedIntoTheEditBuffer)
{
    sim.setEditBuffer(simImage(1));
    ZUZ_MIDI_Module::req_DUMP_toSAVE();
    ASSERT_TRUE(QTest::qWaitFor([] { return Declaration_Module::EVL_EDIT().image() == simImage(1); }, PatienceMs));
    EXPECT_EQ(sim.received(), QList<QByteArray>{Ver2Sysex::editBufferRequest()});
    EXPECT_TRUE(session().onLine.ON_LINE);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !actions.isEmpty(); }, PatienceMs));
    EXPECT_EQ(actions, QStringList{QStringLiteral("save Prog 501")});
    EXPECT_EQ(shown, QStringList{QStringLiteral("Prog 501")});
    clock.advance(ZUZ_MIDI_Module::EditReplyTimeoutMs);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DumpsOverJack, ASilentInstrumentGivesCheckConnectionAfter1200Ms)
{
    sim.setSilent(true);
    ZUZ_MIDI_Module::req_DUMP_toLIB();
    ASSERT_TRUE(sim.waitForReceived(1, Patience));
    // A silent simulator queues no answer, so none can be on its way: no wait is needed.
    clock.advance(ZUZ_MIDI_Module::EditReplyTimeoutMs - 1);
    EXPECT_TRUE(messages.texts().isEmpty());
    clock.advance(1);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Check connection.")});
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_FALSE(session().onLine.ON_LINE);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(9999));
}

TEST_F(DumpsOverJack, ReceivingAllUserBanksRuns512PairsAndCopiesTheInstrumentsBanks)
{
    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 128; ++p)
            sim.setProgram(b, p, simImage(b * 128 + p));
    window.delayMs = 0;
    window.start(MIDI_Module::ReceiveAllUser);
    // Under a fully parallel test run the 512 round trips can take minutes; the wait ends as soon as they are done.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.closed; }, 280000)) << "stopped at " << window.bank << "/" << window.program;

    const QList<QByteArray> received = sim.received();
    ASSERT_EQ(received.size(), 512);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(received.at(i), Ver2Sysex::programRequest(i / 128, i % 128)) << i;
    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 128; ++p)
            ASSERT_EQ(Declaration_Module::V2_PROG()[b][p].image(), sim.program(b, p)) << b << "/" << p;
    EXPECT_EQ(refreshed, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(window.askedAgain, 0);
    EXPECT_FALSE(session().bankReceive.Receive_ON);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(9999));
}

TEST_F(DumpsOverJack, AWriteReachesTheInstrumentsSlot)
{
    V2_program program;
    program.SetData(simImage(7));
    ZZZZZ::Send_Write_Program(program, 2, 33, true);
    // The simulator logs a message before it applies it: wait for the slot itself.
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim.program(2, 33) == simImage(7); }, PatienceMs));
    EXPECT_EQ(sim.received().first(), Ver2Sysex::programDump(2, 33, simImage(7)));
    EXPECT_EQ(Declaration_Module::V2_PROG()[2][33].image(), simImage(7));

    // An edit-buffer send reaches the instrument's edit buffer the same way.
    program.SetData(simImage(8));
    (void)ZZZZZ::Send_Edit_Program(program, false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim.editBuffer() == simImage(8); }, PatienceMs));
    EXPECT_EQ(sim.received().size(), 2);
}

// On a link paced like a MIDI cable every byte takes 320 µs each way: a program dump written
// to the instrument is stored no sooner than its wire time after it left, and an edit buffer
// asked for arrives no sooner than the wire time of the request and the dump.
TEST_F(DumpsOverJack, OnALinkPacedLikeACableMessagesTakeTheirWireTime)
{
    sim.setWirePaced(true);
    const auto wireMs = [](qsizetype bytes) { return bytes * Ver2Simulator::WireUsPerByte / 1000; };

    V2_program program;
    program.SetData(simImage(7));
    QElapsedTimer sent;
    sent.start();
    ZZZZZ::Send_Write_Program(program, 2, 33, true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim.program(2, 33) == simImage(7); }, PatienceMs + 1000));
    EXPECT_GE(sent.elapsed(), wireMs(Ver2Sysex::programDump(2, 33, simImage(7)).size()));

    sim.setEditBuffer(simImage(1));
    sent.restart();
    ZUZ_MIDI_Module::req_DUMP_toSAVE();
    ASSERT_TRUE(QTest::qWaitFor([] { return Declaration_Module::EVL_EDIT().image() == simImage(1); }, PatienceMs + 1000));
    EXPECT_GE(sent.elapsed(), wireMs(Ver2Sysex::editBufferRequest().size() + Ver2Sysex::editBufferDump(simImage(1)).size()));
}

#endif
