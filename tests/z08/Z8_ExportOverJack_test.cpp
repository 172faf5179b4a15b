// The '08 importer against the simulated instrument over JACK: audition, move and transmit.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "../banks/TransferFixture.h"

#include "Ver2Simulator.h"
#include "app/AppBankTransmits.h"
#include "core/midi/WinPrgSend_supportModule.h"
#include "controls/LedCheckBox.h"
#include "controls/QlbBut.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/TimerService.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "z08/Z8_Conversion.h"
#include "z08/Z8_Export.h"
#include "z08/Z8_MIDI_MOdule.h"
#include "z08/Z8_Module.h"
#include "z08/Z8_V2_Conv_Module.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// Drives the '08 importer window against the simulated instrument over a JACK server. Tests set
// answer or yes before an action that asks, and read what was asked from questions.
class Z8ExportOverJack : public TransferFixture
{
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        MIDI_Module::resetReceiveState();
        // Fills all 8 banks × 128 slots of the simulator with image(b, p), so a test can compare a
        // slot against image(bank, slot) and know what it held before.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                sim.setProgram(b, p, image(b, p));
        // A 30 ms spool period makes the move's later dumps wait for the spooler;
        // MoveWritesPacedDumpsIntoTheChosenSlots measures that pacing, and TearDown sets the
        // period back to 0.
        WinPrgSend_supportModule::TimerSpoolPeriod() = 30;
        Z8_Module::Cur_V2_Bank() = 0;
        // A known edit buffer, which the audition test snapshots before sending.
        Declaration_Module::EVL_EDIT().INITIALIZE();
        // ASSERT_NO_FATAL_FAILURE ends SetUp here if the simulator cannot be started or reached,
        // so no test runs against a missing instrument.
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        // Only the writes made by the test itself show up in storedSlots().
        sim.clearStoredSlots();
        Z8_Export::showWindow();
        window = Z8_Export::existing();
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        // The window goes before the simulator stops; sendPostedEvents runs any deferred deletes
        // it queued.
        delete Z8_Export::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        (void)QTest::qWaitFor([] { return !Z8_V2_Conv_Module::isSending(); }, PatienceMs);
        stopSimulatorOnJack(sim);
        MIDI_Module::resetReceiveState();
        WinPrgSend_supportModule::TimerSpoolPeriod() = 0;
        Z8_Module::Cur_V2_Bank() = 0;
        TransferFixture::TearDown();
    }

    // Clears the selection, then adds each listed row as a whole row, so rows need not be next to
    // each other.
    static void select(QTableWidget *list, const QList<int> &rows)
    {
        list->clearSelection();
        for (int r : rows)
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Stored slots and dropped dumps both count, so a dropped dump ends the wait instead of
    // running it to the timeout; the result is false after PatienceMs.
    bool waitForDumps(int count)
    {
        return QTest::qWaitFor([&] { return int(sim.storedSlots().size()) + sim.droppedDumps() >= count; },
                               PatienceMs);
    }

    // The conversion with the window's switches all off: effects cleared, '08 sequences copied.
    static QByteArray convertedOnto(const QByteArray &before, int z8Slot)
    {
        // Builds the expected image with the same conversion the window uses when all its switches
        // are off: effects cleared and the '08 gated sequences copied. travelling() then shapes it
        // like the simulator's stored program.
        V2_program p;
        p.SetData(before);
        Z8_Conversion::Convert_Zarezev_08(p, *Z8_Module::Z8_PROG()[size_t(z8Slot)], false, true, false, true);
        return travelling(p.image());
    }

    // Members are destroyed in reverse order, so sim goes before server and transmits before
    // globals.
    MidiGlobalsGuard globals;
    AppBankTransmits transmits{TimerService::qt()}; // the bank transmit goes through them
    JackServer server;
    Ver2Simulator sim;
    Z8_Export *window = nullptr;
};

} // namespace

TEST_F(Z8ExportOverJack, AuditionSendsOneEditBufferDump)
{
    // Taken before the selection, because the audition writes the edit buffer.
    const QByteArray before = Declaration_Module::EVL_EDIT().image();
    (void)receivedUntilNow(sim, PatienceMs);
    select(window->Z8Grid(), {5});
    const QList<QByteArray> received = receivedUntilNow(sim, PatienceMs);
    // A single row selection sends exactly one dump of 2344 bytes.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).size(), 2344);
    const QByteArray edit = sim.editBuffer();
    // Effects are zeroed and gated sequences kept from before, in both layers.
    EXPECT_EQ(edit.mid(115, 7), QByteArray(7, '\0'));
    EXPECT_EQ(edit.mid(1139, 7), QByteArray(7, '\0'));
    EXPECT_EQ(edit.mid(140, 64), before.mid(140, 64));
    EXPECT_EQ(edit.mid(1164, 64), before.mid(1164, 64));
    EXPECT_EQ(edit.mid(235, 16), Z8_Module::Z8_PROG()[5]->Name());
}

