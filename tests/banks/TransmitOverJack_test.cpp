// Bank transmit against the simulated instrument over JACK: what lands in the instrument's
// banks, in what order, and at which pace it keeps up.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "TransferFixture.h"

#include "Ver2Simulator.h"
#include "banks/Window_Menus_Transmit.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"

#include <QTest>
#include <QTimer>

namespace {

using Transmit_Support::S5_Bank;

class TransmitOverJack : public TransferFixture
{
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        MIDI_Module::resetReceiveState();
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                sim.setProgram(b, p, QByteArray(2048, char(0x70)));
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        sim.clearStoredSlots();
    }

    void TearDown() override
    {
        stopSimulatorOnJack(sim);
        MIDI_Module::resetReceiveState();
        TransferFixture::TearDown();
    }

    // Shown: the interval set, "Start" pressed; a window still open after the patience is
    // closed so that the test ends.
    void startAt(int interval)
    {
        whenShown([interval](M_TRN &w) {
            w.TM->setValue(interval);
            w.StartCom->click();
            QTimer::singleShot(PatienceMs * 3, &w, [&w] {
                ADD_FAILURE() << "the transmission did not end";
                w.close();
            });
        });
    }

    // Waits until the simulator has stored or dropped count dumps, the patience for each next
    // one: a bank of dumps spaced by the interval takes longer than the patience on a loaded
    // machine, while a transmission that stopped ends the wait within it.
    bool waitForDumps(int count)
    {
        int seen = -1;
        for (;;) {
            const int now = int(sim.storedSlots().size()) + sim.droppedDumps();
            if (now >= count)
                return true;
            if (now == seen)
                return false;
            seen = now;
            (void)QTest::qWaitFor([&] { return int(sim.storedSlots().size()) + sim.droppedDumps() > seen; },
                                  PatienceMs);
        }
    }

