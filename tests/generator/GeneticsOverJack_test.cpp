// The genetics view against the simulated instrument on real JACK MIDI ports: the audition of
// parents and offspring, a breeding's rows, and "Write" to an instrument that does not answer.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "GeneticsFixture.h"
#include "core/app/Session.h"

#include "controls/LedCheckBox.h"
#include "controls/QlbBut.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "Ver2Simulator.h"

#include <QElapsedTimer>

namespace {

// The genetics fixture with its recorded output replaced by real JACK ports to a running
// simulator. Each test starts with the view open and the simulator's record of received messages
// empty.
class GeneticsOverJack : public GeneticsFixture
{
protected:
    void SetUp() override
    {
        GeneticsFixture::SetUp();
        // Drops the recording output that the base SetUp installed, so that sends leave through
        // the port layer's output rather than being recorded.
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        // A fatal failure in SetUp skips the test body, so no test runs without a started and
        // connected simulator.
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        // The view opens only after the connection, and the received record is cleared after the
        // opening, so what the opening sends is not counted by any test.
        open();
        sim.clearReceived();
    }
    void TearDown() override
    {
        // Stops a reply wait that a Write may have started and lowers the request flags before the
        // simulator stops and the base fixtures reset their globals.
        ZUZ_MIDI_Module::editReplyTimer().stop();
        ZUZ_MIDI_Module::lowerRequestFlags();
        stopSimulatorOnJack(sim);
        GeneticsFixture::TearDown();
    }

    // The exact bytes of an edit-buffer dump of the program, for comparing with what the simulator
    // received.
    static QByteArray dumpOf(const V2_program &p) { return ZZZZZ::Format_V2_program_Edit(p); }
    // The instrument's edit buffer holds the program (the last two bytes do not travel).
    void expectInstrumentHolds(const V2_program &p)
    {
        // Only the first 2046 bytes of each image are compared.
        EXPECT_EQ(sim.editBuffer().left(2046), p.image().left(2046));
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
};

} // namespace

// With Auto Audition on, a parent press sends that parent's dump, and a second press on the same
// row sends it again. After the box is turned off, presses on either picker send nothing and the
// instrument keeps the first parent.
TEST_F(GeneticsOverJack, ParentPressesSendTheirDumpOnlyWithAutoAudition)
{
    const V2_program &mom = Declaration_Module::V2_PROG()[0][6];
    // Row 6 of user bank 1 is slot [0][6] of the store.
    pick(view->PrGM(), 6);
    pick(view->PrGM(), 6);
    EXPECT_EQ(receivedUntilNow(sim, PatienceMs), (QList<QByteArray>{dumpOf(mom), dumpOf(mom)}));
    expectInstrumentHolds(mom);

    // The first click on the box turns AutoSend off, as the ASSERT checks before any further
    // press.
    QTest::mouseClick(view->AutoD(), Qt::LeftButton);
    ASSERT_FALSE(view->AutoSend);
    pick(view->PrGD(), 9);
    pick(view->PrGM(), 2);
    EXPECT_TRUE(receivedUntilNow(sim, PatienceMs).isEmpty());
    expectInstrumentHolds(mom);
}

TEST_F(GeneticsOverJack, MixListsTheOffspringAndARowIsAuditioned)
{
    QTest::mouseClick(view->AutoD(), Qt::LeftButton); // the parents go unheard
    // Mode 0 ("Mix") from user bank 1 rows 2 and 9, with the box off so that the parent picks send
    // nothing.
    breed(2, 9, 0);
    ASSERT_EQ(view->List_Kids()->ListCount(), 128);
    for (int i = 0; i < 128; ++i) {
        // Numbers are padded to two digits: row 0 shows "01", row 8 "09", row 9 "10" and row 127
        // "128".
        EXPECT_EQ(view->List_Kids()->Cell(i, 0), i < 9 ? QStringLiteral("0%1").arg(i + 1) : QString::number(i + 1));
        EXPECT_EQ(view->List_Kids()->Cell(i, 1), QString::fromUtf8(Declaration_Module::MW_Kid()[size_t(i)].Name()));
    }
    EXPECT_TRUE(receivedUntilNow(sim, PatienceMs).isEmpty());

    // The box is turned back on, so the row click that follows is auditioned.
    QTest::mouseClick(view->AutoD(), Qt::LeftButton);
    click(view->List_Kids(), 5);
    EXPECT_EQ(receivedUntilNow(sim, PatienceMs), QList<QByteArray>{dumpOf(Declaration_Module::MW_Kid()[5])});
    expectInstrumentHolds(Declaration_Module::MW_Kid()[5]);
    // The audition also loads the offspring into the editor's buffer.
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), Declaration_Module::MW_Kid()[5].image()) << "the editor shows it";
}

TEST_F(GeneticsOverJack, WriteToASilentInstrumentSaysCheckConnection)
{
    // The simulator receives but never answers, so the Write request gets no reply.
    sim.setSilent(true);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(view->BUT_WRITE(), Qt::LeftButton);
    // Waits for the Write request to arrive before comparing it, so the check does not depend on
    // wire timing.
    ASSERT_TRUE(sim.waitForReceived(1, Patience));
    EXPECT_EQ(receivedUntilNow(sim, PatienceMs), QList<QByteArray>{QByteArray::fromHex("F0012F06F7")});
    // The message appears only after the edit reply timeout, so the wait allows three patience
    // periods.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.texts().isEmpty(); }, 3 * PatienceMs));
    // Shows that the message waits for the full reply timeout, with 20 ms allowed for timer
    // granularity.
    EXPECT_GE(clock.elapsed(), ZUZ_MIDI_Module::EditReplyTimeoutMs - 20);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Check connection.")});
    // The failed write leaves the write request flag lowered.
    EXPECT_FALSE(session().requests.WRITE_ADD_toWRITE);
}

#endif