TEST_F(Z8ExportOverJack, MoveWritesPacedDumpsIntoTheChosenSlots)
{
    QList<QByteArray> expected;
    const QList<int> sources{0, 4, 8};
    for (int i = 0; i < 3; ++i)
        expected << convertedOnto(image(0, 19 + i), sources.at(i));
    select(window->Z8Grid(), sources);
    select(window->V2Grid(), {19});
    // Accepts the "Write/Replace Program" question.
    answer = 1;
    window->ButtEx_Action();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.at(0).startsWith(QStringLiteral("Write/Replace Program: ")));
    ASSERT_TRUE(waitForDumps(3));
    // Three sources starting at slot 19 fill 19, 20 and 21 in order.
    EXPECT_EQ(sim.storedSlots(), std::vector<int>({19, 20, 21}));
    const QList<qint64> at = sim.receivedAtUs();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sim.program(0, 19 + i), expected.at(i)) << i;
        EXPECT_EQ(travelling(Declaration_Module::V2_PROG()[0][size_t(19 + i)].image()), expected.at(i)) << i;
    }
    // One dump per spooler interval (30 ms), not back to back in one JACK cycle. The arrivals
    // are stamped per cycle, and a loaded machine runs a cycle late now and then, so a paced
    // dump may arrive well under 30 ms after the one before it, but never in the same cycle.
    const QList<QByteArray> received = sim.received();
    // Keeps the arrival times of the program dumps only, picked out by their header.
    QList<qint64> dumpTimes;
    for (int k = 0; k < received.size() && k < at.size(); ++k)
        if (received.at(k).startsWith(QByteArray("\xF0\x01\x2F\x02", 4)))
            dumpTimes << at.at(k);
    ASSERT_EQ(dumpTimes.size(), 3);
    // A gap above half a JACK cycle shows the dumps came in separate cycles.
    for (int k = 1; k < 3; ++k)
        EXPECT_GT(dumpTimes.at(k) - dumpTimes.at(k - 1), JackServer::CycleUs / 2) << k;
}

// From slot 126 only 126 and 127 exist, so two of the five are written; the first, declined
// attempt sends nothing and leaves the bank as it was.
TEST_F(Z8ExportOverJack, FiveAtSlot126WriteTwoAndCancelSendsNothing)
{
    select(window->Z8Grid(), {0, 1, 2, 3, 4});
    select(window->V2Grid(), {126});
    answer = 0;
    (void)receivedUntilNow(sim, PatienceMs);
    window->ButtEx_Action();
    EXPECT_TRUE(receivedUntilNow(sim, PatienceMs).isEmpty());
    EXPECT_EQ(Declaration_Module::V2_PROG()[0][126].image(), image(0, 126));

    answer = 1;
    window->ButtEx_Action();
    ASSERT_TRUE(waitForDumps(2));
    ASSERT_TRUE(QTest::qWaitFor([] { return !Z8_V2_Conv_Module::isSending(); }, PatienceMs));
    (void)receivedUntilNow(sim, PatienceMs);
    EXPECT_EQ(sim.storedSlots(), std::vector<int>({126, 127}));
    // Slot 127 gets the second source, '08 program "A 002".
    EXPECT_EQ(window->V2Grid()->item(127, 1)->text().trimmed(), QStringLiteral("A 002"));
}

// Declining the transmit leaves the '08 queues empty, the receive type 0 and user bank 2
// unchanged.
TEST_F(Z8ExportOverJack, TransmitSendsTheConvertedBankAndNoZarezevDump)
{
    emit window->ButV2(1)->Changed();
    ASSERT_EQ(Z8_Module::Cur_V2_Bank(), 1);
    yes = false;
    window->mnuTRNZ8()->trigger();
    EXPECT_TRUE(Z8_MIDI_MOdule::Z8_Q_BANK_SYX().isEmpty());
    EXPECT_EQ(Z8_MIDI_MOdule::Z8_Receive_TYPE(), 0);
    EXPECT_EQ(image(1, 0), Declaration_Module::V2_PROG()[1][0].image());

    QList<QByteArray> expected;
    // Each expected program is the conversion onto an initialized program, switches off.
    for (int p = 0; p < 128; ++p) {
        V2_program v;
        v.INITIALIZE();
        Z8_Conversion::Convert_Zarezev_08(v, *Z8_Module::Z8_PROG()[size_t(p)], false, true, false, true);
        expected << travelling(v.image());
    }
    yes = true;
    questions.clear();
    (void)receivedUntilNow(sim, PatienceMs);
    // When the transmit window shows, sets TM to 2 and starts; a timer three times the patience
    // fails the test and closes the window if the transmission has not ended by then.
    whenShown([](M_TRN &w) {
        w.TM->setValue(2);
        w.StartCom->click();
        QTimer::singleShot(PatienceMs * 3, &w, [&w] {
            ADD_FAILURE() << "the transmission did not end";
            w.close();
        });
    });
    window->mnuTRNZ8()->trigger();
    EXPECT_EQ(questions, QStringList{QStringLiteral("This will replace User Bank 2. Are you sure?")});
    ASSERT_TRUE(waitForDumps(128));
    for (int p = 0; p < 128; ++p)
        EXPECT_EQ(sim.program(1, p), expected.at(p)) << p;
    for (const QByteArray &m : receivedUntilNow(sim, PatienceMs))
        EXPECT_FALSE(m.startsWith(QByteArray("\xF0\x01\x23", 3)));
    ASSERT_EQ(Z8_MIDI_MOdule::Z8_Q_BANK_SYX().size(), 128);
    ASSERT_EQ(Z8_MIDI_MOdule::Z8_Q_BANK_PRG().size(), 128);
    // The queue holds 128 dumps of 446 bytes each, with byte 4 equal to 1 and byte 5 equal to the
    // program number k.
    for (int k = 0; k < 128; ++k) {
        const QByteArray &dump = Z8_MIDI_MOdule::Z8_Q_BANK_SYX().at(k);
        ASSERT_EQ(dump.size(), 446) << k;
        EXPECT_EQ(quint8(dump.at(4)), 1) << k;
        EXPECT_EQ(quint8(dump.at(5)), k) << k;
    }
    EXPECT_EQ(Z8_MIDI_MOdule::Z8_Receive_TYPE(), 2);
    EXPECT_EQ(window->V2Grid()->item(0, 1)->text().trimmed(), QStringLiteral("A 001"));
    ASSERT_TRUE(saveScreenshot(*window, QStringLiteral("z08_importer")));
}

#endif
