// The banks view against the simulated instrument over JACK: a click on a row loads that
// program, and the swap of two bank programs writes both slots and ignores the echo.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "BanksFixture.h"
#include "TravellingImage.h"

#include "core/app/Session.h"
#include "editor/EditXFixture.h"

#include "Ver2Simulator.h"
#include "banks/BankLista_cont.h"
#include "banks/PRBK_cont.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "support/JackServer.h"
#include "support/Patience.h"
#include "support/MidiGlobalsGuard.h"
#include "support/SimulatorConnection.h"

#include <QTest>

namespace {

// Returns a reference to the live image. The qWaitFor lambdas therefore read the slot's current
// content on every poll.
const QByteArray &slot(int bank, int program)
{
    return Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].image();
}

// The members are destroyed in reverse order of declaration. The simulator goes first, then the
// JACK server, and the MIDI globals guard last.
class BanksOverJack : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        MIDI_Module::resetReceiveState();
        // The route table is emptied before the dump handlers are installed, so no route from an
        // earlier test remains.
        ZUZ_MIDI_Module::routes() = {};
        ZUZ_MIDI_Module::installDumpHandlers();
        fillBankStore();
        // Banks 0, 2 and 6 hold every slot these tests send, load or swap (2/10, 0/5, 6/9, 2/20,
        // 2/21).
        for (int b : {0, 2, 6})
            for (int p = 0; p < 128; ++p)
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(travelling(slot(b, p)));
        Key_Piano_Module::MIDI_CH() = 0;
        Declarations::GONOT() = false;
        session().exchange.Exch_Bn_A = session().exchange.Exch_Bn_B = -1;
        session().exchange.EXCH_ENA = false;
        // The simulator must be running and connected before openWindow(). A failed ASSERT in
        // SetUp skips the test body.
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        openWindow();
    }

    void TearDown() override
    {
        // The simulator is stopped and the routes cleared before the base teardown closes the
        // window.
        stopSimulatorOnJack(sim);
        ZUZ_MIDI_Module::routes() = {};
        MIDI_Module::resetReceiveState();
        session().exchange.EXCH_ENA = false;
        EditXFixture::TearDown();
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
};

TEST_F(BanksOverJack, AClickOnRowTenOfListTwoLoadsThatProgram)
{
    const QByteArray instrument = travelling(imageNamed("On The Instrument", '\x21', 4));
    sim.setProgram(2, 10, instrument);
    V2_FunctionsModule::OrganizeEdit(MainView::Banks);
    List_Box_Class *list = prbk()->BankHolder()->PgGrid(2);
    const QModelIndex row = list->model()->index(10, 0);
    list->scrollTo(row);
    sim.clearReceived();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).topLeft() + QPoint(30, 10));

    // A click sends three messages: bank select, program change, and the SysEx request.
    ASSERT_TRUE(sim.waitForReceived(3, Patience));
    EXPECT_EQ(sim.received(), (QList<QByteArray>{QByteArray("\xB0\x20\x02", 3), QByteArray("\xC0\x0A", 2),
                                                 QByteArray("\xF0\x01\x2F\x05\x02\x0A\xF7", 7)}));
    // The instrument's reply arrives asynchronously. The test waits for it to reach both the bank
    // slot and the edit buffer, EVL_EDIT.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slot(2, 10) == instrument; }, PatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Declaration_Module::EVL_EDIT().image() == instrument; }, PatienceMs));
    EXPECT_EQ(session().slot.Cur_SBn, 2);
    EXPECT_EQ(session().slot.Cur_SPr, 10);
    EXPECT_EQ(list->ListIndex(), 10);
}

TEST_F(BanksOverJack, ASwapWritesBothSlotsAndDropsTheEchoOnce)
{
    // These are value copies taken before the exchange overwrites both slots. slot() itself
    // returns a reference.
    const QByteArray u1p5 = slot(0, 5);
    const QByteArray f3p9 = slot(6, 9);
    sim.setProgram(0, 5, u1p5);
    sim.setProgram(6, 9, f3p9);
    sim.clearReceived();
    // Source A is 0/5 and source B is 6/9. Once both are set, is_Exchange_Ready() must report true
    // before Exchange_Execute().
    Bank_Module::Exchange_SetSource_A(0, 5);
    Bank_Module::Exchange_SetSource_B(6, 9);
    ASSERT_TRUE(Bank_Module::is_Exchange_Ready());
    Bank_Module::Exchange_Execute();

    // Two dumps, the second source's slot first.
    ASSERT_TRUE(sim.waitForReceived(2, Patience));
    const QList<QByteArray> sent = sim.received();
    ASSERT_EQ(sent.size(), 2);
    // The first dump writes A's image into B's slot. The second writes B's image into A's slot.
    EXPECT_EQ(sent[0], Ver2Sysex::programDump(6, 9, u1p5));
    EXPECT_EQ(sent[1], Ver2Sysex::programDump(0, 5, f3p9));
    // The simulator stores a dump just after it noted its arrival.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.program(0, 5) == f3p9; }, PatienceMs));
    EXPECT_EQ(sim.program(6, 9), u1p5);
    EXPECT_EQ(sim.program(0, 5), f3p9);
    EXPECT_EQ(slot(6, 9), u1p5);
    EXPECT_EQ(slot(0, 5), f3p9);
    // After execution, both bank sources are back at -1 and the exchange is no longer ready.
    EXPECT_EQ(session().exchange.Exch_Bn_A, -1);
    EXPECT_EQ(session().exchange.Exch_Bn_B, -1);
    EXPECT_FALSE(Bank_Module::is_Exchange_Ready());
    // The cast relies on EditXFixture's clock supplying ManualTimer objects. The timer must be due
    // 500 ms after the current clock time.
    auto &timer = static_cast<ManualTimer &>(prbk()->BankHolder()->TimerEX());
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.dueAt() - clock.now(), 500);

    // Within the 500 ms the first SysEx message from the instrument is dropped; the next is taken.
    ASSERT_TRUE(session().exchange.EXCH_ENA);
    // With EXCH_ENA up, the dump for 2/20 is expected to be dropped and to lower the guard. The
    // dump for 2/21 that follows must be stored.
    const QByteArray first = travelling(imageNamed("First Reply", '\x31'));
    const QByteArray second = travelling(imageNamed("Second Reply", '\x32'));
    sim.sendRaw(Ver2Sysex::programDump(2, 20, first));
    ASSERT_TRUE(QTest::qWaitFor([] { return !session().exchange.EXCH_ENA; }, PatienceMs));
    sim.sendRaw(Ver2Sysex::programDump(2, 21, second));
    ASSERT_TRUE(QTest::qWaitFor([&] { return slot(2, 21) == second; }, PatienceMs));
    EXPECT_NE(slot(2, 20), first);
    // The timer's action later finds the guard down and leaves it so.
    clock.advance(500);
    EXPECT_FALSE(session().exchange.EXCH_ENA);
}

} // namespace

#endif
