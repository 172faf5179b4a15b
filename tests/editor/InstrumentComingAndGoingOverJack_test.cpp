// The whole program, started as main() starts it, against the simulated instrument as a program
// of its own on a private JACK server, with its ports named as a USB instrument names them. The
// instrument goes away in each way JACK shows it and comes back under the same names, twice in a
// row: every display of the connection says OFF-LINE soon after it went, and soon after it came
// back the editor is connected again, has asked for the global settings and every display says
// ON-LINE from the answer, without anything done by the user. The ports may also go and come back
// between two looks of the editor, while its user-interface thread is busy: the editor finds its
// connections gone all the same, makes them again and asks the instrument.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "app/ShellFixture.h"
#include "editor/ConnectionDisplays.h"
#include "core/app/Session.h"

#include "support/JackServer.h"
#include "support/ManualTimer.h"
#include "support/MidiShutDown.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "support/SimulatorProcess.h"

#include "controls/OLEDvirClass.h"
#include "controls/OnLineClass.h"
#include "core/midi/JackMidiBackend.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/MidiService.h"
#include "core/midi/PortSearch.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/Ver2Sysex.h"
#include "editor/EditX.h"
#include "editor/Group_Class.h"
#include "editor/MIDI_IO.h"
#include "editor/TopFrame.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

enum class Going {
    CleanClose,  // its one client deactivated, then closed
    Killed,      // its process killed
    PortsGo,     // its ports unregistered while its client stays, then registered again
    TwoClients,  // one client for each port, both closed the normal way
    ServerStops, // the JACK server stopped, then started again under the same name
    // as PortsGo, and the second time gone and back while the user-interface thread is busy,
    // soon after the editor connected the ports
    PortsGoUnseen,
};

struct Way
{
    const char *name;
    Going going;
};

const Way Ways[] = {
    {"CleanClose", Going::CleanClose}, {"Killed", Going::Killed},         {"PortsGo", Going::PortsGo},
    {"TwoClients", Going::TwoClients}, {"ServerStops", Going::ServerStops},
    {"PortsGoUnseen", Going::PortsGoUnseen},
};

// What a user notices: the displays say OFF-LINE within a second of the instrument going, and
// ON-LINE within two seconds of its return (the look at the ports, the request, the answer).
constexpr qint64 OffLineWithinMs = 1000;
constexpr qint64 OnLineWithinMs = 2000;
// The instrument's client prepares itself this long between registering its ports and running.
constexpr int ActivateAfterMs = 300;
// and tidies up this long between stopping and closing, its ports listed but unconnected.
constexpr int CloseAfterMs = 300;
// How long the instrument's own start may take. Each activation of its clients waits for the JACK
// server, which on a loaded machine was seen to hold one for twenty seconds (ten client
// time-outs); what the user notices is timed from the moment it began to go and the moment its
// ports were back, not by this.
constexpr int InstrumentPatienceMs = ProgramPatienceMs;
// How long its end is waited for after a close began: a deactivation held that long, and the
// closes after it.
constexpr int InstrumentEndsWithinMs = 30000;
// How long the user-interface thread is busy while the ports go and come back unseen.
constexpr int BusyMs = 300;
// The editor once counted a connection it had made as there for this long, whatever JACK's
// graph showed: the ports going and coming back unseen show that fault only when the looks after
// their return, the later one GraphSettleMs after the first, come within this time of the connect.
constexpr qint64 MadeCountedAsThereMs = 2500;

} // namespace

