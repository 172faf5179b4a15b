// The global settings view against the simulated instrument on real JACK MIDI ports: the request,
// the dump shown, and changes made on the panel reaching the instrument's globals.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "EditXFixture.h"
#include "GlobalsFixture.h"

#include "support/FakeMenuPresenter.h"
#include "support/FakeSysexRoutes.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "Ver2Simulator.h"

#include "controls/QlbBut.h"
#include "editor/Glob_Con.h"
#include "editor/ParBar.h"
#include "editor/TopFrame.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/Ver2Sysex.h"

#include <optional>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWheelEvent>

namespace {


// The controller messages of one NRPN as the instrument receives them.
QList<QByteArray> nrpnMessages(int channel, int number, int value)
{
    const char status = char(MidiCc::ControlChange | channel);
    const auto cc = [status](int controller, int data) { return QByteArray() + status + char(controller) + char(data); };
    return {cc(MidiCc::NrpnNumberMsb, number >> 7), cc(MidiCc::NrpnNumberLsb, number & 0x7F),
            cc(MidiCc::DataEntryMsb, value >> 7), cc(MidiCc::DataEntryLsb, value & 0x7F)};
}

QByteArray dumpOf(const QByteArray &values)
{
    return QByteArray("\xF0\x01\x2F\x0F", 4) + values + char(0xF7);
}

} // namespace

class GlobalsOverJack : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        PGlobals_Module::ConstructMain();
        Global_Module::MAIN_PAR().fill(0);
        Key_Piano_Module::MIDI_CH() = 0;
        Prefer_Module::Pref_Control()[0] = 1;
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        MIDI_Module::resetReceiveState();
        // The global panel takes the global dumps; the MIDI setup window is not there.
        routes.mainDump = Global_Module::Main_Dump;
        routes.setOnLine = [] {};
        routes.showDeviceText = [](const QString &) {};
        presenter.onPopUp = [this](const MenuNode &root, int) {
            lastMenu = root;
            return menuAnswer;
        };
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        targets.emplace(TimerService::qt()); // the views are switched through them
        openWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->GlbWarning = [] {};
    }

    void TearDown() override
    {
        targets.reset();
        stopSimulatorOnJack(sim);
        MIDI_Module::resetReceiveState();
        Key_Piano_Module::MIDI_CH() = 0;
        EditXFixture::TearDown();
    }

    std::optional<AppCommandTargets> targets;
    FakeSysexRoutes routes;
    FakeMenuPresenter presenter;

    static VirMainCont &control(int slot) { return *Global_Module::MprV[size_t(slot)]; }
    Glob_Con *panel() const { return window->glbC(); }

    // Shows the global view with the GLOBALS button and waits for the instrument's answer.
    void showGlobalsAndWaitForTheDump()
    {
        sim.clearReceived();
        QlbBut *globals = static_cast<TopFrame *>(window->DSPL())->ParamBar()->BUT(5);
        ASSERT_NE(globals, nullptr);
        QTest::mouseClick(globals, Qt::LeftButton, {}, QPoint(30, 7));
        ASSERT_TRUE(sim.waitForReceived(1, Patience));
        EXPECT_EQ(sim.received().first(), QByteArray("\xF0\x01\x2F\x0E\xF7", 5));
        ASSERT_TRUE(QTest::qWaitFor([] { return Global_Module::MAIN_PAR()[16] == 16; }, PatienceMs));
    }

    void wheelOn(QPoint p, int angle = -120)
    {
        QWheelEvent event(QPointF(p), QPointF(panel()->mapToGlobal(p)), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(panel(), &event);
    }

    // Waits until the instrument has received the four messages of an NRPN and returns them
    // with anything else sent before now.
    QList<QByteArray> nextNrpn()
    {
        if (!sim.waitForReceived(4, Patience))
            return {};
        return receivedUntilNow(sim, PatienceMs);
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    qint64 menuAnswer = -1;
    MenuNode lastMenu;
};

TEST_F(GlobalsOverJack, TheGlobalsButtonAsksAndTheAnswerIsShown)
{
    QByteArray values(Ver2Simulator::GlobalCount, '\0');
    values[0] = 5;  // Coarse
    values[2] = 3;  // MIDI channel 3
    values[16] = 16; // Alt. Tunings
    sim.setGlobals(values);
    ASSERT_NO_FATAL_FAILURE(showGlobalsAndWaitForTheDump());
    EXPECT_FALSE(panel()->isHidden());
    EXPECT_EQ(control(0).xCaption, QStringLiteral("-7"));
    EXPECT_EQ(control(2).xCaption.toUpper(), QStringLiteral("CHANNEL 3"));
    EXPECT_EQ(control(16).xCaption.toUpper(), QStringLiteral("ARABIAN C"));
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 2);
    for (int slot = 0; slot < Ver2Simulator::GlobalCount; ++slot)
        EXPECT_EQ(Global_Module::MAIN_PAR()[size_t(slot)], quint8(values.at(slot))) << slot;
    // The panel's picture carries the controls' pictures.
    const QRect box = control(16).rect();
    EXPECT_EQ(panel()->buffer().copy(box), control(16).picture().convertToFormat(panel()->buffer().format()));
    const QString dir = QStringLiteral(CORVANEL_TEST_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(panel()->grab().save(dir + QStringLiteral("/global_settings_panel.png")));
}

TEST_F(GlobalsOverJack, ChangesOnThePanelReachTheInstrumentOnItsChannel)
{
    QByteArray values(Ver2Simulator::GlobalCount, '\0');
    values[0] = 5;
    values[2] = 3;
    values[16] = 16;
    sim.setGlobals(values);
    ASSERT_NO_FATAL_FAILURE(showGlobalsAndWaitForTheDump());
    sim.clearReceived();

    // A wheel step on "Coarse": NRPN 4097 with 6, on channel 3.
    wheelOn(QPoint(30 + 32, 60 + 32));
    EXPECT_EQ(control(0).xValue, 6);
    EXPECT_EQ(nextNrpn(), nrpnMessages(2, 4097, 6));
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim.globals().at(0) == 6; }, PatienceMs));

    // "Channel 5" chosen in "MIDI Channel:": 4098 = 5 still on channel 3, then channel 5.
    menuAnswer = 5;
    QTest::mousePress(panel(), Qt::LeftButton, {}, QPoint(330 + 50, 50 + 5));
    QTest::mouseRelease(panel(), Qt::LeftButton, {}, QPoint(330 + 50, 50 + 5));
    ASSERT_EQ(lastMenu.children.size(), 17u);
    EXPECT_EQ(control(2).xCaption, QStringLiteral("Channel 5"));
    EXPECT_EQ(nextNrpn(), nrpnMessages(2, 4098, 5));
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 4);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim.globals().at(2) == 5; }, PatienceMs));
    wheelOn(QPoint(100 + 32, 60 + 32)); // "Fine"
    EXPECT_EQ(nextNrpn(), nrpnMessages(4, 4096, 1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim.globals().at(1) == 1; }, PatienceMs));
    // The dump's table keeps what the instrument sent until it sends again.
    EXPECT_EQ(Global_Module::MAIN_PAR()[0], 5);
}

