// The port layer's logic over a MIDI service in memory.
#include "FakeMidiBackend.h"
#include "core/app/Session.h"
#include "support/FakeOutLamp.h"
#include "support/FakeReceiveTargets.h"
#include "support/ManualTimer.h"
#include "support/MessageCapture.h"
#include "support/MidiGlobalsGuard.h"
#include "support/MidiShutDown.h"
#include "support/TempFolders.h"

#include "core/app/Preferences_Module.h"
#include "core/files/Folders.h"
#include "core/midi/ClientCloser.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiInPort.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/PortSearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using Endpoint = MidiBackend::Endpoint;

class MidiPorts : public ::testing::Test
{
protected:
    MidiPorts()
    {
        MIDI_OSX_Module::setBackendFactory([this] { return std::make_unique<FakeMidiBackend>(service); });
    }

    void saveNames(const QString &in, const QString &kbd, const QString &out)
    {
        session().ports.MIDI_IN_STRING = in;
        session().ports.MIDI_KBD_STRING = kbd;
        session().ports.MIDI_OUT_STRING = out;
        ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
        MidiGlobalsGuard::reset();
    }

    // Whether the client is open with the instrument's ports of the service ("d0", "s0")
    // connected.
    bool openWithTheInstrumentsPorts() const
    {
        return MIDI_OSX_Module::client() && MIDI_OSX_Module::client()->isOpen()
               && service->connectedOutput == QLatin1String("d0")
               && service->connectedInput[MidiBackend::SynthInput] == QLatin1String("s0");
    }

    TempFolders folders;
    // Before the guard, which drops the port search whose timer runs on it.
    ManualClock clock;
    MidiGlobalsGuard globals;
    std::shared_ptr<FakeMidiService> service = std::make_shared<FakeMidiService>();
    MessageCapture messages;
};

TEST_F(MidiPorts, SavedNamesAreFoundAgainIgnoringCaseAndTheLastEqualNameWins)
{
    service->sources = {{"s0", "Keys:Keys"}, {"s1", "ver2:ver2"}, {"s2", "VER2:Ver2"}, {"s3", "Other:x"}};
    service->destinations = {{"d0", "ver2:ver2"}, {"d1", "Other:x"}, {"d2", "Ver2:VER2"}, {"d3", "Keys:Keys"}};
    saveNames(QStringLiteral("ver2:VER2"), QStringLiteral("keys:keys"), QStringLiteral("VER2:ver2"));

    MIDI_OSX_Module::Initialize_MIDI_OSX();

    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, 2);
    EXPECT_EQ(session().ports.MIDI_KBD_NUMBER, 0);
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, 2);
    // Connected, and the chosen names are now the ports' own display names.
    EXPECT_EQ(service->connectedInput[MidiBackend::SynthInput], QStringLiteral("s2"));
    EXPECT_EQ(service->connectedInput[MidiBackend::KeyboardInput], QStringLiteral("s0"));
    EXPECT_EQ(service->connectedOutput, QStringLiteral("d2"));
    EXPECT_EQ(session().ports.MIDI_IN_STRING, QStringLiteral("VER2:Ver2"));
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QStringLiteral("Ver2:VER2"));
    // Output first, then the instrument's input, then the keyboard.
    EXPECT_EQ(service->log.mid(1), (QStringList{"connect out d2", "connect in0 s2", "connect in1 s0"}));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(MidiPorts, EqualSavedNamesForBothInputsConnectBothToThatSource)
{
    service->sources = {{"s0", "Pad:Pad"}};
    saveNames(QStringLiteral("Pad:Pad"), QStringLiteral("Pad:Pad"), QString());
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, 0);
    EXPECT_EQ(session().ports.MIDI_KBD_NUMBER, 0);
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, -1);
    EXPECT_EQ(service->connectedInput[0], QStringLiteral("s0"));
    EXPECT_EQ(service->connectedInput[1], QStringLiteral("s0"));
}

TEST_F(MidiPorts, MissingSavedPortLeavesMinusOneAndTheNameForTheNextRun)
{
    service->destinations = {{"d0", "Other:x"}};
    saveNames(QString(), QString(), QStringLiteral("gone:port"));
    PortSearch &search = PortSearch::install(clock.timers());
    ASSERT_FALSE(search.SearchForIF().isActive());

    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, -1);
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, -1);
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QStringLiteral("gone:port"));
    EXPECT_TRUE(service->connectedOutput.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
    // The search for the instrument's ports is armed all the same.
    EXPECT_TRUE(search.SearchForIF().isActive());
    // Sends reach no device and are no failure.
    EXPECT_TRUE(MIDI_OSX_Module::MSBMIDIActionOutSYX(QByteArray("\xF0\x01\x2F\x06\xF7", 5)));
    EXPECT_TRUE(service->sent.isEmpty());

    MidiShutDown::saveAndClose();
    MidiGlobalsGuard::reset();
    EXPECT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Read));
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QStringLiteral("gone:port"));
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, -1);
}