class InstrumentComingAndGoingOverJack : public ShellFixture, public ::testing::WithParamInterface<Way>
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        MIDI_OSX_Module::setBackendFactory(nullptr); // the real MIDI service: JACK
        MIDI_Module::resetReceiveState();
        ASSERT_TRUE(server.isRunning()) << qPrintable(server.error());
        MidiService::setChoice(MidiService::Choice::JackOnly);
        ASSERT_NO_FATAL_FAILURE(startInstrument());
        ASSERT_NO_FATAL_FAILURE(saveInstrumentPorts());

        // main(): the start-up reconnects the saved ports and opens the main window; the port
        // search then asks the instrument for its global settings, whose answer puts it on line.
        window.reset(App::startUp(App::MidiStart::BeforeWindow, clock.timers()));
        ASSERT_NE(window, nullptr);
        editor = EditX::existing();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return PortSearch::instance() && !PortSearch::instance()->SearchForIF().isActive(); }, PatienceMs));
        ASSERT_TRUE(everyDisplayShows(QStringLiteral("ON-LINE"))) << shown();
        outName = session().ports.MIDI_OUT_STRING;
        inName = session().ports.MIDI_IN_STRING;
        ASSERT_EQ(outName, instrument.inputPortName());
        ASSERT_EQ(inName, instrument.outputPortName());
    }

    void TearDown() override
    {
        if (MIDI_OSX_Module::client())
            MidiShutDown::saveAndClose();
        instrument.kill();
        MidiService::setChoice(MidiService::Choice::AlsaThenJack);
        ShellFixture::TearDown(); // closes the window
        MIDI_Module::resetReceiveState();
    }

    static QStringList arguments(Going going)
    {
        QStringList list = {QStringLiteral("--out-port"), QStringLiteral("VER2 MIDI out"), QStringLiteral("--in-port"),
                            QStringLiteral("VER2 MIDI in"),
                            // Its ports are listed a moment before JACK lets them be connected.
                            QStringLiteral("--activate-after"), QString::number(ActivateAfterMs),
                            QStringLiteral("--close-after"), QString::number(CloseAfterMs)};
        if (going == Going::TwoClients) {
            // As a bridge may show a USB instrument: a client for each direction.
            list << QStringLiteral("--name") << QStringLiteral("VER2 MIDI 1 out") << QStringLiteral("--in-client")
                 << QStringLiteral("VER2 MIDI 1 in");
        } else {
            list << QStringLiteral("--name") << QStringLiteral("VER2");
        }
        return list;
    }

    void startInstrument()
    {
        QString error;
        ASSERT_TRUE(instrument.start(InstrumentPatienceMs, &error)) << qPrintable(error);
    }

    // The MIDI settings file as an earlier run left it with the instrument chosen.
    void saveInstrumentPorts()
    {
        // The editor's source is the instrument's output.
        saveChosenPorts(appFile(QStringLiteral("qlbzuzv2.ini")), instrument.outputPortName(), instrument.inputPortName());
    }

    // The instrument goes away, in this test's way.
    void goAway()
    {
        switch (GetParam().going) {
        case Going::CleanClose:
        case Going::TwoClients:
            // Its ports are unconnected as its close begins; it ends once JACK lets it close.
            instrument.beginClose();
            break;
        case Going::Killed:
            instrument.kill();
            break;
        case Going::PortsGo:
        case Going::PortsGoUnseen:
            ASSERT_TRUE(instrument.unregisterPorts(PatienceMs));
            break;
        case Going::ServerStops:
            server.stop();
            instrument.kill(); // its client went with the server
            break;
        }
    }

    // It comes back under the same names; returns once its ports are there.
    void comeBack()
    {
        switch (GetParam().going) {
        case Going::PortsGo:
        case Going::PortsGoUnseen:
            ASSERT_TRUE(instrument.registerPortsAgain(PatienceMs));
            break;
        case Going::ServerStops:
            ASSERT_TRUE(server.start()) << qPrintable(server.error());
            ASSERT_NO_FATAL_FAILURE(startInstrument());
            break;
        default:
            // A run that was closed may still be closing: it has ended before the next starts
            // under the same names. How it ends is not what is judged here, the displays said
            // OFF-LINE already; one that has not ended by then is killed, which frees its names
            // at once, as when the instrument's process is killed.
            if (!instrument.waitForEnd(InstrumentEndsWithinMs)) {
                std::printf("%s: the instrument's last run had not ended %d s after its close began (its clients "
                            "closed: %s); killed\n",
                            GetParam().name, InstrumentEndsWithinMs / 1000,
                            instrument.closedItsClients() ? "yes" : "no");
                instrument.kill();
            }
            ASSERT_NO_FATAL_FAILURE(startInstrument());
            break;
        }
        ASSERT_EQ(instrument.inputPortName(), outName);
        ASSERT_EQ(instrument.outputPortName(), inName);
    }

    QStringList connectionShown() const { return ::connectionShown(editor); }

    bool showsEverywhere(const QString &state) const { return connectionShown() == QStringList(3, state); }

    bool everyDisplayShows(const QString &state)
    {
        return QTest::qWaitFor([&] { return showsEverywhere(state); }, PatienceMs);
    }

    std::string shown() const { return connectionShown().join(", ").toStdString(); }

    bool globalsAsked() { return instrument.received().contains(Ver2Sysex::globalRequest()); }

    // Whether the editor holds its connections to both of the instrument's ports, as it knows.
    static bool portsConnected()
    {
        const MIDI_OSX_Module::Connections &c = MIDI_OSX_Module::connections();
        return !c.outAway && !c.inAway && MIDI_OSX_Module::client() && MIDI_OSX_Module::client()->isOutputConnected();
    }

    // As a desktop's server runs: a client whose process was killed is dropped at once (a
    // synchronous server holds every client for up to ten time-outs first, see JackServer).
    JackServer server{JackServer::DesktopPeriod, JackServer::Cycles::Asynchronous};
    SimulatorProcess instrument{arguments(GetParam().going)};
    ManualClock clock;
    EditX *editor = nullptr;
    QString outName;
    QString inName;
};