TEST_F(GlobalsOverJack, ShortLongAndOutOfRangeDumps)
{
    ASSERT_NO_FATAL_FAILURE(waitUntilPortLayerHears(sim, PatienceMs));
    Global_Module::MAIN_PAR().fill(9);
    Key_Piano_Module::MIDI_CH() = 6;

    // Ten values: entries 0-9 written, the F7 is no value, the rest kept.
    QByteArray ten(10, '\0');
    for (int i = 0; i < 10; ++i)
        ten[i] = char(i + 1);
    sim.sendRaw(dumpOf(ten));
    ASSERT_TRUE(QTest::qWaitFor([] { return Global_Module::MAIN_PAR()[9] == 10; }, PatienceMs));
    EXPECT_EQ(Global_Module::MAIN_PAR()[10], 9);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 2);
    EXPECT_EQ(control(9).xValue, 2); // 10 clamped to "MIDI Out Select"'s range
    EXPECT_EQ(control(11).xValue, 1); // 9 clamped: not written by this dump

    // Two hundred values: the first 101 are kept, the rest ignored.
    QByteArray many(200, '\0');
    for (int i = 0; i < 200; ++i)
        many[i] = char(i % 100);
    many[2] = 12;
    sim.sendRaw(dumpOf(many));
    ASSERT_TRUE(QTest::qWaitFor([] { return Global_Module::MAIN_PAR()[100] == 0 && Global_Module::MAIN_PAR()[99] == 99; },
                                PatienceMs));
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 11);

    // Channel 40: no channel; the editor's channel stays.
    QByteArray odd(26, '\0');
    odd[2] = 40;
    odd[0] = 20;
    sim.sendRaw(dumpOf(odd));
    ASSERT_TRUE(QTest::qWaitFor([] { return Global_Module::MAIN_PAR()[0] == 20; }, PatienceMs));
    EXPECT_EQ(Global_Module::MAIN_PAR()[2], 40);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 11);
    EXPECT_EQ(control(2).xValue, 16);
    EXPECT_EQ(control(2).xCaption, QString());
    EXPECT_TRUE(sim.received().isEmpty());
}

#endif
