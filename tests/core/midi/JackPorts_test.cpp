// The port layer over real JACK MIDI ports: a private JACK server per test process and the
// simulated instrument on it.
#include "FakeMidiBackend.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "support/FakeReceiveTargets.h"
#include "support/JackGraphProbe.h"
#include "support/JackServer.h"
#include "support/MidiFloodClient.h"
#include "support/MidiShutDown.h"
#include "support/Patience.h"
#include "support/MessageCapture.h"
#include "support/MidiGlobalsGuard.h"
#include "support/SimulatorConnection.h"
#include "support/TempFolders.h"
#include "Ver2Simulator.h"

#include "core/app/Preferences_Module.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/ClientCloser.h"
#include "core/midi/JackMidiBackend.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiInPort.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/MidiService.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"

#include <QElapsedTimer>
#include <QTest>

#include <jack/jack.h>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

QByteArray testImage(int seed)
{
    QByteArray image(ProgramLayout::ImageSize, '\0');
    for (int i = 0; i < 2046; ++i)
        image[i] = char((i * 7 + seed * 31) & 0xFF);
    return image; // bytes 2046 and 2047 stay 0: they do not travel whole
}

// Positions from 0 of the ports whose display names pass the test.
QList<qint64> matching(const QStringList &names, qint64 count, const std::function<bool(const QString &)> &test)
{
    QList<qint64> found;
    for (qint64 n = 0; n < count; ++n) {
        if (test(names.at(n + 1)))
            found << n;
    }
    return found;
}

class JackPorts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MIDI_Module::resetReceiveState();
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
    }

    void TearDown() override
    {
        stopSimulatorOnJack(sim);
        displayer.reset();
    }

    // Starts the port layer and chooses the instrument's ports by their names, as the port
    // search does: the last matching source, the first matching destination.
    void startAndChooseInstrument()
    {
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        ASSERT_NE(MIDI_OSX_Module::client(), nullptr);
        const auto sources = matching(session().ports.MIDIPORT_IN_NAME, session().ports.MIDIPORT_IN_COUNT,
                                      MIDI_OSX_Module::IsInstrumentPort);
        const auto destinations = matching(session().ports.MIDIPORT_OUT_NAME, session().ports.MIDIPORT_OUT_COUNT,
                                           MIDI_OSX_Module::IsInstrumentPort);
        ASSERT_FALSE(sources.isEmpty());
        ASSERT_FALSE(destinations.isEmpty());
        session().ports.MIDI_IN_NUMBER = sources.last();
        MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
        session().ports.MIDI_OUT_NUMBER = destinations.first();
        MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
        QObject::connect(MIDI_OSX_Module::MIDIOSXPortIN(), &MidiInPort::Read,
                         [this](const QByteArray &m) { fromInstrument << m; });
        waitUntilConnected();
    }

    // On a heavily loaded machine JACK may take longer than the port layer waits before a new
    // connection carries data: make sure it does before a test relies on it.
    void waitUntilConnected()
    {
        // Reset all controllers: changes nothing in the simulated instrument.
        const int before = sim.eventCount();
        for (int tries = 0; tries < PatienceMs / 100 && sim.eventCount() == before; ++tries) {
            MIDI_OSX_Module::MSBMIDIActionOutCC(0xB0, 0x79, 0x00);
            (void)QTest::qWaitFor([&] { return sim.eventCount() != before; }, 100);
        }
        ASSERT_GT(sim.eventCount(), before);
        // And the other way: the instrument's messages reach our input.
        const qsizetype had = fromInstrument.size();
        for (int tries = 0; tries < PatienceMs / 100 && fromInstrument.size() == had; ++tries) {
            sim.sendRaw(QByteArray("\xB0\x79\x00", 3));
            (void)QTest::qWaitFor([&] { return fromInstrument.size() != had; }, 100);
        }
        ASSERT_GT(fromInstrument.size(), had);
        // The tries still on their way, in both directions, arrive before the markers.
        (void)fromInstrumentUntilNow();
        (void)receivedUntilNow(sim, PatienceMs);
    }

    // What the instrument sent up to now, in order; the list is then cleared. The simulator
    // sends a marker (reset all controllers on channel 16, which the port layer passes on
    // untouched); one connection keeps its order, so once it is here everything before it is.
    QList<QByteArray> fromInstrumentUntilNow()
    {
        const QByteArray marker("\xBF\x79\x7F", 3);
        sim.sendRaw(marker);
        EXPECT_TRUE(QTest::qWaitFor([this, &marker] { return fromInstrument.contains(marker); }, PatienceMs))
            << "the marker did not come back from the instrument";
        const QList<QByteArray> before = fromInstrument.mid(0, fromInstrument.indexOf(marker));
        fromInstrument.clear();
        return before;
    }

    TempFolders folders;
    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    MessageCapture messages;
    QList<QByteArray> fromInstrument;
    // The images shown while displayer is registered.
    QList<QByteArray> shown;
    Registration displayer;
};

