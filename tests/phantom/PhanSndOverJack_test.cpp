// The Phantom Banks window against the simulated instrument over JACK: auditioning a program
// from the send column, EDIT with nothing selected, and adding the instrument's edit buffer.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "PhantomFixture.h"
#include "core/app/Session.h"

#include "Ver2Simulator.h"
#include "core/app/Declaration_Module.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/Ver_2_Module.h"
#include "phantom/PhanSnd.h"
#include "phantom/PhantomListRows.h"
#include "phantom/PhantomProgListClass.h"
#include "phantom/Phantom_control.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"

#include <QLabel>
#include <QTest>

namespace {

// Drives the real Phantom Banks window against a simulated instrument reached over a JACK MIDI
// server, with a fresh program library for each test.
class PhanSndOverJack : public PhantomFixture
{
protected:
    void SetUp() override
    {
        PhantomFixture::SetUp();
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        MIDI_Module::setOutput(nullptr);
        MIDI_Module::resetReceiveState();
        // ASSERT_NO_FATAL_FAILURE stops SetUp if the server or simulator cannot start, so the
        // tests never run without an instrument.
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        // Two user banks fill the store before the window opens and binds its lists to them.
        storeOf(2);
        PhanSnd::showPhantomBanks();
        window = PhanSnd::existing();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Whatever the connection and window opening sent is discarded, so each test counts only
        // its own traffic.
        sim.clearReceived();
    }
    void TearDown() override
    {
        // The window goes before the simulator stops, so nothing it does on destruction reaches a
        // stopped instrument.
        delete PhanSnd::existing();
        stopSimulatorOnJack(sim);
        MIDI_Module::resetReceiveState();
        NewLibrary_Module::PLIB().reset();
        PhantomFixture::TearDown();
    }
    PhantomProgListClass &programs() { return *window->PCON()->Combo_Prog(); }
    // The middle of a cell of the program list.
    QPoint cellPoint(int row, int column)
    {
        const QRect cell = programs().visualRect(programs().model()->index(row, column));
        return cell.center();
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    PhanSnd *window = nullptr;
};

TEST_F(PhanSndOverJack, SendColumnSendsTheProgramThenSilence)
{
    // A click in the send column both selects the row and sends the program.
    QTest::mouseClick(programs().viewport(), Qt::LeftButton, {}, cellPoint(3, PhantomProgListClass::SendColumn));
    EXPECT_EQ(programs().ListIndex(), 3);
    EXPECT_EQ(window->PCON()->Stat()->text(), "Sent: B0 3");
    const QList<QByteArray> received = receivedUntilNow(sim, PatienceMs);
    // One program dump plus one message per MIDI channel: 1 + 16 = 17.
    ASSERT_EQ(received.size(), 17);
    EXPECT_EQ(received[0].size(), 2344);
    EXPECT_EQ(uchar(received[0].at(0)), 0xF0);
    // Each per-channel message is the three bytes 0xB0 + channel, 0x7B, 0x00, e.g. 0xB5 7B 00 for
    // channel 5.
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ(received[channel + 1], QByteArray::fromHex("B07B00").replace(0, 1, QByteArray(1, char(0xB0 + channel))))
            << channel;
    // The simulator applies the dump, so its edit buffer ends up holding the sent program's name,
    // "B0 3".
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.editBuffer().mid(235, 4) == "B0 3"; }, PatienceMs));
}

TEST_F(PhanSndOverJack, EditWithNothingSelectedSendsNothing)
{
    programs().clearSelection();
    window->PCON()->But_Edit_Changed();
    // Waiting the full patience time shows that EDIT stays silent with no row selected, not just
    // that it is slow.
    const QList<QByteArray> received = receivedUntilNow(sim, PatienceMs);
    EXPECT_TRUE(received.isEmpty()) << received.size();
}

TEST_F(PhanSndOverJack, AddCurrentProgramTakesTheInstrumentsEditBuffer)
{
    // The instrument's edit buffer holds a program named "Warm Strings" in category 7; Add Current
    // Program has to fetch it from there.
    sim.setEditBuffer(imageNamed("Warm Strings", 0x21, 7));
    // A click on the name picks the slot.
    QTest::mouseClick(programs().viewport(), Qt::LeftButton, {}, cellPoint(4, PhantomProgListClass::NameColumn));
    ASSERT_EQ(store->phan_PROG, 4);
    ASSERT_EQ(programs().ListIndex(), 4);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Ctrl+A asks the instrument for its edit buffer; the reply arrives asynchronously, hence the
    // waits below.
    QTest::keyClick(window, 'a', Qt::ControlModifier);
    // On timeout, the failure message shows the window's messages, how much the simulator received
    // and whether the add request is still pending.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !questions.isEmpty(); }, PatienceMs))
        << messages->texts().join('|').toStdString() << " received " << sim.received().size()
        << " flag " << session().requests.WRITE_ADD_toPHAN;
    EXPECT_EQ(questions.first(), "Replace B0 4?");
    // Only after the confirmation is answered does slot 4 take the fetched name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->PHAN_P[4].trimName() == "Warm Strings"; }, PatienceMs));
    V2_program stored;
    // The program is read back from the bank store, not only from the list, to check that the
    // category also arrived.
    stored.SetData(store->get_prgData(0, 4));
    EXPECT_EQ(stored.trimName(), "Warm Strings");
    EXPECT_EQ(stored.Cat(), 7);
    EXPECT_EQ(programs().item(4, 1)->text().trimmed(), "Warm Strings");
}

} // namespace

#endif