TEST_F(MidiPorts, NoMidiServiceReportsOnceAndRunsWithoutPorts)
{
    service->opens = false;
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_EQ(messages.texts(), QStringList{"Couldn't create a MIDI Client..."});

    EXPECT_EQ(session().ports.MIDIPORT_IN_COUNT, 0);
    EXPECT_EQ(session().ports.MIDIPORT_OUT_COUNT, 0);
    EXPECT_EQ(MIDI_OSX_Module::NumberOfSources(), 0);
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, -1);
    EXPECT_TRUE(MIDI_OSX_Module::MSBMIDIActionOutSYX(QByteArray(3000, '\x10')));
    MIDI_OSX_Module::MSBMIDIActionOutCC(0xB0, 99, 1);
    session().ports.MIDI_OUT_NUMBER = 0;
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    MidiShutDown::saveAndClose();
    EXPECT_EQ(messages.texts().size(), 1);
}

TEST_F(MidiPorts, ActivationFollowsTheChosenNumber)
{
    service->destinations = {{"d0", "A:a"}, {"d1", "B:b"}};
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    FakeOutLamp lamp;

    session().ports.MIDI_OUT_NUMBER = 1;
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    EXPECT_EQ(service->connectedOutput, QStringLiteral("d1"));
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QStringLiteral("B:b"));
    EXPECT_EQ(MIDI_OSX_Module::connections().currentDest, QStringLiteral("d1"));

    // The senders' output is ours: one packet per call, one lamp flash per call.
    ASSERT_EQ(MIDI_Module::output(), MIDI_OSX_Module::outport());
    EXPECT_EQ(MIDI_Module::output()->displayName(), QStringLiteral("B:b"));
    MIDI_OSX_Module::MSBMIDIActionOutCC(0xB0, 99, 1);
    MIDI_OSX_Module::MSBMIDIActionOutPR(0xC0, 5);
    EXPECT_EQ(service->sent, (QList<QByteArray>{QByteArray("\xB0\x63\x01", 3), QByteArray("\xC0\x05", 2)}));
    EXPECT_EQ(lamp.flashes, 2);

    // Activating the connected port again disconnects and reconnects it.
    service->log.clear();
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    EXPECT_EQ(service->log, (QStringList{"disconnect out", "connect out d1"}));

    // A number beyond the list: disconnected, the earlier endpoint and name stay.
    session().ports.MIDI_OUT_NUMBER = 5;
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    EXPECT_TRUE(service->connectedOutput.isEmpty());
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QStringLiteral("B:b"));
    EXPECT_EQ(MIDI_OSX_Module::connections().currentDest, QStringLiteral("d1"));

    // -1: nothing chosen, name and endpoint emptied.
    session().ports.MIDI_OUT_NUMBER = -1;
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    EXPECT_TRUE(session().ports.MIDI_OUT_STRING.isEmpty());
    EXPECT_TRUE(MIDI_OSX_Module::connections().currentDest.isEmpty());
}

TEST_F(MidiPorts, RefreshChangesTheListsButNotTheConnections)
{
    service->sources = {{"s0", "A:a"}, {"s1", "B:b"}};
    saveNames(QStringLiteral("B:b"), QString(), QString());
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    ASSERT_EQ(session().ports.MIDI_IN_NUMBER, 1);

    service->sources = {{"s2", "C:c"}};
    MIDI_OSX_Module::GetDeviceNamesOSX();
    EXPECT_EQ(session().ports.MIDIPORT_IN_COUNT, 1);
    EXPECT_EQ(session().ports.MIDIPORT_IN_NAME.at(1), QStringLiteral("C:c"));
    EXPECT_EQ(session().ports.MIDIPORT_IN_NAME.at(2), QStringLiteral("B:b")); // beyond the count, unread
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, 1);
    EXPECT_EQ(session().ports.MIDI_IN_STRING, QStringLiteral("B:b"));
    EXPECT_EQ(service->connectedInput[0], QStringLiteral("s1"));
}

