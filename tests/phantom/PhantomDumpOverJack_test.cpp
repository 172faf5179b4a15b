// The dump of the bank on display into an instrument bank, against the simulated instrument
// over JACK: it waits for "Start", then lands in the instrument's bank and the editor's.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "PhantomFixture.h"
#include "app/AppBankTransmits.h"
#include "core/app/Session.h"

#include "Ver2Simulator.h"
#include "core/app/Declaration_Module.h"
#include "banks/M_TRN.h"
#include "banks/Transmit_Support.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/Program_Module_Dumps.h"
#include "banks/BankClass.h"
#include "core/midi/TimerService.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/WhenModalShown.h"
#include "support/SimulatorConnection.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

namespace {

// An image as it travels in a dump: its last two bytes do not.
QByteArray travelling(QByteArray image)
{
    // Zeroes bytes 2046 and 2047, so images built this way arrive unchanged at both ends.
    image[2046] = image[2047] = 0;
    return image;
}

class PhantomDumpOverJack : public PhantomFixture
{
protected:
    void SetUp() override
    {
        PhantomFixture::SetUp();
        // The parameter table is loaded only when it is not loaded yet.
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        newUpdateModule::UNDO_PARAM() = UndoClass();
        // Staging banks, MIDI output and receive state are cleared so nothing from an earlier test
        // takes part in this one.
        for (auto &staging : Transmit_Support::S5_Bank())
            staging.reset();
        MIDI_Module::setOutput(nullptr);
        MIDI_Module::resetReceiveState();
        // Every slot of the 8 banks, both in the simulator and in the editor, starts filled with
        // 0x70. A slot still holding it was not written.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p) {
                sim.setProgram(b, p, QByteArray(2048, char(0x70)));
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(QByteArray(2048, char(0x70)));
            }
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        // Stored slots are cleared after connecting, so only this test's dumps are counted.
        sim.clearStoredSlots();

        // The phantom bank on display: bank 1 of two, programs that travel unchanged.
        QByteArray bank;
        for (int p = 0; p < 128; ++p)
            bank.append(travelling(imageNamed("Dump " + QByteArray::number(p), char(p))));
        PhantomClass &s = storeOf(1);
        // The shown bank is added as bank 1 beside the store's bank 0 and selected for display.
        ASSERT_TRUE(s.add_Bank(bank, "Shown"));
        s.ACTIVE = true;
        s.populate(lists.bank, lists.prog);
        lists.bank->selectRow(1);
        ASSERT_EQ(s.phan_BANK, 1);
        shown = bank;
    }

    void TearDown() override
    {
        // The modal watcher is disarmed first, so it cannot act on a window while the simulator
        // stops.
        transmitShown.disarm();
        stopSimulatorOnJack(sim);
        MIDI_Module::resetReceiveState();
        for (auto &staging : Transmit_Support::S5_Bank())
            staging.reset();
        // The editor's banks are reset so the 0x70 fill does not leak into later tests.
        for (auto &bank : Declaration_Module::V2_PROG())
            for (auto &slot : bank)
                slot = V2_program();
        session().bankReceive.Receive_ON = false;
        session().bankReceive.Receive_TYPE = 0;
        PhantomFixture::TearDown();
    }

    bool waitForDumps(int count)
    {
        // Polls every 20 ms until PatienceMs. Dropped dumps count too, so a lost dump ends the
        // wait instead of stretching it; the drop count is checked apart.
        for (int waited = 0; waited < PatienceMs; waited += 20) {
            if (int(sim.storedSlots().size()) + sim.droppedDumps() >= count)
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    MidiGlobalsGuard globals;
    AppBankTransmits transmits{TimerService::qt()}; // the bank dump goes through them
    JackServer server;
    Ver2Simulator sim;
    BoundLists lists;
    QByteArray shown;
    WhenModalShown<M_TRN> transmitShown;
};

TEST_F(PhantomDumpOverJack, StartWritesTheShownBankIntoU2)
{
    QString caption;
    // The callback records the caption, sets TM to 5 and clicks Start. A timer at three times the
    // patience closes the window and fails the test if the transmission never ends.
    transmitShown.arm([&caption](M_TRN &w) {
        caption = w.SType->text();
        w.TM->setValue(5);
        w.StartCom->click();
        QTimer::singleShot(PatienceMs * 3, &w, [&w] {
            ADD_FAILURE() << "the transmission did not end";
            w.close();
        });
    });
    const QList<QByteArray> banks = store->banks();
    // The programs as shown: a category byte above 25 reads, and is sent, as 0.
    shown = store->collectPhantomBank();
    store->menu_MIDIDumpBanktoBank(1);
    // Argument 1 addresses the second user bank, as the caption shows.
    EXPECT_EQ(caption, QStringLiteral("Transmit Program  Bank User 2"));
    ASSERT_TRUE(waitForDumps(128));
    EXPECT_EQ(sim.droppedDumps(), 0);
    for (int p = 0; p < 128; ++p) {
        const QByteArray image = shown.mid(p * 2048, 2048);
        ASSERT_EQ(sim.program(1, p), image) << p;
        // Each program lands in simulator bank 1 and in the editor's bank 1, matching the programs
        // as displayed.
        ASSERT_EQ(Declaration_Module::V2_PROG()[1][size_t(p)].image(), image) << p;
    }
    // The dump leaves the store's own banks unchanged.
    EXPECT_EQ(store->banks(), banks);
}

TEST_F(PhantomDumpOverJack, ClosingBeforeStartSendsNothing)
{
    QString caption;
    transmitShown.arm([&caption](M_TRN &w) {
        caption = w.SType->text();
        // The close is queued, so the window closes once its event loop runs, with Start never
        // clicked.
        QTimer::singleShot(0, &w, [&w] { w.close(); });
    });
    store->menu_MIDIDumpBanktoBank(1);
    EXPECT_EQ(caption, QStringLiteral("Transmit Program  Bank User 2"));
    // Anything sent would reach the simulator before the port layer's marker.
    const QList<QByteArray> received = receivedUntilNow(sim, PatienceMs);
    for (const QByteArray &m : received)
        EXPECT_NE(uchar(m.isEmpty() ? 0 : m.at(0)), 0xF0) << "a SysEx message was sent";
    EXPECT_TRUE(sim.storedSlots().empty());
    for (int p = 0; p < 128; ++p)
        ASSERT_EQ(Declaration_Module::V2_PROG()[1][size_t(p)].image(), QByteArray(2048, char(0x70))) << p;
}

} // namespace

#endif
