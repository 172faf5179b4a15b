// The MIDI setup window on a private JACK server with the simulated instrument and a second
// client "keys" standing in for a controller keyboard.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "app/AppCommandTargets.h"
#include "app/AppSysexRoutes.h"
#include "support/FakeSysexRoutes.h"
#include "Ver2Simulator.h"
#include "app/AppReceiveTargets.h"
#include "core/app/Session.h"
#include "support/FakeReceiveTargets.h"
#include "support/JackServer.h"
#include "support/MessageCapture.h"
#include "support/MidiFloodClient.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "support/TempFolders.h"

#include "core/app/Global_Module_Values.h"
#include "core/app/Key_Piano_Module.h"
#include "editor/Global_Module_Panel.h"
#include "editor/MChannelClass.h"
#include "editor/MIDI_IO.h"
#include "editor/msCheckClass.h"
#include "core/midi/MIDI_Module_Options.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/JackMidiBackend.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PortSearch.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <functional>
#include <thread>

namespace {


const QString OnLine = QStringLiteral("ZUZ:  ZAREZEV VER 2 ON-LINE");

bool waitFor(const std::function<bool()> &condition, int timeoutMs = PatienceMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

int rowOf(const QTreeWidget *list, const QString &name)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(1) == name)
            return i;
    }
    return -1;
}

void pick(QTreeWidget *list, int row)
{
    list->clearSelection();
    list->topLevelItem(row)->setSelected(true);
}

bool received(const Ver2Simulator &sim, const QByteArray &message)
{
    return sim.received().contains(message);
}

} // namespace

class MidiSetupOverJack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MIDI_Module::setOutput(nullptr);
        MIDI_Module::resetReceiveState();
        // Every status change, in order.
        receiveTargets.setOffLine = [this] {
            states << QStringLiteral("off");
            programTargets.SetOffLine();
        };
        routes.setOnLine = [this] {
            states << QStringLiteral("on");
            windowRoutes.SetOnLine();
        };
        // The global panel takes no global dump unless a test lets it through.
        routes.mainDump = [](const QByteArray &) {};
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        keys.setClientName(QStringLiteral("keys"));
        keys.setSilent(true);
    }

    void TearDown() override
    {
        delete MIDI_IO::existing();
        stopSimulatorOnJack(sim);
        keys.stop();
        session().setupWindow.Win_MIDI_IO = false;
        MIDI_Module::resetReceiveState();
    }

    void startKeys()
    {
        QString error;
        ASSERT_TRUE(keys.start(&error)) << qPrintable(error);
    }

    // The program's start: the port search armed, the MIDI start-up, the window made hidden.
    MIDI_IO *startUp()
    {
        PortSearch::install(TimerService::qt());
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        return MIDI_IO::instance();
    }

    // The ports connected by the search, and the simulator hearing us.
    void connectedAndOnLine(MIDI_IO *w)
    {
        ASSERT_TRUE(waitFor([] { return session().ports.MIDI_OUT_NUMBER >= 0 && !session().ports.MIDI_OUT_STRING.isEmpty(); }));
        ASSERT_NO_FATAL_FAILURE(waitUntilSimulatorHears(sim, PatienceMs));
        w->Gtt()->click();
        ASSERT_TRUE(waitFor([w] { return w->StatC()->text() == OnLine; }));
    }

    TempFolders folders;
    MessageCapture messages;
    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    Ver2Simulator keys;
    QStringList states;
    // What the receive path drives, as the start-up installs it, with the status changes seen.
    AppReceiveTargets programTargets;
    FakeReceiveTargets receiveTargets;
    // The routes of received SysEx to the MIDI setup window, as the start-up installs them.
    AppSysexRoutes windowRoutes;
    FakeSysexRoutes routes;
    // The window targets that show the MIDI setup window, as the start-up installs them.
    AppCommandTargets windowTargets{TimerService::qt()};
};