TEST_P(InstrumentComingAndGoingOverJack, EveryDisplayFollowsTheInstrumentGoingAndComingBack)
{
    // From a moment before the editor connected the ports at their first return.
    QElapsedTimer sinceConnected;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "return " << round);
        // Only what the editor asks from now on counts.
        instrument.forgetReceived();

        QElapsedTimer back;
        if (GetParam().going == Going::PortsGoUnseen && round == 2) {
            // The ports go and come back as the user-interface thread is busy: the editor sees
            // them listed as before, with its connections gone.
            QElapsedTimer busy;
            busy.start();
            ASSERT_TRUE(instrument.portsGoAndComeBackUnseen(PatienceMs));
            back.start();
            std::this_thread::sleep_for(std::chrono::milliseconds(std::max<qint64>(0, BusyMs - busy.elapsed())));
            // The first look comes now that the thread is free, the later one GraphSettleMs after.
            const qint64 looksWithin = sinceConnected.elapsed() + JackMidiBackend::GraphSettleMs;
            std::printf("%s: the looks after the unseen return come within %lld ms of the editor's connect\n",
                        GetParam().name, static_cast<long long>(looksWithin));
            ASSERT_LT(looksWithin, MadeCountedAsThereMs)
                << "the ports went and came back too long after the editor connected them: the looks after their "
                   "return would find the connections gone even if the editor counted a connection it made as "
                   "there for a while, and the test tells nothing";
        } else {
            QElapsedTimer going;
            going.start();
            ASSERT_NO_FATAL_FAILURE(goAway());
            ASSERT_TRUE(everyDisplayShows(QStringLiteral("OFF-LINE"))) << shown();
            const qint64 offLineAfter = going.elapsed();
            std::printf("%s, return %d: OFF-LINE %lld ms after the instrument began to go\n", GetParam().name, round,
                        static_cast<long long>(offLineAfter));
            EXPECT_LE(offLineAfter, OffLineWithinMs);
            EXPECT_FALSE(session().onLine.ON_LINE);

            sinceConnected.start();
            ASSERT_NO_FATAL_FAILURE(comeBack());
            back.start();
            if (GetParam().going == Going::PortsGoUnseen && round == 1) {
                // The editor connects the ports in a look of its own, between two of the test's: the
                // last that found them unconnected comes before that moment.
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] {
                        if (portsConnected())
                            return true;
                        sinceConnected.start();
                        return false;
                    },
                    PatienceMs));
            }
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return globalsAsked() && showsEverywhere(QStringLiteral("ON-LINE")); },
                                    PatienceMs))
            << shown() << "; the global settings asked for: " << globalsAsked();
        const qint64 onLineAfter = back.elapsed();
        std::printf("%s, return %d: ON-LINE %lld ms after the instrument's ports were back\n", GetParam().name, round,
                    static_cast<long long>(onLineAfter));
        EXPECT_LE(onLineAfter, OnLineWithinMs);
        EXPECT_TRUE(session().onLine.ON_LINE);
        // The same ports, by their names, connected.
        EXPECT_EQ(session().ports.MIDI_OUT_STRING, outName);
        EXPECT_EQ(session().ports.MIDI_IN_STRING, inName);
        EXPECT_EQ(MIDI_OSX_Module::connections().currentDest, outName);
        EXPECT_EQ(MIDI_OSX_Module::connections().currentSource, inName);
        ASSERT_NE(MIDI_OSX_Module::client(), nullptr);
        EXPECT_TRUE(MIDI_OSX_Module::client()->isOutputConnected());
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, InstrumentComingAndGoingOverJack, ::testing::ValuesIn(Ways),
                         [](const ::testing::TestParamInfo<Way> &info) { return std::string(info.param.name); });