TEST_F(MidiPorts, ListsHoldAtMost128Ports)
{
    for (int i = 0; i < 140; ++i)
        service->destinations.append({QStringLiteral("d%1").arg(i), QStringLiteral("Dev%1:p").arg(i)});
    saveNames(QString(), QString(), QStringLiteral("Dev139:p"));
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_EQ(session().ports.MIDIPORT_OUT_COUNT, 128);
    EXPECT_EQ(MIDI_OSX_Module::NumberOfDestinations(), 128);
    EXPECT_EQ(session().ports.MIDIPORT_OUT_NAME.size(), 129);
    EXPECT_EQ(session().ports.MIDIPORT_OUT_NAME.at(128), QStringLiteral("Dev127:p"));
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, -1);
}

TEST_F(MidiPorts, ShutDownWritesTheSettingsThenDisconnectsThenClosesTheClient)
{
    service->sources = {{"s0", "ver2:ver2 out"}};
    service->destinations = {{"d0", "ver2:ver2 in"}};
    saveNames(QStringLiteral("ver2:ver2 out"), QStringLiteral("ver2:ver2 out"), QStringLiteral("ver2:ver2 in"));
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    service->log.clear();

    MidiShutDown::saveAndClose();
    EXPECT_EQ(service->log, (QStringList{"disconnect out", "disconnect in0", "disconnect in1", "close"}));
    EXPECT_EQ(MIDI_OSX_Module::client(), nullptr);
    EXPECT_EQ(MIDI_Module::output(), nullptr);
    MidiGlobalsGuard::reset();
    EXPECT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Read));
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, 0);
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QStringLiteral("ver2:ver2 in"));
}

// A service that holds a client's close for ever (JACK's client library can) holds neither the
// shut-down nor a new start-up of the connection for more than a moment, and the held close goes
// on alone, with the client whole until it ends. The shut-down has written the settings file. A
// new start-up over a service whose one lock the held close keeps (JACK) opens no client while
// the close waits and says so; once the close ends, the client opens again and the saved ports
// are connected without anything done by the user. Over a service without that lock (the ALSA
// sequencer) the new client opens at once.
TEST_F(MidiPorts, AHeldCloseHoldsNeitherTheShutDownNorANewStartUp)
{
    struct Case
    {
        const char *name;
        std::function<void()> closes;
        bool sharesCloseLock;
        bool clientWhileHeld;
        bool clientAfter;
    };
    const Case cases[] = {
        {"shut-down", [] { EXPECT_TRUE(MidiShutDown::saveAndClose()); }, true, false, false},
        {"new start-up, service with one lock", [] { MIDI_OSX_Module::Initialize_MIDI_OSX(); }, true, false, true},
        {"new start-up, service without it", [] { MIDI_OSX_Module::Initialize_MIDI_OSX(); }, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service = std::make_shared<FakeMidiService>();
        service->sources = {{"s0", "ver2:ver2 out"}};
        service->destinations = {{"d0", "ver2:ver2 in"}};
        service->sharesCloseLock = c.sharesCloseLock;
        saveNames(QStringLiteral("ver2:ver2 out"), QString(), QStringLiteral("ver2:ver2 in"));
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        ASSERT_EQ(service->connectedOutput, QStringLiteral("d0"));
        QFile::remove(app_App_Path() + Preferences_Module::MIDI_File_Name());
        const auto hold = std::make_shared<CloseHold>();
        service->closeHold = hold;
        messages.clear();

        QElapsedTimer clock;
        clock.start();
        c.closes();
        const qint64 took = clock.elapsed();
        EXPECT_GE(took, ClientCloser::WaitMs - 50);
        EXPECT_LT(took, 2000) << "the held close held the caller";
        EXPECT_EQ(hold->held(), 1);
        EXPECT_EQ(service->preparedOn, std::this_thread::get_id());
        EXPECT_NE(service->closedOn, std::this_thread::get_id());
        EXPECT_TRUE(ClientCloser::stillClosing());
        EXPECT_EQ(service->deleted, 0) << "a client was deleted while its close still ran";
        EXPECT_EQ(MIDI_OSX_Module::client() != nullptr, c.clientWhileHeld);
        if (c.clientWhileHeld) {
            EXPECT_TRUE(MIDI_OSX_Module::client()->isOpen());
            EXPECT_EQ(service->connectedOutput, QStringLiteral("d0"));
            EXPECT_TRUE(messages.texts().isEmpty());
        } else if (c.clientAfter) {
            EXPECT_EQ(messages.texts(), QStringList{MIDI_OSX_Module::NoClientMessage});
        } else {
            EXPECT_TRUE(QFileInfo::exists(app_App_Path() + Preferences_Module::MIDI_File_Name()));
        }

        // Let go, the close ends and the client goes. A start-up that opened no client opens it
        // now, by itself, and connects the saved ports; a shut-down stays shut.
        hold->letGo();
        EXPECT_TRUE(QTest::qWaitFor([&] { return service->deleted == 1 && !ClientCloser::stillClosing(); }, 5000));
        if (c.clientAfter) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return openWithTheInstrumentsPorts(); }, 5000))
                << "the client did not open again once the held close ended: "
                << service->log.join(QLatin1String(", ")).toStdString();
            EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, 0);
            EXPECT_EQ(session().ports.MIDI_IN_NUMBER, 0);
        } else {
            // The close's end is told through the event loop: a turn of it opens nothing.
            QCoreApplication::processEvents();
            EXPECT_EQ(MIDI_OSX_Module::client(), nullptr);
        }
        EXPECT_LE(messages.texts().size(), 1) << "a second box";
        MIDI_OSX_Module::CloseMIDI_OSX();
    }
}

