// The main window's start-up requests against the simulated instrument on real JACK MIDI ports.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "EditXFixture.h"
#include "core/app/Session.h"
#include "core/model/ProgramLayout.h"

#include "support/JackServer.h"
#include "support/Patience.h"
#include "support/MidiGlobalsGuard.h"
#include "support/SimulatorConnection.h"
#include "Ver2Simulator.h"

#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/RtMidiBackend.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"

#include <QTest>

namespace {

// The instrument's edit buffer: the initial program under another name, with other values.
QByteArray instrumentImage()
{
    // Starting from the initialised program keeps the image at the full program size and layout.
    V2_program p;
    p.INITIALIZE();
    QByteArray image = p.image();
    // The mask keeps every byte within 0 to 127; for i = 20 the value is 143 & 0x7F = 15.
    for (int i = 0; i < 200; ++i)
        image[i] = char((i * 7 + 3) & 0x7F);
    // Twenty characters overwrite the name field exactly; trimName later drops the trailing blank,
    // giving "From The Instrument".
    image.replace(ProgramLayout::NameA, 20, QByteArray("From The Instrument "));
    image[2046] = image[2047] = 0; // these two do not travel in a dump
    return image;
}

} // namespace

class EditXOverJack : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        // Receive state and routes start empty and the dump handlers are installed, so an
        // edit-buffer reply reaches EVL_EDIT; TearDown clears both again.
        MIDI_Module::resetReceiveState();
        ZUZ_MIDI_Module::routes() = {};
        ZUZ_MIDI_Module::installDumpHandlers();
        // Records the trimmed name of every program shown; the Registration is reset in TearDown.
        displayer = V2_program::addDisplayHandler([this](V2_program &p) { shown << p.trimName(); });

        // ASSERT_NO_FATAL_FAILURE ends SetUp when a helper's own assertion fails, so no test body
        // runs without a connected simulator.
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
    }

    void TearDown() override
    {
        // The simulator stops first, then the display registration and the routes go, reversing
        // SetUp.
        stopSimulatorOnJack(sim);
        displayer.reset();
        ZUZ_MIDI_Module::routes() = {};
        MIDI_Module::resetReceiveState();
        EditXFixture::TearDown();
    }

    void openAndActivate()
    {
        openWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Declared first, the guard is constructed before the server and simulator and destroyed after
    // them.
    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    QStringList shown;
    Registration displayer;
};

TEST_F(EditXOverJack, TheEditBufferIsAskedForAfterTheIntroAndItsAnswerShown)
{
    sim.setEditBuffer(instrumentImage());
    openAndActivate();
    // Cleared so that only programs shown after opening are counted.
    shown.clear(); // the opening showed the initial program

    // The first activation asks nothing; neither does the intro before its end.
    const int requestAt = 200 + IntroCon::IntroDisplayTime + IntroCon::ClosePeriod + 100;
    clock.advance(requestAt - 1);
    // receivedUntilNow gathers what arrives within PatienceMs, so the silence is checked over real
    // time.
    EXPECT_TRUE(receivedUntilNow(sim, PatienceMs).isEmpty());

    // 200 ms to the intro, its display time and its closing, then 100 ms to the request.
    clock.advance(1);
    ASSERT_TRUE(sim.waitForReceived(1, Patience));
    EXPECT_EQ(sim.received(), QList<QByteArray>{Ver2Sysex::editBufferRequest()});
    // The reply travels through real ports, so the test waits for the edit buffer to match rather
    // than checking at once.
    ASSERT_TRUE(QTest::qWaitFor([] { return Declaration_Module::EVL_EDIT().image() == instrumentImage(); }, PatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !shown.isEmpty(); }, PatienceMs));
    EXPECT_EQ(shown, QStringList{QStringLiteral("From The Instrument")});
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditXOverJack, ASilentInstrumentGivesCheckConnectionForASaveRequest)
{
    sim.setSilent(true);
    openAndActivate();
    const QByteArray before = Declaration_Module::EVL_EDIT().image();
    window->menu()->item(QStringLiteral("ProgramSaveSingleProgram"))->trigger();
    ASSERT_TRUE(sim.waitForReceived(1, Patience));
    // Exactly one request arrives, and nothing more while waiting.
    EXPECT_EQ(receivedUntilNow(sim, PatienceMs), QList<QByteArray>{Ver2Sysex::editBufferRequest()});
    // A silent simulator queues no answer, so none can be on its way: no wait is needed.
    clock.advance(ZUZ_MIDI_Module::EditReplyTimeoutMs - 1);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(messages.texts().isEmpty());
    clock.advance(1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Check connection.")});
    // The time-out clears the save flag and leaves the edit buffer as it was.
    EXPECT_FALSE(session().requests.WRITE_ADD_toSAVE);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), before);
}

TEST_F(EditXOverJack, ReceiveCurrentProgramAsksOnceAndShowsTheAnswer)
{
    sim.setEditBuffer(instrumentImage());
    openAndActivate();
    shown.clear();
    sim.clearReceived();
    window->menu()->item(QStringLiteral("MIDIReceiveCurrentProgram"))->trigger();
    ASSERT_TRUE(sim.waitForReceived(1, Patience));
    // The request must equal this fixed message byte for byte.
    EXPECT_EQ(sim.received(), QList<QByteArray>{QByteArray::fromHex("F0012F06F7")});
    ASSERT_TRUE(QTest::qWaitFor([] { return Declaration_Module::EVL_EDIT().image() == instrumentImage(); }, PatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !shown.isEmpty(); }, PatienceMs));
    EXPECT_EQ(shown, QStringList{QStringLiteral("From The Instrument")});
}

TEST_F(EditXOverJack, TransmitCurrentProgramSendsOneEditBufferDump)
{
    openAndActivate();
    Declaration_Module::EVL_EDIT().SetData(instrumentImage());
    sim.clearReceived();
    window->menu()->item(QStringLiteral("MIDITransmitCurrentProgram"))->trigger();
    ASSERT_TRUE(sim.waitForReceived(1, Patience));
    const QList<QByteArray> received = receivedUntilNow(sim, PatienceMs);
    ASSERT_EQ(received.size(), 1);
    // The dump arrives as a single message of 2344 bytes.
    EXPECT_EQ(received[0].size(), 2344);
    // The simulator's edit buffer ends up equal to the image sent.
    EXPECT_EQ(sim.editBuffer(), instrumentImage());
}

TEST_F(EditXOverJack, GlobalSettingsAsksOnceAndNothingWhenChosenAgain)
{
    AppCommandTargets targets(TimerService::qt()); // the views are switched through them
    openAndActivate();
    sim.clearReceived();
    window->menu()->item(QStringLiteral("mueMainSet"))->trigger();
    ASSERT_TRUE(sim.waitForReceived(1, Patience));
    // The first choice sends one fixed message and switches to the Globals view.
    EXPECT_EQ(sim.received(), QList<QByteArray>{QByteArray::fromHex("F0012F0EF7")});
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Globals);
    sim.clearReceived();
    window->menu()->item(QStringLiteral("mueMainSet"))->trigger();
    // Choosing it again sends nothing within PatienceMs.
    EXPECT_TRUE(receivedUntilNow(sim, PatienceMs).isEmpty());
}

#endif
