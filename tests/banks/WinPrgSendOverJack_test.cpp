// The Send window against the simulated instrument over JACK, on its real timer: pasted and
// initialised programs reach exactly their slots, paced by the interval, and the bank store
// holds them where they were sent even when a bank select arrives during the run. On a tick
// that fires late (a hand-driven one) the programs still keep the interval.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "BanksFixture.h"
#include "TravellingImage.h"
#include "core/app/Session.h"

#include "Ver2Simulator.h"
#include "core/midi/WinPrgSend_supportModule.h"
#include "banks/WinPrgSend.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "support/JackServer.h"
#include "support/ManualTimer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"

#include <QCoreApplication>
#include <QSlider>
#include <QTest>

namespace {

class WinPrgSendOverJack : public BanksFixture
{
protected:
    void SetUp() override
    {
        BanksFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        MIDI_Module::resetReceiveState();
        ZUZ_MIDI_Module::routes() = {};
        ZUZ_MIDI_Module::installDumpHandlers();
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p) {
                setImage(b, p, travelling(image(b, p)));
                sim.setProgram(b, p, image(b, p));
            }
        WinPrgSend_supportModule::TimerSpoolPeriod() = 0;
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
    }

    void TearDown() override
    {
        delete WinPrgSend::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stopSimulatorOnJack(sim);
        ZUZ_MIDI_Module::routes() = {};
        MIDI_Module::resetReceiveState();
        WinPrgSend_supportModule::TimerSpoolPeriod() = 0;
        BanksFixture::TearDown();
    }

    // Shows the filled window without its modal loop, sets the interval, presses "OK" and
    // waits until the run has closed it; `during` runs once the third program has arrived.
    void run(WinPrgSend *w, int intervalMs, const std::function<void()> &during = {})
    {
        const QPointer<WinPrgSend> window(w);
        w->show();
        w->TM()->setValue(intervalMs);
        ASSERT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod(), intervalMs);
        sim.clearReceived();
        w->PushOK_Action();
        if (during) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return sim.received().size() >= 3; }, PatienceMs));
            during();
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return window.isNull();
            },
            PatienceMs));
    }

    // Waits until the instrument has stored or lost count program dumps: it takes a dump into
    // its list of received messages a moment before it stores it.
    bool waitForDumps(int count)
    {
        return QTest::qWaitFor([&] { return int(sim.storedSlots().size()) + sim.droppedDumps() >= count; }, PatienceMs);
    }

    QList<QByteArray> tenPrograms()
    {
        QList<QByteArray> images;
        for (int k = 0; k < 10; ++k) {
            V2_program p;
            p.SetData(travelling(imageNamed("Pasted " + QByteArray::number(k), char(0x50 + k), k)));
            NewLibrary_Module::PLIB()->copy_Add_OneProgram(p, k == 0);
            images << p.image();
        }
        return images;
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
};

TEST_F(WinPrgSendOverJack, TenPastedProgramsReachU3SlotsFiveToFourteenPaced)
{
    // An instrument that needs 10 ms to store a program, at a 20 ms interval.
    constexpr int WriteTimeMs = 10;
    constexpr int Interval = 20;
    sim.setWriteTime(std::chrono::milliseconds(WriteTimeMs));
    sim.clearStoredSlots();
    const QList<QByteArray> images = tenPrograms();
    const QByteArray slot4 = sim.program(2, 4);
    const QByteArray slot15 = sim.program(2, 15);
    session().slot.Cur_SBn = 2;
    WinPrgSend *w = WinPrgSend::instance(TimerService::qt());
    w->EXE_PasteToProgramBank(5, 14, QStringLiteral("Write/Replace Programs: "), QStringLiteral("U 3 P 6  . . . U 3 P 15 in the Bank?"));
    ASSERT_NO_FATAL_FAILURE(run(w, Interval));

    ASSERT_TRUE(waitForDumps(10));
    EXPECT_EQ(sim.droppedDumps(), 0);
    const QList<QByteArray> received = sim.received();
    ASSERT_EQ(received.size(), 10);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(received[k], Ver2Sysex::programDump(2, 5 + k, images[k]));
        EXPECT_EQ(sim.program(2, 5 + k), images[k]) << "slot " << 5 + k;
        EXPECT_EQ(image(2, 5 + k), images[k]);
    }
    EXPECT_EQ(sim.program(2, 4), slot4);
    EXPECT_EQ(sim.program(2, 15), slot15);

    // The interval between two programs: the longest it can have been as they left the editor
    // (the instrument's part of a JACK cycle may run late on a loaded machine, more at one
    // program than at the next). The tolerance is the instrument's write time, the gap below
    // which a program is lost.
    const QList<qint64> at = sim.receivedAtUs();
    const QList<qint64> leftAfter = sim.receivedLeftAfterUs();
    ASSERT_EQ(at.size(), 10);
    QStringList gaps;
    for (int k = 1; k < 10; ++k)
        gaps << QString::number((at[k] - leftAfter[k - 1]) / 1000.0, 'f', 1);
    SCOPED_TRACE(("gaps in ms: " + gaps.join(QLatin1Char(' '))).toStdString());
    for (int k = 1; k < 10; ++k) {
        EXPECT_GE(at[k] - leftAfter[k - 1], WriteTimeMs * 1000) << "between " << k - 1 << " and " << k;
        EXPECT_GE(at[k] - leftAfter[0], (Interval * k - Interval + WriteTimeMs) * 1000LL) << "from 0 to " << k;
    }
    RecordProperty("gaps_ms", gaps.join(QLatin1Char(' ')).toStdString());
}