TEST_F(JackPorts, FindsTheInstrumentByItsPortNamesAndHidesItsOwnPorts)
{
    startAndChooseInstrument();
    EXPECT_EQ(session().ports.MIDI_IN_STRING, QStringLiteral("ver2:ver2 out"));
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QStringLiteral("ver2:ver2 in"));
    EXPECT_TRUE(messages.texts().isEmpty());

    // Our ports exist now (connected); they are never listed.
    MIDI_OSX_Module::GetDeviceNamesOSX();
    for (qint64 n = 0; n < session().ports.MIDIPORT_IN_COUNT; ++n)
        EXPECT_FALSE(session().ports.MIDIPORT_IN_NAME.at(n + 1).startsWith(QLatin1String("Corvanel")));
    for (qint64 n = 0; n < session().ports.MIDIPORT_OUT_COUNT; ++n)
        EXPECT_FALSE(session().ports.MIDIPORT_OUT_NAME.at(n + 1).startsWith(QLatin1String("Corvanel")));
    EXPECT_EQ(session().ports.MIDIPORT_IN_COUNT, 1);
    EXPECT_EQ(session().ports.MIDIPORT_OUT_COUNT, 1);
    EXPECT_EQ(MIDI_OSX_Module::NumberOfSources(), 1);
}

TEST_F(JackPorts, OneClientHoldsEveryPortOfTheProgram)
{
    startAndChooseInstrument();
    session().ports.MIDI_KBD_NUMBER = session().ports.MIDI_IN_NUMBER;
    MIDI_OSX_Module::MIDI_KBD_OSX_ACTIVATE();

    QStringList clients;
    QStringList ours;
    for (const QString &port : JackGraphProbe::allMidiPorts()) {
        const QString client = port.section(QLatin1Char(':'), 0, 0);
        if (!clients.contains(client))
            clients << client;
        if (client.startsWith(QLatin1String("Corvanel")))
            ours << port;
    }
    clients.sort();
    EXPECT_EQ(clients, (QStringList{"Corvanel", "ver2"}));
    ours.sort();
    EXPECT_EQ(ours, (QStringList{"Corvanel:inport", "Corvanel:kbd inport", "Corvanel:outport"}));
    EXPECT_EQ(JackGraphProbe::connectionsOf("Corvanel:outport"), QStringList{"ver2:ver2 in"});
    EXPECT_EQ(JackGraphProbe::connectionsOf("Corvanel:inport"), QStringList{"ver2:ver2 out"});
    EXPECT_EQ(JackGraphProbe::connectionsOf("Corvanel:kbd inport"), QStringList{"ver2:ver2 out"});

    MidiShutDown::saveAndClose();
    EXPECT_TRUE(JackGraphProbe::allMidiPorts().filter(QStringLiteral("Corvanel")).isEmpty());
}

TEST_F(JackPorts, ChoosingTheOutputReturnsAtOnceAndItsFirstMessageWaitsForTheConnection)
{
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    ASSERT_NE(MIDI_OSX_Module::client(), nullptr);
    session().ports.MIDI_OUT_NUMBER = firstInstrumentPort(session().ports.MIDIPORT_OUT_NAME, session().ports.MIDIPORT_OUT_COUNT, false);
    ASSERT_GE(session().ports.MIDI_OUT_NUMBER, 0);
    QElapsedTimer clock;
    clock.start();
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    // Sent right away, once: it leaves when the new connection carries data.
    ASSERT_TRUE(MIDI_Module::Send_sysex(Ver2Sysex::globalRequest()));
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QStringLiteral("ver2:ver2 in"));
    // The connection was not waited for: the old settling pause alone took 150 ms.
    EXPECT_LT(elapsed, 150);
    ASSERT_TRUE(sim.waitForReceived(1, Patience));
    EXPECT_EQ(sim.received(), QList<QByteArray>{Ver2Sysex::globalRequest()});
}

