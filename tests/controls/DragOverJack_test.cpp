// Program drags between the bank lists against the simulated instrument over JACK: a swap
// writes both slots, a drop on its own row writes nothing, and several programs dropped on a
// bank list are written after the replace question, their dumps paced.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "DragFixture.h"

#include "Ver2Simulator.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "support/JackServer.h"
#include "support/ManualTimer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"

#include <QElapsedTimer>

namespace {

// An image as it travels in a dump: its last two bytes do not.
QByteArray travelling(QByteArray image)
{
    image[2046] = image[2047] = 0;
    return image;
}

// A channel message the simulator takes without answering: when it has arrived, whatever was
// sent before it has arrived too.
const QByteArray Marker("\xB0\x79\x00", 3);

class DragOverJack : public DragFixture
{
protected:
    void SetUp() override
    {
        DragFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        MIDI_Module::resetReceiveState();
        ZUZ_MIDI_Module::routes() = {};
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                setImage(b, p, travelling(image(b, p)));
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        panel = std::make_unique<BankLista_cont>(nullptr, clock.timers());
        panel->resize(1910, 400);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void TearDown() override
    {
        panel.reset();
        stopSimulatorOnJack(sim);
        ZUZ_MIDI_Module::routes() = {};
        MIDI_Module::resetReceiveState();
        DragFixture::TearDown();
    }

    List_Box_Class &bankList(int bank) { return *panel->PgGrid(bank); }

    // The drag of U1's row 5, selected as a click leaves it.
    std::unique_ptr<QMimeData> dragUserOneRowFive()
    {
        bankList(0).setListindex(5);
        return startDrag(bankList(0), 5);
    }

    // The drag of rows 20-22 of the bank manager's list (bank U2), shown and wired.
    std::unique_ptr<QMimeData> dragThreeFromManager(TestList &manager)
    {
        wireBankManagerList(manager);
        manager.show();
        manager.selectRows({20, 21, 22});
        return startDrag(manager, 20);
    }

    // What the simulator received before the marker.
    QList<QByteArray> receivedUpToMarker()
    {
        MIDI_OSX_Module::MSBMIDIActionOutCC(0xB0, 0x79, 0x00);
        const bool arrived = QTest::qWaitFor([this] { return sim.received().contains(Marker); }, PatienceMs);
        EXPECT_TRUE(arrived);
        QList<QByteArray> got = sim.received();
        got.removeAll(Marker);
        return got;
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    ManualClock clock;
    std::unique_ptr<BankLista_cont> panel;
};

TEST_F(DragOverJack, UserOneRowFiveOntoFactoryTwoRowTenSwapsBoth)
{
    const QByteArray u1p5 = image(0, 5);
    const QByteArray f2p10 = image(5, 10);
    sim.setProgram(0, 5, u1p5);
    sim.setProgram(5, 10, f2p10);
    sim.clearReceived();
    auto item = dragUserOneRowFive();
    ASSERT_TRUE(item);
    dropOnRow(bankList(5), 10, *item);

    ASSERT_TRUE(sim.waitForReceived(2, Patience));
    // The simulator stores a dump just after it noted its arrival.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.program(0, 5) == f2p10; }, PatienceMs));
    const QList<QByteArray> got = sim.received();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0], Ver2Sysex::programDump(5, 10, u1p5));
    EXPECT_EQ(got[1], Ver2Sysex::programDump(0, 5, f2p10));
    EXPECT_EQ(sim.program(5, 10), u1p5);
    EXPECT_EQ(sim.program(0, 5), f2p10);
    EXPECT_EQ(image(5, 10), u1p5);
    EXPECT_EQ(image(0, 5), f2p10);
    EXPECT_EQ(bankList(5).ListIndex(), 10);
    EXPECT_EQ(dm().DRAG_COUNT, 0);
}

TEST_F(DragOverJack, ADropOnTheSourceRowSendsNothing)
{
    const QByteArray u1p5 = image(0, 5);
    sim.clearReceived();
    auto item = dragUserOneRowFive();
    ASSERT_TRUE(item);
    dropOnRow(bankList(0), 5, *item);
    EXPECT_TRUE(receivedUpToMarker().isEmpty());
    EXPECT_EQ(image(0, 5), u1p5);
    EXPECT_EQ(dm().DRAG_COUNT, 0);
}

TEST_F(DragOverJack, ThreeProgramsOnRow126AskAndOnYesWriteTwoPaced)
{
    WinPrgSend_supportModule::TimerSpoolPeriod() = 200;
    TestList manager(128);
    const QByteArray first = image(1, 20);
    const QByteArray second = image(1, 21);
    auto item = dragThreeFromManager(manager);
    ASSERT_TRUE(item);
    sim.clearReceived();
    QElapsedTimer since;
    since.start();
    dropOnRow(bankList(2), 126, *item);

    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Replace Presets: ") + Declaration_Module::FormatPrg(2, 126) + " B2 P126... to  "
                                + Declaration_Module::FormatPrg(2, 127) + " B2 P127?");
    // The store holds both at once; the third program is dropped.
    EXPECT_EQ(image(2, 126), first);
    EXPECT_EQ(image(2, 127), second);
    EXPECT_EQ(dm().DRAG_COUNT, 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim.program(2, 127) == image(2, 127); }, PatienceMs));
    // The second dump left one interval after the first.
    EXPECT_GE(since.elapsed(), 190);
    const QList<QByteArray> got = sim.received();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0], Ver2Sysex::programDump(2, 126, first));
    EXPECT_EQ(got[1], Ver2Sysex::programDump(2, 127, second));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.program(2, 126) == first; }, PatienceMs));
}

TEST_F(DragOverJack, NoToTheReplaceQuestionWritesNothing)
{
    answerYes = false;
    TestList manager(128);
    const QByteArray before126 = image(2, 126);
    const QByteArray before127 = image(2, 127);
    auto item = dragThreeFromManager(manager);
    ASSERT_TRUE(item);
    sim.clearReceived();
    dropOnRow(bankList(2), 126, *item);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(receivedUpToMarker().isEmpty());
    EXPECT_EQ(image(2, 126), before126);
    EXPECT_EQ(image(2, 127), before127);
    EXPECT_EQ(dm().DRAG_COUNT, 3);
    // The next drag start empties the record.
    manager.selectRows({});
    EXPECT_FALSE(startDrag(manager, 0));
    EXPECT_EQ(dm().DRAG_COUNT, 0);
}

} // namespace

#endif