// The instrument stays, but leaves requests unanswered from the edit-buffer request sent as the
// intro ends on: unanswered times of them, as if lost on their way (by a server that ran the
// instrument's part of a cycle late). The editor asks again for the global settings while it is
// off line with the ports connected, so one request lost shows OFF-LINE for a moment only, and
// an instrument that stays silent is asked three times more, not flooded.
template <int unanswered>
class RequestsLostAtStart : public InstrumentComingAndGoingOverJack
{
protected:
    void SetUp() override
    {
        instrument.addArguments({QStringLiteral("--ignore-requests"),
                                 QStringLiteral("%1:%2").arg(Ver2Sysex::EditBufferRequest, 2, 16, QLatin1Char('0')).arg(unanswered)});
        InstrumentComingAndGoingOverJack::SetUp();
    }

    int globalsReceived() { return int(instrument.received().count(Ver2Sysex::globalRequest())); }

    // The intro ends (the main window's timers run on the test's clock): the edit-buffer request
    // goes and is left unanswered, and its on-line window ends: every display says OFF-LINE.
    void introEndsUnanswered(QElapsedTimer &sent)
    {
        clock.advance(IntroEndsWithinMs);
        sent.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return instrument.received().contains(Ver2Sysex::editBufferRequest()); },
                                    PatienceMs));
        ASSERT_TRUE(everyDisplayShows(QStringLiteral("OFF-LINE"))) << shown();
    }

    static constexpr int IntroEndsWithinMs = 10000;
};

using RequestLostAtStartOverJack = RequestsLostAtStart<1>;
using SilentFromStartOverJack = RequestsLostAtStart<1000>;
// The instrument does not go: its way is not used.
const Way Stays[] = {{"InstrumentStays", Going::CleanClose}};

// What a user notices: OFF-LINE for a moment, ON-LINE again within three seconds of the request
// that went unanswered.
constexpr qint64 AskedAgainOnLineWithinMs = 3000;

TEST_P(RequestLostAtStartOverJack, TheEditorAsksAgainAndIsOnLineSoon)
{
    const int globalsBefore = globalsReceived();
    QElapsedTimer sent;
    ASSERT_NO_FATAL_FAILURE(introEndsUnanswered(sent));
    ASSERT_TRUE(everyDisplayShows(QStringLiteral("ON-LINE"))) << shown();
    const qint64 onLineAfter = sent.elapsed();
    std::printf("ON-LINE %lld ms after the request that went unanswered\n", static_cast<long long>(onLineAfter));
    EXPECT_LE(onLineAfter, AskedAgainOnLineWithinMs);
    EXPECT_EQ(globalsReceived() - globalsBefore, 1);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
}