// A connection of the program's that went behind its back (broken in a patchbay, or with a port
// that went and came back between two looks), however soon after the program made it, is made
// again at the next look, and the instrument is asked again: the request is the first message on
// the new connection and arrives.
TEST_F(JackPorts, AConnectionThatWentIsMadeAgainAndItsFirstMessageArrives)
{
    // The editor's answer to the port layer's poll: it asks the instrument.
    FakeReceiveTargets editor;
    editor.dump_Request = [](int type, int bank, int program) {
        EXPECT_TRUE(ZUZ_MIDI_Module::Dump_Request(type, bank, program));
    };
    startAndChooseInstrument();
    jack_client_t *patchbay = jack_client_open("patchbay", JackNoStartServer, nullptr);
    ASSERT_NE(patchbay, nullptr);
    EXPECT_EQ(jack_disconnect(patchbay, "Corvanel:outport", "ver2:ver2 in"), 0);
    jack_client_close(patchbay);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sim.received().isEmpty(); }, PatienceMs));
    EXPECT_EQ(sim.received().first(), Ver2Sysex::globalRequest());
    EXPECT_EQ(JackGraphProbe::connectionsOf("Corvanel:outport"), QStringList{"ver2:ver2 in"});
}

// The quit sends the sequencers off and closes the ports right after: what was handed to the
// output must reach the instrument although the port is disconnected before JACK's next cycle.
TEST_F(JackPorts, MessagesSentJustBeforeThePortsCloseStillArrive)
{
    startAndChooseInstrument();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(MIDI_Module::Send_NRPN(164, 0));
        ASSERT_TRUE(MIDI_Module::Send_NRPN(2212, 0));
        ASSERT_TRUE(MidiShutDown::saveAndClose());
        // The ports are closed: nothing else can follow these eight controller messages.
        ASSERT_TRUE(sim.waitForReceived(8, Patience)) << sim.received().size();
        EXPECT_EQ(sim.received().size(), 8);
        sim.clearReceived();
        fromInstrument.clear();
        startAndChooseInstrument();
    }
}

TEST_F(JackPorts, EditBufferRequestIsAnsweredWithTheWholeDump)
{
    // A category the program takes (0-25), so that the edit buffer keeps the image as it came.
    QByteArray image = testImage(3);
    image[ProgramLayout::CategoryByte] = 5;
    sim.setEditBuffer(image);
    startAndChooseInstrument();
    // The router hands the edit-buffer dump to Program_Module, which shows it.
    displayer = V2_program::addDisplayHandler([this](V2_program &p) { shown << p.image(); });

    ASSERT_TRUE(MIDI_Module::Send_sysex(Ver2Sysex::editBufferRequest()));
    ASSERT_TRUE(sim.waitForReceived(1, Patience));
    EXPECT_EQ(sim.received().first(), Ver2Sysex::editBufferRequest());

    ASSERT_TRUE(QTest::qWaitFor([this] { return !fromInstrument.isEmpty(); }, PatienceMs));
    // One answer and nothing more.
    const QList<QByteArray> answers = fromInstrumentUntilNow();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.first().size(), 2344);
    EXPECT_EQ(answers.first(), Ver2Sysex::editBufferDump(image));
    // The receive path got it too, on this thread, and routed it as an edit-buffer dump: the
    // edit buffer took the image and showed it once.
    EXPECT_EQ(shown, QList<QByteArray>{image});
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), image);
}