// A start-up that met a held close, whose end comes while the service does not answer (its JACK
// server stopped meanwhile): the one open at the close's end fails, and the service is looked for
// from then on. Once it answers, the client opens without anything done by the user, the saved
// ports are connected and the instrument is asked for its global settings.
TEST_F(MidiPorts, AfterAHeldCloseEndedWithNoServiceItIsLookedForUntilItAnswers)
{
    service->sources = {{"s0", "ver2:ver2 out"}};
    service->destinations = {{"d0", "ver2:ver2 in"}};
    service->sharesCloseLock = true;
    saveNames(QStringLiteral("ver2:ver2 out"), QString(), QStringLiteral("ver2:ver2 in"));
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    ASSERT_EQ(service->connectedOutput, QStringLiteral("d0"));
    const auto hold = std::make_shared<CloseHold>();
    service->closeHold = hold;
    MIDI_OSX_Module::CloseMIDI_OSX();
    ASSERT_TRUE(ClientCloser::stillClosing());
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    ASSERT_EQ(MIDI_OSX_Module::client(), nullptr);
    FakeReceiveTargets editor;
    int asked = 0;
    editor.dump_Request = [&](int, int, int) { ++asked; };

    service->opens = false;
    service->log.clear();
    hold->letGo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->log.contains(QStringLiteral("open Corvanel")); }, 5000))
        << "no open once the held close ended";
    ASSERT_EQ(MIDI_OSX_Module::client(), nullptr);

    service->opens = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return openWithTheInstrumentsPorts(); }, 5000))
        << "the service was not looked for again: " << service->log.join(QLatin1String(", ")).toStdString();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(messages.texts(), QStringList{MIDI_OSX_Module::NoClientMessage});
    MIDI_OSX_Module::CloseMIDI_OSX();
}

// MIDI Setup's "Poll" with no client open (no MIDI service answered at start) opens the client
// first, as the start-up does: the saved ports are connected, and the instrument is asked for
// its global settings. While a close of the service still waits, it opens nothing.
TEST_F(MidiPorts, APollWithNoClientOpensItAndConnectsTheSavedPorts)
{
    service->opens = false;
    service->sources = {{"s0", "ver2:ver2 out"}};
    service->destinations = {{"d0", "ver2:ver2 in"}};
    saveNames(QStringLiteral("ver2:ver2 out"), QString(), QStringLiteral("ver2:ver2 in"));
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    ASSERT_EQ(MIDI_OSX_Module::client(), nullptr);
    ASSERT_EQ(messages.texts(), QStringList{MIDI_OSX_Module::NoClientMessage});
    FakeReceiveTargets editor;
    int asked = 0;
    editor.dump_Request = [&](int, int, int) { ++asked; };

    // The service is there now, but a close of another client still waits.
    service->opens = true;
    {
        auto other = std::make_shared<FakeMidiService>();
        other->closeHold = std::make_shared<CloseHold>();
        auto held = std::make_unique<FakeMidiBackend>(other);
        ASSERT_TRUE(held->open(QStringLiteral("held"), nullptr));
        EXPECT_FALSE(ClientCloser::close(std::move(held), 50));
        service->log.clear();
        MIDI_Module::Poll();
        EXPECT_EQ(MIDI_OSX_Module::client(), nullptr);
        EXPECT_TRUE(service->log.isEmpty()) << service->log.join(QLatin1String(", ")).toStdString();
        other->closeHold->letGo();
        ASSERT_TRUE(QTest::qWaitFor([] { return !ClientCloser::stillClosing(); }, 5000));
    }
    asked = 0;

    MIDI_Module::Poll();
    ASSERT_NE(MIDI_OSX_Module::client(), nullptr);
    EXPECT_TRUE(MIDI_OSX_Module::client()->isOpen());
    EXPECT_EQ(service->connectedOutput, QStringLiteral("d0"));
    EXPECT_EQ(service->connectedInput[MidiBackend::SynthInput], QStringLiteral("s0"));
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, 0);
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(messages.texts().size(), 1) << "a second box";
    // The client is open: a further Poll only asks.
    service->log.clear();
    MIDI_Module::Poll();
    EXPECT_TRUE(service->log.isEmpty()) << service->log.join(QLatin1String(", ")).toStdString();
    EXPECT_EQ(asked, 2);
}