TEST_P(SilentFromStartOverJack, TheEditorAsksThreeTimesMoreThenWaits)
{
    const int globalsBefore = globalsReceived();
    QElapsedTimer sent;
    ASSERT_NO_FATAL_FAILURE(introEndsUnanswered(sent));
    // After 1, 3 and 9 s of OFF-LINE, 14.5 s after the request on a quiet machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return globalsReceived() - globalsBefore >= 3; }, 2 * PatienceMs))
        << "asked again " << globalsReceived() - globalsBefore << " times";
    std::printf("asked three times more within %lld ms\n", static_cast<long long>(sent.elapsed()));
    // Longer than the last pause: nothing more is asked.
    EXPECT_FALSE(QTest::qWaitFor([&] { return globalsReceived() - globalsBefore > 3; }, 10000));
    EXPECT_EQ(globalsReceived() - globalsBefore, 3);
    EXPECT_TRUE(showsEverywhere(QStringLiteral("OFF-LINE"))) << shown();
}

INSTANTIATE_TEST_SUITE_P(Stays, RequestLostAtStartOverJack, ::testing::ValuesIn(Stays),
                         [](const ::testing::TestParamInfo<Way> &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Stays, SilentFromStartOverJack, ::testing::ValuesIn(Stays),
                         [](const ::testing::TestParamInfo<Way> &info) { return std::string(info.param.name); });

// The editor started while no JACK server runs: the start-up says it could open no MIDI client
// (the box is answered) and goes on. A server that starts later, with the instrument on it, is
// joined without anything done by the user: the saved ports are connected and the instrument is
// asked for its global settings. The same once that server has stopped and started again.
class ServerStartingLaterOverJack : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        MIDI_OSX_Module::setBackendFactory(nullptr); // the real MIDI service: JACK
        MIDI_Module::resetReceiveState();
        MidiService::setChoice(MidiService::Choice::JackOnly);
        server.stop();
        if (savesPorts) {
            ASSERT_NO_FATAL_FAILURE(
                saveChosenPorts(appFile(QStringLiteral("qlbzuzv2.ini")), InstrumentOut, InstrumentIn));
        }
        window.reset(App::startUp(App::MidiStart::BeforeWindow, clock.timers()));
        ASSERT_NE(window, nullptr);
        editor = EditX::existing();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(messages.texts(), QStringList{MIDI_OSX_Module::NoClientMessage});
        messages.clear();
    }

    void TearDown() override
    {
        if (MIDI_OSX_Module::client())
            MidiShutDown::saveAndClose();
        instrument.kill();
        MidiService::setChoice(MidiService::Choice::AlsaThenJack);
        ShellFixture::TearDown();
        MIDI_Module::resetReceiveState();
    }

    // The server starts (again), then the instrument on it; returns once its ports are there.
    // With lookAfter the editor's look for a MIDI service waits meanwhile, so that it finds the
    // server with the instrument's ports on it.
    void serverAndInstrumentStart(bool lookAfter = false)
    {
        QTimer *look = session().midiConnection.serviceSearch.get();
        if (lookAfter) {
            ASSERT_TRUE(look && look->isActive()) << "the editor does not look for a MIDI service";
            look->stop();
        }
        ASSERT_TRUE(server.start()) << qPrintable(server.error());
        QString error;
        ASSERT_TRUE(instrument.start(InstrumentPatienceMs, &error)) << qPrintable(error);
        ASSERT_EQ(instrument.outputPortName(), InstrumentOut);
        ASSERT_EQ(instrument.inputPortName(), InstrumentIn);
        if (lookAfter)
            look->start();
    }

    // The server starts, then the instrument on it; the editor joins and asks the instrument, and
    // every display says ON-LINE from its answer, without anything done by the user. Twice, the
    // server stopped and started again in between.
    void joinsTheServerAndAsksTheInstrumentTwice(qint64 onLineWithinMs)
    {
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(testing::Message() << "server start " << start);
            if (start == 2) {
                server.stop();
                instrument.kill(); // its client went with the server
                ASSERT_TRUE(everyDisplayShowsWithin(QStringLiteral("OFF-LINE"))) << shown();
            }
            // With no port chosen the editor looks for a server only once the instrument's ports
            // are there: the search by name comes once a run, and one that came before them would
            // find none.
            ASSERT_NO_FATAL_FAILURE(serverAndInstrumentStart(start == 1 && !savesPorts));
            QElapsedTimer back;
            back.start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return globalsAsked() && showsEverywhere(QStringLiteral("ON-LINE")); },
                                        PatienceMs))
                << "the global settings asked for: " << globalsAsked() << "; the displays: " << shown()
                << "; a client open: " << (MIDI_OSX_Module::client() && MIDI_OSX_Module::client()->isOpen())
                << "; the port connected to the instrument's input: "
                << MIDI_OSX_Module::connections().currentDest.toStdString();
            const qint64 onLineAfter = back.elapsed();
            std::printf("server start %d: ON-LINE %lld ms after the instrument's ports were there\n", start,
                        static_cast<long long>(onLineAfter));
            EXPECT_LE(onLineAfter, onLineWithinMs);
            EXPECT_EQ(MIDI_OSX_Module::connections().currentDest, InstrumentIn);
            EXPECT_EQ(MIDI_OSX_Module::connections().currentSource, InstrumentOut);
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
        }
    }

    bool globalsAsked() { return instrument.received().contains(Ver2Sysex::globalRequest()); }
    std::string shown() const { return connectionShown(editor).join(", ").toStdString(); }
    bool showsEverywhere(const QString &state) const { return connectionShown(editor) == QStringList(3, state); }
    bool everyDisplayShowsWithin(const QString &state)
    {
        return QTest::qWaitFor([&] { return showsEverywhere(state); }, PatienceMs);
    }

    inline static const QString InstrumentOut = QStringLiteral("VER2:VER2 MIDI out");
    inline static const QString InstrumentIn = QStringLiteral("VER2:VER2 MIDI in");

    JackServer server{JackServer::DesktopPeriod, JackServer::Cycles::Asynchronous};
    SimulatorProcess instrument{{QStringLiteral("--name"), QStringLiteral("VER2"), QStringLiteral("--out-port"),
                                 QStringLiteral("VER2 MIDI out"), QStringLiteral("--in-port"), QStringLiteral("VER2 MIDI in")}};
    ManualClock clock;
    EditX *editor = nullptr;
    // Whether an earlier run left the instrument's ports saved as the chosen ones.
    bool savesPorts = true;
};