TEST_F(MidiSetupOverJack, FindsTheSimulatorASecondAfterStartAndGoesOnLine)
{
    ASSERT_NO_FATAL_FAILURE(startKeys());
    QElapsedTimer since;
    since.start();
    MIDI_IO *w = startUp();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->StatC()->text().startsWith(QStringLiteral("Important:")));
    // Hidden, the window runs no timer: the hint keeps its colour.
    EXPECT_FALSE(w->TimerConn()->isActive());
    EXPECT_EQ(w->StatC()->palette().color(QPalette::WindowText), QColor(0xF2F2FF));
    EXPECT_TRUE(states.isEmpty());

    // About a second after the start the search connects the simulator and probes it.
    ASSERT_TRUE(waitFor([this] { return !states.isEmpty(); }));
    EXPECT_FALSE(w->TimerConn()->isActive());
    EXPECT_GE(since.elapsed(), PortSearch::DelayMs - 50);
    EXPECT_TRUE(MIDI_OSX_Module::IsInstrumentPort(session().ports.MIDI_OUT_STRING)) << qPrintable(session().ports.MIDI_OUT_STRING);
    EXPECT_TRUE(MIDI_OSX_Module::IsInstrumentPort(session().ports.MIDI_IN_STRING)) << qPrintable(session().ports.MIDI_IN_STRING);
    // A request sent before JACK joined the new connection is lost; "Poll" asks again.
    if (!waitFor([w] { return w->StatC()->text() == OnLine; }, 3000)) {
        ASSERT_NO_FATAL_FAILURE(connectedAndOnLine(w));
    }
    EXPECT_EQ(states.first(), QStringLiteral("off"));
    EXPECT_EQ(states.last(), QStringLiteral("on"));
    EXPECT_FALSE(w->TimerConn()->isActive());

    // The lists: every port but ours, the instrument's selected.
    w->DisplayDevices();
    const QStringList expectedIn{sim.outputPortName(), keys.outputPortName()};
    for (const QString &name : expectedIn)
        EXPECT_GE(rowOf(w->cbi(), name), 0) << qPrintable(name);
    EXPECT_GE(rowOf(w->Cbo(), sim.inputPortName()), 0);
    EXPECT_GE(rowOf(w->Cbo(), keys.inputPortName()), 0);
    for (QTreeWidget *list : {w->cbi(), w->Cbo(), w->cbk()}) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            EXPECT_FALSE(list->topLevelItem(i)->text(1).startsWith(QStringLiteral("Corvanel"), Qt::CaseInsensitive));
    }
    EXPECT_EQ(MIDI_IO::SelectedRow(w->cbi()), rowOf(w->cbi(), sim.outputPortName()));
    EXPECT_EQ(MIDI_IO::SelectedRow(w->Cbo()), rowOf(w->Cbo(), sim.inputPortName()));
    EXPECT_EQ(MIDI_IO::SelectedRow(w->cbk()), -1);
    // The refill probed again, and the simulator answers again.
    ASSERT_TRUE(waitFor([w] { return w->StatC()->text() == OnLine; }));
}

TEST_F(MidiSetupOverJack, SilentInstrumentBlinksAndANewPortRefillsTheLists)
{
    sim.setSilent(true);
    MIDI_IO *w = startUp();
    ASSERT_TRUE(waitFor([w] { return w->StatC()->text() == QStringLiteral("Not Connected"); }));
    // Hidden and off-line: no blink, no device watch, nothing that wakes the program.
    EXPECT_FALSE(w->TimerConn()->isActive());
    MIDI_Module::Show_MIDI_Setup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_TRUE(w->TimerConn()->isActive());
    EXPECT_EQ(w->TimerConn()->interval(), 500);
    // Shown and hidden in turn, a tick apart.
    QElapsedTimer clock;
    clock.start();
    const bool first = w->StatC()->isHidden();
    ASSERT_TRUE(waitFor([w, first] { return w->StatC()->isHidden() != first; }));
    const qint64 firstChange = clock.elapsed();
    ASSERT_TRUE(waitFor([w, first] { return w->StatC()->isHidden() == first; }));
    const qint64 secondChange = clock.elapsed();
    EXPECT_GE(secondChange - firstChange, 350);
    EXPECT_LE(secondChange - firstChange, 2000);

    // A port registered meanwhile: the watch refills the lists.
    w->DisplayDevices();
    ASSERT_EQ(rowOf(w->cbi(), QStringLiteral("keys:keys out")), -1);
    ASSERT_NO_FATAL_FAILURE(startKeys());
    ASSERT_TRUE(waitFor([this, w] { return rowOf(w->cbi(), keys.outputPortName()) >= 0; }));
    EXPECT_GE(rowOf(w->cbk(), keys.outputPortName()), 0);
    EXPECT_GE(rowOf(w->Cbo(), keys.inputPortName()), 0);
    EXPECT_EQ(w->StatC()->text(), QStringLiteral("Not Connected"));

    // "OK" stops the watch; a port gone meanwhile is off the lists as the window shows again.
    const QString keysOut = keys.outputPortName();
    w->Welcl()->click();
    EXPECT_FALSE(w->TimerConn()->isActive());
    keys.stop();
    ASSERT_TRUE(waitFor([w] { return w->DeviceList_Changed(); }));
    EXPECT_GE(rowOf(w->cbi(), keysOut), 0);
    w->show();
    EXPECT_EQ(rowOf(w->cbi(), keysOut), -1);
    EXPECT_TRUE(w->TimerConn()->isActive());
}