// A close that ends in time is over when the shut-down returns: nothing of it runs on.
TEST_F(MidiPorts, AQuickCloseHasEndedWhenTheShutDownReturns)
{
    service->destinations = {{"d0", "ver2:ver2 in"}};
    saveNames(QString(), QString(), QStringLiteral("ver2:ver2 in"));
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    QElapsedTimer clock;
    clock.start();
    MidiShutDown::saveAndClose();
    EXPECT_LT(clock.elapsed(), ClientCloser::WaitMs);
    EXPECT_EQ(service->deleted, 1);
    EXPECT_FALSE(ClientCloser::stillClosing());
    EXPECT_EQ(service->log.last(), QStringLiteral("close"));
}

TEST_F(MidiPorts, ReceivedMessagesReachTheUserInterfaceThreadInOrder)
{
    service->sources = {{"s0", "ver2:ver2 out"}, {"s1", "Keys:Keys"}};
    saveNames(QStringLiteral("ver2:ver2 out"), QStringLiteral("Keys:Keys"), QString());
    MIDI_OSX_Module::Initialize_MIDI_OSX();

    QList<QByteArray> synth;
    QList<QByteArray> keys;
    bool offThread = false;
    auto *uiThread = QThread::currentThread();
    QObject::connect(MIDI_OSX_Module::MIDIOSXPortIN(), &MidiInPort::Read, [&](const QByteArray &m) {
        offThread |= QThread::currentThread() != uiThread;
        synth << m;
    });
    QObject::connect(MIDI_OSX_Module::MIDIOSXPortKbd(), &MidiInPort::Read, [&](const QByteArray &m) { keys << m; });

    constexpr int Count = 500;
    std::thread serviceThread([this] {
        for (int i = 0; i < Count; ++i) {
            const char bytes[3] = {char(0xB0), char(i % 128), char(i / 128)};
            service->onReceive(MidiBackend::SynthInput, QByteArray(bytes, 3));
            if (i % 100 == 0)
                service->onReceive(MidiBackend::KeyboardInput, QByteArray("\xF8", 1));
        }
    });
    serviceThread.join();
    EXPECT_TRUE(synth.isEmpty()); // nothing is handled on the service's thread
    ASSERT_TRUE(QTest::qWaitFor([&] { return synth.size() == Count; }, 5000));
    EXPECT_FALSE(offThread);
    for (int i = 0; i < Count; ++i)
        ASSERT_EQ(quint8(synth[i][1]) + 128 * quint8(synth[i][2]), i);
    EXPECT_EQ(keys.size(), 5);
}

} // namespace

TEST_F(MidiPorts, OutLampShowsOnlyWhatADestinationTook)
{
    struct LampCase
    {
        const char *name;
        bool service;     // a MIDI service exists
        bool destination; // a destination is connected
        bool refuses;     // the destination refuses the packets
        int lamps;        // flashes for one SysEx, one controller and one program change
    };
    const LampCase cases[] = {
        {"no MIDI service", false, false, false, 0},
        {"no destination chosen", true, false, false, 0},
        {"destination refuses", true, true, true, 0},
        {"destination takes the packets", true, true, false, 3},
    };
    for (const LampCase &c : cases) {
        service = std::make_shared<FakeMidiService>();
        service->opens = c.service;
        service->destinations = {{"d0", "A:a"}};
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        if (c.destination) {
            session().ports.MIDI_OUT_NUMBER = 0;
            MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
        }
        service->refusesSends = c.refuses;
        FakeOutLamp lamp;

        const bool sent = MIDI_OSX_Module::MSBMIDIActionOutSYX(QByteArray("\xF0\x01\xF7", 3));
        MIDI_OSX_Module::MSBMIDIActionOutCC(0xB0, 99, 1);
        MIDI_OSX_Module::MSBMIDIActionOutPR(0xC0, 5);
        EXPECT_EQ(lamp.flashes, c.lamps) << c.name;
        EXPECT_EQ(sent, !c.refuses) << c.name;

        MidiShutDown::saveAndClose();
        MidiGlobalsGuard::reset();
    }
}