// Ticks that come late (here all of them in one moment, the clock of the window's tick jumping
// past every interval) hand the dumps over back to back; they still reach the instrument the
// interval apart, so an instrument that needs 30 ms to store a program stores every one at a
// 60 ms interval. Each gap is the longest it can have been as the dumps left the editor (the
// instrument's part of a JACK cycle may run late on a loaded machine): the tolerance is the
// instrument's write time, the gap below which a program is lost.
TEST_F(WinPrgSendOverJack, LateTicksStillLeaveTheIntervalBetweenThePrograms)
{
    constexpr int WriteTimeMs = 30;
    constexpr int Interval = 60;
    const QList<QByteArray> images = tenPrograms();
    sim.setWriteTime(std::chrono::milliseconds(WriteTimeMs));
    sim.clearStoredSlots();
    session().slot.Cur_SBn = 2;
    ManualClock clock;
    const QPointer<WinPrgSend> w = WinPrgSend::instance(clock.timers());
    w->EXE_PasteToProgramBank(5, 14, {}, {});
    w->show();
    w->TM()->setValue(Interval);
    sim.clearReceived();
    w->PushOK_Action();
    clock.advance(Interval * 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(w.isNull()); // every dump handed over: the run has closed the window

    ASSERT_TRUE(waitForDumps(10));
    EXPECT_EQ(sim.droppedDumps(), 0);
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(sim.program(2, 5 + k) == images[k]) << "slot " << 5 + k;
    const QList<qint64> at = sim.receivedAtUs();
    const QList<qint64> leftAfter = sim.receivedLeftAfterUs();
    ASSERT_EQ(at.size(), 10);
    for (int k = 1; k < 10; ++k)
        EXPECT_GE(at[k] - leftAfter[k - 1], WriteTimeMs * 1000) << "between " << k - 1 << " and " << k;
}

TEST_F(WinPrgSendOverJack, ABankSelectDuringTheRunLeavesTheProgramsInU3)
{
    const QList<QByteArray> images = tenPrograms();
    session().slot.Cur_SBn = 2;
    QList<QByteArray> u2;
    for (int p = 0; p < 128; ++p)
        u2 << image(1, p);
    WinPrgSend *w = WinPrgSend::instance(TimerService::qt());
    w->EXE_PasteToProgramBank(5, 14, {}, {});
    ASSERT_NO_FATAL_FAILURE(run(w, 20, [&] {
        sim.sendRaw(QByteArray("\xB0\x20\x01", 3));
        ASSERT_TRUE(QTest::qWaitFor([] { return session().slot.Cur_SBn == 1; }, PatienceMs));
    }));
    ASSERT_EQ(session().slot.Cur_SBn, 1);
    // The window closes once the last program has left; it reaches the instrument a little later.
    ASSERT_TRUE(waitForDumps(10));
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(image(2, 5 + k), images[k]) << "U3 slot " << 5 + k;
        EXPECT_EQ(sim.program(2, 5 + k), images[k]);
    }
    for (int p = 5; p < 15; ++p) {
        EXPECT_EQ(image(1, p), u2[p]) << "U2 slot " << p;
        EXPECT_EQ(sim.program(1, p), u2[p]);
    }
}

TEST_F(WinPrgSendOverJack, InitializeWritesExactlyRowsTwoAndNine)
{
    QList<QByteArray> before;
    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 128; ++p)
            before << sim.program(b, p);
    WinPrgSend *w = WinPrgSend::instance(TimerService::qt());
    w->EXE_Initialize_Programs_In_Bank(2, {}, {}, {2, 9});
    ASSERT_EQ(w->DATA_COUNT(), 2);
    ASSERT_NO_FATAL_FAILURE(run(w, 20));

    V2_program initial;
    initial.INITIALIZE();
    const QByteArray written = travelling(initial.image());
    ASSERT_TRUE(waitForDumps(2));
    EXPECT_EQ(sim.received(), (QList<QByteArray>{Ver2Sysex::programDump(2, 2, initial.image()),
                                                 Ver2Sysex::programDump(2, 9, initial.image())}));
    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 128; ++p) {
            const bool initialised = b == 2 && (p == 2 || p == 9);
            EXPECT_EQ(sim.program(b, p), initialised ? written : before[b * 128 + p]) << b << " " << p;
        }
    EXPECT_EQ(image(2, 2), initial.image());
    EXPECT_EQ(image(2, 9), initial.image());
}

} // namespace

#endif