// The instrument's global dump carries its MIDI channel; the channel box shows it.
TEST_F(MidiSetupOverJack, AGlobalDumpWithChannel3ShowsChannel3InTheChannelBox)
{
    const auto savedGlobals = Global_Module::MAIN_PAR();
    QByteArray values(Ver2Simulator::GlobalCount, '\0');
    values[2] = 3;
    sim.setGlobals(values);
    // The global panel takes the dump, as in the program.
    routes.mainDump = nullptr;
    Key_Piano_Module::MIDI_CH() = 0;
    MIDI_IO *w = startUp();
    EXPECT_EQ(w->MChannel()->Cap, QStringLiteral("Channel 1"));
    ASSERT_NO_FATAL_FAILURE(connectedAndOnLine(w));
    EXPECT_TRUE(waitFor([w] { return w->MChannel()->Cap == QStringLiteral("Channel 3"); }))
        << qPrintable(w->MChannel()->Cap);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 2);
    Global_Module::MAIN_PAR() = savedGlobals;
    Key_Piano_Module::MIDI_CH() = 0;
}

TEST_F(MidiSetupOverJack, KeysAsControllerPassNotesAndClockOnlyWithItsSwitch)
{
    ASSERT_NO_FATAL_FAILURE(startKeys());
    MIDI_IO *w = startUp();
    ASSERT_NO_FATAL_FAILURE(connectedAndOnLine(w));
    w->DisplayDevices();
    w->SetViews(1);
    const int keysRow = rowOf(w->cbk(), keys.outputPortName());
    ASSERT_GE(keysRow, 0);
    pick(w->cbk(), keysRow);
    QTest::mousePress(w->ChKbd(), Qt::LeftButton);
    ASSERT_TRUE(w->ChKbd()->mValue);
    EXPECT_EQ(session().ports.MIDI_KBD_NUMBER, keysRow);
    EXPECT_EQ(session().ports.MIDI_KBD_STRING, keys.outputPortName());

    // Notes pass once JACK carries the new connection.
    const QByteArray noteOn("\x90\x3C\x64", 3);
    sim.clearReceived();
    ASSERT_TRUE(waitFor([&] {
        keys.sendRaw(noteOn);
        QTest::qWait(50);
        return received(sim, noteOn);
    }));

    // Clock only with the clock switch on. Each F8 is followed by a note that marks its arrival;
    // the simulator counts real-time bytes as events without keeping them as messages. Notes
    // sent by the wait above may still be on their way: a note sent after them and heard
    // comes behind them all, so the count starts with nothing else in flight.
    const QByteArray clock("\xF8", 1);
    const QByteArray settle("\x90\x3E\x01", 3);
    const auto eventsThrough = [&](const QByteArray &marker) {
        keys.sendRaw(settle);
        EXPECT_TRUE(waitFor([&] { return received(sim, settle); }));
        sim.clearReceived();
        const int before = sim.eventCount();
        keys.sendRaw(clock);
        keys.sendRaw(marker);
        EXPECT_TRUE(waitFor([&] { return received(sim, marker); }));
        return sim.eventCount() - before;
    };
    EXPECT_FALSE(session().midiOptions.ClockOn);
    EXPECT_EQ(eventsThrough(QByteArray("\x90\x40\x01", 3)), 1) << sim.received().size() << " messages";
    QTest::mousePress(w->MIDIClock1(), Qt::LeftButton);
    EXPECT_TRUE(session().midiOptions.ClockOn);
    EXPECT_EQ(eventsThrough(QByteArray("\x90\x41\x01", 3)), 2) << sim.received().size() << " messages";

    // "keys" chosen as the instrument's input: the switch goes off and the controller port is
    // disconnected, so nothing from "keys" passes on any more.
    w->SetViews(0);
    pick(w->cbi(), rowOf(w->cbi(), keys.outputPortName()));
    EXPECT_FALSE(w->ChKbd()->mValue);
    EXPECT_EQ(session().ports.MIDI_KBD_NUMBER, -1);
    EXPECT_TRUE(session().ports.MIDI_KBD_STRING.isEmpty());
    EXPECT_EQ(session().ports.MIDI_IN_STRING, keys.outputPortName());
    int heard = 0;
    FakeReceiveTargets lamp;
    lamp.trigger_IN = [&heard] { ++heard; };
    ASSERT_TRUE(waitFor([&] {
        keys.sendRaw(noteOn);
        QTest::qWait(50);
        return heard > 0;
    }));
    // Whatever the controller port passed on would be at the simulator before this marker.
    sim.clearReceived();
    keys.sendRaw(noteOn);
    ASSERT_TRUE(waitFor([&] { return heard > 1; }));
    MIDI_Module::Send_CC(0x90, 0x42, 0x01);
    ASSERT_TRUE(waitFor([&] { return received(sim, QByteArray("\x90\x42\x01", 3)); }));
    EXPECT_FALSE(received(sim, noteOn));
}