// A new user's first run: no MIDI settings file, so no port is chosen. The server that starts
// later is joined, and the port search finds the instrument by its port names once the editor
// has joined it, as at a start with the server running; after a restart of the server the ports
// it chose are connected again by their names.
class FirstRunServerStartingLaterOverJack : public ServerStartingLaterOverJack
{
protected:
    void SetUp() override
    {
        savesPorts = false;
        ServerStartingLaterOverJack::SetUp();
        ASSERT_FALSE(QFileInfo::exists(appFile(QStringLiteral("qlbzuzv2.ini"))));
    }
};

// What a user notices: the time between two looks for a server, then as when the instrument
// comes back.
constexpr qint64 JoinedAndOnLineWithinMs = MIDI_OSX_Module::ServiceSearchMs + OnLineWithinMs;
// and, with no port chosen, the port search's wait after the editor has joined.
constexpr qint64 JoinedFoundAndOnLineWithinMs = JoinedAndOnLineWithinMs + PortSearch::DelayMs;

TEST_F(ServerStartingLaterOverJack, TheEditorJoinsItAndAsksTheInstrument)
{
    ASSERT_NO_FATAL_FAILURE(joinsTheServerAndAsksTheInstrumentTwice(JoinedAndOnLineWithinMs));
}

TEST_F(FirstRunServerStartingLaterOverJack, TheEditorJoinsItAndFindsTheInstrumentByItsPortNames)
{
    ASSERT_NO_FATAL_FAILURE(joinsTheServerAndAsksTheInstrumentTwice(JoinedFoundAndOnLineWithinMs));
    // The instrument's ports, found by their names, are the chosen ones now.
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, InstrumentIn);
    EXPECT_EQ(session().ports.MIDI_IN_STRING, InstrumentOut);
}

#endif