TEST_F(JackPorts, DumpSentInTwelveBytePacketsArrivesAsOneIntactMessage)
{
    startAndChooseInstrument();
    const QByteArray dump = Ver2Sysex::programDump(5, 77, testImage(9));
    ASSERT_EQ(dump.size(), 2346);
    const QList<QByteArray> packets = MIDI_Module::cutSysex(dump, 12);
    ASSERT_EQ(packets.size(), 196);
    for (const QByteArray &packet : packets)
        ASSERT_TRUE(MIDI_OSX_Module::MSBMIDIActionOutSYX(packet));

    ASSERT_TRUE(sim.waitForReceived(1, Patience)) << sim.eventCount();
    const QList<QByteArray> received = receivedUntilNow(sim, PatienceMs);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first(), dump);
    EXPECT_EQ(sim.program(5, 77), testImage(9));
}

TEST_F(JackPorts, ReceivedMessagesKeepTheirOrderAndNothingIsFiltered)
{
    startAndChooseInstrument();
    const QByteArray clock("\xF8", 1);
    const QByteArray sensing("\xFE", 1);
    sim.sendNrpn(164, 1);
    sim.sendRaw(clock);
    sim.sendRaw(sensing);
    sim.sendRaw(Ver2Sysex::editBufferRequest());
    sim.sendRaw(QByteArray("\xC3\x07", 2));

    const QList<QByteArray> expected = {
        QByteArray("\xB0\x63\x01", 3), QByteArray("\xB0\x62\x24", 3), QByteArray("\xB0\x06\x00", 3),
        QByteArray("\xB0\x26\x01", 3), clock, sensing, Ver2Sysex::editBufferRequest(), QByteArray("\xC3\x07", 2),
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return fromInstrument.size() >= expected.size(); }, PatienceMs));
    EXPECT_EQ(fromInstrument, expected);
}

TEST_F(JackPorts, SavedPortNamesAreFoundAgainAtTheNextStart)
{
    startAndChooseInstrument();
    const qint64 in = session().ports.MIDI_IN_NUMBER;
    const qint64 out = session().ports.MIDI_OUT_NUMBER;
    MidiShutDown::saveAndClose();

    MidiGlobalsGuard::reset();
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    QObject::connect(MIDI_OSX_Module::MIDIOSXPortIN(), &MidiInPort::Read,
                     [this](const QByteArray &m) { fromInstrument << m; });
    waitUntilConnected();
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, in);
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, out);
    EXPECT_EQ(session().ports.MIDI_IN_STRING, QStringLiteral("ver2:ver2 out"));
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QStringLiteral("ver2:ver2 in"));

    // Connected again: a request reaches the instrument.
    ASSERT_TRUE(MIDI_Module::Send_sysex(Ver2Sysex::globalRequest()));
    ASSERT_TRUE(sim.waitForReceived(1, Patience));
    EXPECT_EQ(sim.received().first(), Ver2Sysex::globalRequest());
}

TEST_F(JackPorts, OfEqualSavedNamesTheLastPortWins)
{
    // Two more devices whose port names differ only in letter case. Each runs a process
    // callback, as a device's client does: JACK never runs an active client without one, so a
    // port reading from it would wait for it in every cycle and stall a synchronous server.
    MidiFloodClient first(QStringLiteral("Twin"));
    MidiFloodClient second(QStringLiteral("twin"));
    QString error;
    ASSERT_TRUE(first.start(&error)) << qPrintable(error);
    ASSERT_TRUE(second.start(&error)) << qPrintable(error);
    ASSERT_EQ(first.portName(), QStringLiteral("Twin:out"));
    ASSERT_EQ(second.portName(), QStringLiteral("twin:out"));

    session().ports.MIDI_IN_STRING = QStringLiteral("TWIN:OUT");
    ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
    MidiGlobalsGuard::reset();
    MIDI_OSX_Module::Initialize_MIDI_OSX();

    const auto twins = matching(session().ports.MIDIPORT_IN_NAME, session().ports.MIDIPORT_IN_COUNT, [](const QString &name) {
        return name.compare(QLatin1String("twin:out"), Qt::CaseInsensitive) == 0;
    });
    ASSERT_EQ(twins.size(), 2);
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, twins.last());
    EXPECT_EQ(session().ports.MIDI_IN_STRING, session().ports.MIDIPORT_IN_NAME.at(twins.last() + 1));
    // The input listens to the last one: what it sends arrives, what the other sends does not.
    const QByteArray fromLast("\xD0\x01", 2);
    const QByteArray fromOther("\xD0\x02", 2);
    const QString last = session().ports.MIDIPORT_IN_NAME.at(twins.last() + 1);
    MidiFloodClient &chosen = last == QLatin1String("twin:out") ? second : first;
    MidiFloodClient &other = &chosen == &second ? first : second;
    QObject::connect(MIDI_OSX_Module::MIDIOSXPortIN(), &MidiInPort::Read,
                     [this](const QByteArray &m) { fromInstrument << m; });
    ASSERT_TRUE(other.send({fromOther}));
    for (int tries = 0; tries < PatienceMs / 100 && !fromInstrument.contains(fromLast); ++tries) {
        ASSERT_TRUE(chosen.send({fromLast}));
        (void)QTest::qWaitFor([&] { return fromInstrument.contains(fromLast); }, 100);
    }
    EXPECT_TRUE(fromInstrument.contains(fromLast));
    EXPECT_FALSE(fromInstrument.contains(fromOther));
}