TEST_F(MidiSetupOverJack, AChosenPortUnregisteredLeavesItsListWithoutASelectedRow)
{
    ASSERT_NO_FATAL_FAILURE(startKeys());
    MIDI_IO *w = startUp();
    ASSERT_NO_FATAL_FAILURE(connectedAndOnLine(w));
    w->DisplayDevices();
    const int keysRow = rowOf(w->cbk(), keys.outputPortName());
    ASSERT_GE(keysRow, 0);
    pick(w->cbk(), keysRow);
    QTest::mousePress(w->ChKbd(), Qt::LeftButton);
    ASSERT_EQ(session().ports.MIDI_KBD_NUMBER, keysRow);

    keys.stop();
    ASSERT_TRUE(waitFor([w] { return w->DeviceList_Changed(); }));
    w->DisplayDevices();
    EXPECT_EQ(rowOf(w->cbk(), QStringLiteral("keys:keys out")), -1);
    EXPECT_EQ(MIDI_IO::SelectedRow(w->cbk()), -1);
    EXPECT_EQ(session().ports.MIDI_KBD_NUMBER, -1);
    EXPECT_FALSE(w->ChKbd()->mValue);
    // The instrument's ports are still the chosen ones.
    EXPECT_EQ(MIDI_IO::SelectedRow(w->cbi()), rowOf(w->cbi(), sim.outputPortName()));
    EXPECT_EQ(MIDI_IO::SelectedRow(w->Cbo()), rowOf(w->Cbo(), sim.inputPortName()));
}

namespace {

// Records the warnings written while it lives (they go to standard error otherwise).
class WarningCapture
{
public:
    WarningCapture() { s_texts = &m_texts; m_previous = qInstallMessageHandler(&WarningCapture::record); }
    ~WarningCapture()
    {
        qInstallMessageHandler(m_previous);
        s_texts = nullptr;
    }
    QStringList matching(const QString &part) const { return m_texts.filter(part); }

private:
    static void record(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg && s_texts)
            s_texts->append(text);
    }
    static inline QStringList *s_texts = nullptr; // the one capture alive, for the handler
    QStringList m_texts;
    QtMessageHandler m_previous = nullptr;
};