    // Names the first slot that differs, and the slots the instrument stored, when one does.
    ::testing::AssertionResult bankMatches(int simBank, int storeBank)
    {
        for (int p = 0; p < 128; ++p)
            if (sim.program(simBank, p) != image(storeBank, p)) {
                QStringList stored;
                for (const int slot : sim.storedSlots())
                    stored << QString::number(slot);
                return ::testing::AssertionFailure() << "program " << p << " differs; stored slots: "
                                                     << stored.join(QLatin1Char(' ')).toStdString();
            }
        return ::testing::AssertionSuccess();
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
};

TEST_F(TransmitOverJack, U2AfterYesAndStartLandsInSlotOrder)
{
    QList<QByteArray> editor;
    for (int p = 0; p < 128; ++p)
        editor << image(1, p);
    newUpdateModule::UNDO_PARAM().Reseted = false;
    startAt(5);
    Window_Menus::Menu_Transmit_Bank(1, timers());
    EXPECT_EQ(questions, QStringList{QStringLiteral("This will replace User Bank 2. Are you sure?")});
    ASSERT_TRUE(waitForDumps(128));
    std::vector<int> expected;
    for (int p = 0; p < 128; ++p)
        expected.push_back(128 + p);
    EXPECT_EQ(sim.storedSlots(), expected);
    EXPECT_TRUE(bankMatches(1, 1));
    for (int p = 0; p < 128; ++p)
        EXPECT_EQ(image(1, p), editor[p]) << p;
    EXPECT_TRUE(newUpdateModule::UNDO_PARAM().Reseted);
}

TEST_F(TransmitOverJack, SendBankSixOnStagingBankTwoWritesF3Only)
{
    useManualClock();
    const QByteArray u3 = image(2, 7);
    BankClass &staging = Transmit_Support::newStagingBank(2);
    staging.CopyFromBank(2);
    whenShown([this](M_TRN &w) {
        w.StartCom->click();
        for (int t = 0; t < 129; ++t)
            clock.advance(50);
        clock.advance(300);
    });
    staging.Send_Bank(6, false, timers());
    ASSERT_TRUE(waitForDumps(128));
    for (int p = 0; p < 128; ++p) {
        EXPECT_EQ(sim.program(6, p), staging.PRG[size_t(p)].image()) << p;
        EXPECT_EQ(image(6, p), staging.PRG[size_t(p)].image()) << p;
    }
    EXPECT_EQ(image(2, 7), u3);
    EXPECT_EQ(sim.program(2, 7), QByteArray(2048, char(0x70)));
}

TEST_F(TransmitOverJack, AStagingBankOfTwoProgramsWritesTwoSlotsOver128Ticks)
{
    useManualClock();
    BankClass &staging = Transmit_Support::newStagingBank(1);
    staging.PRG[5].SetData(travelling(imageNamed("Five", '\x05')));
    staging.PRG[9].SetData(travelling(imageNamed("Nine", '\x09')));
    int ticks = 0;
    whenShown([&](M_TRN &w) {
        w.StartCom->click();
        while (w.isVisible() && ticks < 1000) {
            clock.advance(50);
            ++ticks;
        }
    });
    staging.Send_Bank(1, false, timers());
    EXPECT_EQ(ticks, 128 + 6); // 127 more programs, the end of the bank, 300 ms
    ASSERT_TRUE(waitForDumps(2));
    (void)receivedUntilNow(sim, PatienceMs); // nothing follows the two dumps
    EXPECT_EQ(sim.storedSlots(), (std::vector<int>{128 + 5, 128 + 9}));
    EXPECT_EQ(sim.program(1, 5), staging.PRG[5].image());
    EXPECT_EQ(sim.program(1, 6), QByteArray(2048, char(0x70)));
}

TEST_F(TransmitOverJack, CloseStopsTheTransmission)
{
    useManualClock();
    struct Case
    {
        const char *when;
        int ticks; // after "Start"; -1: "Close" before "Start"
        int written;
    };
    for (const Case c : {Case{"after program 40", 40, 41}, Case{"between the banks", 128, 128}, Case{"before Start", -1, 0}}) {
        SCOPED_TRACE(c.when);
        sim.clearStoredSlots();
        whenShown([&](M_TRN &w) {
            if (c.ticks >= 0) {
                w.StartCom->click();
                for (int t = 0; t < c.ticks; ++t)
                    clock.advance(50);
            }
            w.PushClose->click();
            for (int t = 0; t < 20 && w.isVisible(); ++t)
                clock.advance(50);
        });
        Window_Menus::Menu_Transmit_All_user(timers());
        if (c.written > 0) {
            ASSERT_TRUE(waitForDumps(c.written));
        }
        (void)receivedUntilNow(sim, PatienceMs); // nothing follows
        std::vector<int> expected;
        for (int p = 0; p < c.written; ++p)
            expected.push_back(p);
        EXPECT_EQ(sim.storedSlots(), expected);
        for (int p = 0; p < 128; ++p)
            EXPECT_EQ(sim.program(0, p) == image(0, p), p < c.written) << p;
        EXPECT_EQ(sim.program(1, 0), QByteArray(2048, char(0x70)));
        for (int p = 0; p < 128; ++p)
            sim.setProgram(0, p, QByteArray(2048, char(0x70)));
    }
}

// The instrument stores a dump only when the one before it has been written. A pace above the
// write time keeps every program, however late a loaded machine runs the instrument's part of a
// JACK cycle: it judges each gap by when the dumps can have left the editor.
TEST_F(TransmitOverJack, APaceAboveTheInstrumentsWriteTimeKeepsEveryProgram)
{
    struct Case
    {
        int writeTimeMs;
        int interval;
    };
    for (const Case c : {Case{0, 1}, Case{25, 100}}) {
        SCOPED_TRACE(QStringLiteral("write time %1 ms, interval %2 ms").arg(c.writeTimeMs).arg(c.interval).toStdString());
        for (int p = 0; p < 128; ++p)
            sim.setProgram(3, p, QByteArray(2048, char(0x70)));
        sim.setWriteTime(std::chrono::milliseconds(c.writeTimeMs));
        sim.clearStoredSlots();
        yes = true;
        startAt(c.interval);
        Window_Menus::Menu_Transmit_Bank(3, timers());
        ASSERT_TRUE(waitForDumps(128));
        EXPECT_EQ(sim.droppedDumps(), 0);
        EXPECT_TRUE(bankMatches(3, 3));
    }
}

// Dumps faster than the instrument writes them are lost. The transmission's ticks are driven by
// hand, one right after the other, so the dumps leave back to back however loaded the machine.
TEST_F(TransmitOverJack, APaceBelowTheInstrumentsWriteTimeLosesPrograms)
{
    useManualClock();
    sim.setWriteTime(std::chrono::milliseconds(30));
    sim.clearStoredSlots();
    yes = true;
    int ticks = 0;
    whenShown([&](M_TRN &w) {
        w.TM->setValue(5);
        w.StartCom->click();
        while (w.isVisible() && ticks < 1000) {
            clock.advance(5);
            ++ticks;
        }
    });
    Window_Menus::Menu_Transmit_Bank(3, timers());
    ASSERT_TRUE(waitForDumps(128));
    EXPECT_GT(sim.droppedDumps(), 0);
    EXPECT_FALSE(bankMatches(3, 3));
}

// Timers that fire late hand the programs over in a bunch (here all of them at once, the clock
// of the window's timers jumping past every interval): the programs still reach the instrument
// at least the interval apart, measured from when each one before really left, so an
// instrument that needs 30 ms to store a program stores every one at a 60 ms interval.
TEST_F(TransmitOverJack, LateTimersStillLeaveTheIntervalBetweenThePrograms)
{
    useManualClock();
    constexpr int WriteTimeMs = 30;
    constexpr int Interval = 60;
    sim.setWriteTime(std::chrono::milliseconds(WriteTimeMs));
    (void)receivedUntilNow(sim, PatienceMs);
    whenShown([this](M_TRN &w) {
        w.TM->setValue(Interval);
        w.StartCom->click();
        // Every program's tick and the end of the bank come in one late moment.
        for (int t = 0; t < 129 && w.isVisible(); ++t)
            clock.advance(Interval);
        clock.advance(M_TRN::ClosePeriod);
    });
    Window_Menus::Menu_Transmit_Bank(2, timers());
    ASSERT_TRUE(waitForDumps(128));
    EXPECT_EQ(sim.droppedDumps(), 0);
    EXPECT_TRUE(bankMatches(2, 2));
    // From the start of one program to the start of the next, the longest the gap can have
    // been as they left the editor (the instrument's part of a cycle may run late on a loaded
    // machine, more at one program than at the next). The tolerance is what loses a program:
    // the write time.
    const QList<qint64> at = sim.receivedAtUs();
    const QList<qint64> leftAfter = sim.receivedLeftAfterUs();
    for (qsizetype i = 1; i < at.size(); ++i)
        EXPECT_GE(at[i] - leftAfter[i - 1], WriteTimeMs * 1000) << i;
}

} // namespace

#endif