TEST_F(JackPorts, MissingSavedPortLeavesMinusOneWithoutAnError)
{
    session().ports.MIDI_OUT_STRING = QStringLiteral("gone:port");
    session().ports.MIDI_IN_STRING = QStringLiteral("gone:port");
    ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
    MidiGlobalsGuard::reset();

    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, -1);
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, -1);
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QStringLiteral("gone:port"));
    EXPECT_TRUE(messages.texts().isEmpty());
    // Sends go nowhere and return, also when they add up to more than the service buffers.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(MIDI_Module::Send_sysex(Ver2Sysex::programDump(0, 0, testImage(1))));
    ASSERT_TRUE(QTest::qWaitFor([] { return !MIDI_Module::pacedQueue().isBusy(); }, PatienceMs));
    EXPECT_TRUE(sim.received().isEmpty());
}

TEST_F(JackPorts, OpeningPrintsNothingWhenAServiceIsMissing)
{
    // Without an ALSA sequencer the backend falls back to JACK; RtMidi's complaint about the
    // missing sequencer must not reach the terminal.
    MidiService::setChoice(MidiService::Choice::AlsaThenJack);
    std::ostringstream err;
    std::streambuf *const saved = std::cerr.rdbuf(err.rdbuf());
    std::unique_ptr<MidiBackend> backend = MidiService::open(QStringLiteral("corvanel-quiet"), nullptr);
    const bool opened = backend != nullptr;
    backend.reset();
    std::cerr.rdbuf(saved);
    EXPECT_TRUE(opened);
    EXPECT_EQ(err.str(), "");
}

// While a close the program gave up waiting for still waits (JACK's client library has one lock
// for the process, which such a close may hold for ever), no JACK client is opened: the open would
// wait for that lock too. Once the close has ended, clients open again.
TEST_F(JackPorts, NoClientOpensWhileAnEarlierCloseStillWaits)
{
    MidiService::setChoice(MidiService::Choice::JackOnly);
    auto service = std::make_shared<FakeMidiService>();
    service->closeHold = std::make_shared<CloseHold>();
    auto held = std::make_unique<FakeMidiBackend>(service);
    ASSERT_TRUE(held->open(QStringLiteral("held"), nullptr));
    EXPECT_FALSE(ClientCloser::close(std::move(held), 50));
    ASSERT_TRUE(ClientCloser::stillClosing());
    EXPECT_EQ(MidiService::open(QStringLiteral("corvanel-while-closing"), nullptr), nullptr);

    service->closeHold->letGo();
    ASSERT_TRUE(QTest::qWaitFor([] { return !ClientCloser::stillClosing(); }, PatienceMs));
    std::unique_ptr<MidiBackend> opened = MidiService::open(QStringLiteral("corvanel-after-closing"), nullptr);
    EXPECT_NE(opened, nullptr);
    opened.reset();
    MidiService::setChoice(MidiService::Choice::AlsaThenJack);
}