// Waits for the condition without running the event loop: the program's receive stays
// undrained meanwhile, as when its user-interface thread is busy.
bool waitBlocked(const std::function<bool()> &condition)
{
    const auto end = std::chrono::steady_clock::now() + Patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

TEST_F(MidiSetupOverJack, ReceivedEventsDroppedWhileTheProgramIsBusyAreCountedShownAndWrittenOncePerBurst)
{
    MIDI_IO *w = startUp();
    auto *backend = dynamic_cast<JackMidiBackend *>(MIDI_OSX_Module::client().get());
    ASSERT_NE(backend, nullptr);
    MidiFloodClient flood;
    QString error;
    ASSERT_TRUE(flood.start(&error)) << qPrintable(error);
    ASSERT_TRUE(flood.connectTo(backend->clientName() + QStringLiteral(":kbd inport")));
    MIDI_Module::Show_MIDI_Setup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_FALSE(w->Dropped()->isVisible());

    // A marker through the keyboard input, sent until one is read: then so is everything
    // before it. A marker sent while the ring is still full may be dropped itself.
    int markersRead = 0;
    int markersSent = 0;
    FakeReceiveTargets lamp;
    lamp.trigger_KBD = [&markersRead] { ++markersRead; };
    const auto readUpToAMarker = [&] {
        const int before = markersRead;
        for (int tries = 0; tries < PatienceMs / 100 && markersRead == before; ++tries) {
            ASSERT_TRUE(flood.send({QByteArray("\xD0\x01", 2)}));
            ++markersSent;
            (void)waitFor([&] { return markersRead > before; }, 100);
        }
        ASSERT_GT(markersRead, before);
    };
    ASSERT_NO_FATAL_FAILURE(readUpToAMarker());

    // SysEx of 400 bytes (the keyboard's SysEx goes nowhere), half again as many as the
    // receive ring holds, while the program reads nothing.
    constexpr qsizetype EventBytes = 400;
    constexpr int Events = int(JackMidiBackend::ReceiveRingBytes / EventBytes) * 3 / 2;
    QByteArray sysex(EventBytes, 0x55);
    sysex[0] = char(0xF0);
    sysex[1] = 0x7D;
    sysex[EventBytes - 1] = char(0xF7);
    const QList<QByteArray> burst(Events, sysex);
    // What the ring cannot hold is dropped: the events that fit, each with a header of a few
    // bytes, bound the count from both sides.
    const int fewest = Events - int(JackMidiBackend::ReceiveRingBytes / EventBytes);
    const int most = Events - int(JackMidiBackend::ReceiveRingBytes / (EventBytes + 16));

    WarningCapture warnings;
    const QString line = QStringLiteral("dropped received events");
    int total = 0;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(flood.send(burst));
        ASSERT_TRUE(flood.waitUntilSent(Patience));
        ASSERT_TRUE(waitBlocked([&] { return backend->droppedEvents() >= total + fewest; })) << backend->droppedEvents();
        const int sentBefore = markersSent;
        ASSERT_NO_FATAL_FAILURE(readUpToAMarker());
        const int before = total;
        total = backend->droppedEvents();
        EXPECT_LE(total - before, most + (markersSent - sentBefore));

        // The burst wrote one line, with the count when it was read, and the window shows it.
        ASSERT_TRUE(waitFor([&] { return w->Dropped()->text() == QStringLiteral("MIDI events dropped: %1").arg(total); }))
            << qPrintable(w->Dropped()->text());
        EXPECT_TRUE(w->Dropped()->isVisible());
        const QStringList lines = warnings.matching(line);
        ASSERT_EQ(lines.size(), round);
        const QString count = lines.last().section(QLatin1Char('('), 1).section(QLatin1Char(' '), 0, 0);
        EXPECT_GE(count.toInt(), before + fewest) << qPrintable(lines.last());
        EXPECT_LE(count.toInt(), total) << qPrintable(lines.last());
        // A marker read by itself empties the ring: the burst is over.
        ASSERT_NO_FATAL_FAILURE(readUpToAMarker());
    }
    // Events the program keeps up with drop nothing and write nothing.
    EXPECT_EQ(backend->droppedEvents(), total);
    EXPECT_EQ(warnings.matching(line).size(), 2);
}

#endif