TEST(NoMidiSystem, StartsAndReportsItOnce)
{
    TempFolders folders;
    MidiGlobalsGuard globals;
    // No JACK server by that name, and ALSA is not tried.
    const QByteArray oldServer = qgetenv("JACK_DEFAULT_SERVER");
    qputenv("JACK_DEFAULT_SERVER", QByteArray("corvanel-no-server-") + QByteArray::number(QCoreApplication::applicationPid()));
    MidiService::setChoice(MidiService::Choice::JackOnly);
    MessageCapture messages;

    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_EQ(messages.texts(), QStringList{"Couldn't create a MIDI Client..."});
    EXPECT_EQ(MIDI_OSX_Module::client(), nullptr);
    EXPECT_EQ(session().ports.MIDIPORT_IN_COUNT, 0);
    EXPECT_EQ(session().ports.MIDIPORT_OUT_COUNT, 0);
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, -1);
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, -1);
    EXPECT_TRUE(MIDI_Module::Send_sysex(Ver2Sysex::editBufferRequest()));
    (void)MIDI_Module::Send_NRPN(164, 0);
    MidiShutDown::saveAndClose();
    EXPECT_EQ(messages.texts().size(), 1);

    MidiService::setChoice(MidiService::Choice::AlsaThenJack);
    qputenv("JACK_DEFAULT_SERVER", oldServer);
}

// A message handed over with a delay leaves by itself, no earlier than the delay; withdrawn in
// time it never leaves; and it never cuts into a SysEx that is half out.
TEST_F(JackPorts, AMessageHandedOverWithADelayLeavesAfterItUnlessWithdrawn)
{
    startAndChooseInstrument();
    MidiBackend &backend = *MIDI_OSX_Module::client();
    const QByteArray request = Ver2Sysex::programRequest(1, 2);

    // Leaves after its delay.
    sim.clearReceived();
    const jack_time_t handedAt = jack_get_time();
    const quint64 ticket = backend.sendLater(request, 40);
    ASSERT_NE(ticket, 0u);
    ASSERT_TRUE(sim.waitForReceived(1, Patience));
    EXPECT_EQ(sim.received(), QList<QByteArray>{request});
    EXPECT_GE(sim.receivedAtUs().first() - qint64(handedAt), 40'000);
    EXPECT_FALSE(backend.cancelLater(ticket)); // it has left

    // Withdrawn before its time: what is sent after its time arrives, it does not. The time is
    // long enough that a loaded machine does not let it pass between the hand-over and the
    // withdrawal.
    sim.clearReceived();
    constexpr int WithdrawnDelayMs = 500;
    QElapsedTimer clock;
    clock.start();
    const quint64 withdrawn = backend.sendLater(request, WithdrawnDelayMs);
    ASSERT_NE(withdrawn, 0u);
    EXPECT_TRUE(backend.cancelLater(withdrawn));
    EXPECT_FALSE(backend.cancelLater(withdrawn));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.elapsed() > WithdrawnDelayMs + 20; }, PatienceMs));
    const QList<QByteArray> afterWithdrawal = receivedUntilNow(sim, PatienceMs);
    EXPECT_FALSE(afterWithdrawal.contains(request));

    // Due while a dump sent in pieces is half out: it waits for the dump's end.
    const QByteArray dump = Ver2Sysex::programDump(5, 77, testImage(4));
    const QList<QByteArray> packets = MIDI_Module::cutSysex(dump, 12);
    const int half = int(packets.size() / 2);
    const int eventsBefore = sim.eventCount();
    for (int i = 0; i < half; ++i)
        ASSERT_TRUE(backend.send(packets[i]));
    ASSERT_NE(backend.sendLater(request, 0), 0u);
    // The first half has arrived: cycles past the request's time have run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.eventCount() >= eventsBefore + half; }, PatienceMs));
    EXPECT_EQ(sim.eventCount(), eventsBefore + half);
    for (int i = half; i < packets.size(); ++i)
        ASSERT_TRUE(backend.send(packets[i]));
    ASSERT_TRUE(sim.waitForReceived(2, Patience));
    EXPECT_EQ(sim.received(), (QList<QByteArray>{dump, request}));
    EXPECT_EQ(sim.program(5, 77), testImage(4));

    // Too long to wait in a slot: not taken, the caller sends it itself.
    EXPECT_EQ(backend.sendLater(QByteArray(JackMidiBackend::LaterBytes + 1, '\x01'), 0), 0u);
}

} // namespace
