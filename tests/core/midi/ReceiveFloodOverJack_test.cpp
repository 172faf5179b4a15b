// Misbehaving input over real JACK MIDI ports: a flood client sends raw events straight into
// the program's input ports while the simulated instrument is connected as usual.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "DumpFixture.h"

#include "core/app/Session.h"
#include "support/FakeReceiveTargets.h"
#include "support/JackServer.h"
#include "support/MidiFloodClient.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "support/TempFolders.h"
#include "Ver2Simulator.h"

#include "core/app/Key_Piano_Module.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/SysexAssembler.h"
#include "core/midi/ZZZZZ_ProgramSend.h"

#include <QTest>
#include <QThread>

namespace {


QByteArray byteString(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Cuts a message into events of the given size.
QList<QByteArray> pieces(const QByteArray &message, int size)
{
    QList<QByteArray> out;
    for (qsizetype i = 0; i < message.size(); i += size)
        out << message.mid(i, size);
    return out;
}

class ReceiveFloodOverJack : public DumpFixture
{
protected:
    void SetUp() override
    {
        DumpFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        QString error;
        ASSERT_TRUE(flood.start(&error)) << qPrintable(error);
    }

    void TearDown() override
    {
        flood.stop();
        stopSimulatorOnJack(sim);
        Key_Piano_Module::VPiano_Win() = false;
        DumpFixture::TearDown();
    }

    // Connects the flood client to one of our input ports ("inport" or "kbd inport") and waits
    // until the connection carries data (channel pressure only flashes a lamp).
    void floodInto(const QString &port, std::function<void()> &lamp)
    {
        ASSERT_TRUE(flood.connectTo(QStringLiteral("Corvanel:") + port));
        int heard = 0;
        lamp = [&heard] { ++heard; };
        for (int tries = 0; tries < PatienceMs / 100 && heard == 0; ++tries) {
            ASSERT_TRUE(flood.send({byteString({0xD0, 0x00})}));
            (void)QTest::qWaitFor([&heard] { return heard > 0; }, 100);
        }
        lamp = nullptr;
        ASSERT_GT(heard, 0);
        // Tries still on their way are read before a last, different one; what the port layer
        // passed on of them reaches the simulator before a marker of ours.
        MidiInPort *input = port == QLatin1String("inport") ? static_cast<MidiInPort *>(MIDI_OSX_Module::MIDIOSXPortIN())
                                                            : MIDI_OSX_Module::MIDIOSXPortKbd();
        ASSERT_TRUE(waitUntilPortReads(
            input, byteString({0xD0, 0x01}), [this](const QByteArray &m) { ASSERT_TRUE(flood.send({m})); }, PatienceMs))
            << "the marker did not come through";
        (void)receivedUntilNow(sim, PatienceMs);
    }

    TempFolders folders;
    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    MidiFloodClient flood;
    FakeReceiveTargets receiveTargets;
};

TEST_F(ReceiveFloodOverJack, NotesAfterAnUnendedSysexFromTheKeyboardAllPass)
{
    ASSERT_NO_FATAL_FAILURE(floodInto(QStringLiteral("kbd inport"), receiveTargets.trigger_KBD));
    Key_Piano_Module::VPiano_Win() = true;
    Key_Piano_Module::MIDI_CH() = 0;
    QList<int> shown;
    receiveTargets.noteON_R = [&shown](int note) { shown << note; };
    receiveTargets.noteOFF_R = [&shown](int note) { shown << -note; };

    // An F0 that no F7 ever ends, then 100 notes on and off; once more in the middle, with the
    // unended message as long as the largest SysEx the program takes.
    QList<QByteArray> events{byteString({0xF0, 0x7E, 0x01, 0x02})};
    QList<QByteArray> notes;
    QList<int> expected;
    for (int i = 0; i < 100; ++i) {
        const int key = 36 + i % 48;
        if (i == 50) {
            QByteArray unended(SysexAssembler::MaxLength, 0x11);
            unended[0] = char(0xF0);
            events << unended;
        }
        events << byteString({0x90, key, 100}) << byteString({0x80, key, 0});
        notes << events.at(events.size() - 2) << events.last();
        expected << key << -key;
    }
    ASSERT_TRUE(flood.send(events));

    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() >= expected.size(); }, PatienceMs)) << shown.size();
    EXPECT_EQ(shown, expected);
    // Every note was passed on to the instrument, and nothing of the SysEx was.
    ASSERT_TRUE(sim.waitForReceived(int(notes.size()), Patience)) << sim.received().size();
    EXPECT_EQ(receivedUntilNow(sim, PatienceMs), notes);
}

TEST_F(ReceiveFloodOverJack, ParameterChangesAfterAnUnendedSysexFromTheInstrumentAreAllQueued)
{
    ASSERT_NO_FATAL_FAILURE(floodInto(QStringLiteral("inport"), receiveTargets.trigger_IN));
    QList<QByteArray> events{byteString({0xF0, 0x01, 0x2F, 0x02, 0x05})};
    for (int i = 0; i < 50; ++i) {
        events << byteString({0xB0, 99, 1}) << byteString({0xB0, 98, i}) << byteString({0xB0, 6, 0})
               << byteString({0xB0, 38, i + 1});
    }
    ASSERT_TRUE(flood.send(events));
    ASSERT_TRUE(QTest::qWaitFor([] { return session().receive.PRMC.Count() >= 50; }, PatienceMs))
        << session().receive.PRMC.Count();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(session().receive.PRMC.A(i), 128 + i);
        EXPECT_EQ(session().receive.PRMC.B(i), i + 1);
    }
}

TEST_F(ReceiveFloodOverJack, ADumpWithClockAndActiveSensingBetweenItsPiecesIsStored)
{
    ASSERT_NO_FATAL_FAILURE(floodInto(QStringLiteral("inport"), receiveTargets.trigger_IN));
    session().layers[Layer::A].running = true;
    int ticks = 0;
    receiveTargets.runner_RUN_A = [&ticks] { ++ticks; };

    const QByteArray image = dumpImage(77);
    const QByteArray dump = Ver2Sysex::programDump(5, 77, image);
    ASSERT_EQ(dump.size(), 2346);
    // Pieces of 256 bytes with clock and active sensing between them; one clock byte also sits
    // inside a piece, as a device may merge it into the stream.
    QList<QByteArray> events;
    int clocks = 0;
    for (const QByteArray &piece : pieces(dump, 256)) {
        events << piece << byteString({0xFE});
        if (events.size() % 4 == 0) {
            events << byteString({0xF8});
            ++clocks;
        }
    }
    events[2].insert(100, char(0xF8));
    ++clocks;
    ASSERT_TRUE(flood.send(events));

    ASSERT_TRUE(QTest::qWaitFor([] { return Declaration_Module::V2_PROG()[5][77].image() == dumpImage(77); }, PatienceMs));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), image);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= clocks; }, PatienceMs));
    EXPECT_EQ(ticks, clocks);
    session().layers[Layer::A].running = false;
}

// Before a quit saves, what waits in the service's ring is taken in at once: the quit runs no
// more turns of the event loop, which would otherwise hand it on.
TEST_F(ReceiveFloodOverJack, WhatWaitsInTheRingIsTakenInWhenAQuitAsks)
{
    ASSERT_NO_FATAL_FAILURE(floodInto(QStringLiteral("inport"), receiveTargets.trigger_IN));
    const QByteArray image = dumpImage(91);
    ASSERT_TRUE(flood.send(pieces(Ver2Sysex::programDump(6, 91, image), 256)));
    ASSERT_TRUE(flood.waitUntilSent(std::chrono::milliseconds(PatienceMs)));
    // Once a marker sent after it has left, the cycle that carried the dump is over and the
    // program's part of it has put the dump into the ring; the event loop has not run since.
    ASSERT_TRUE(flood.send({byteString({0xFE})}));
    ASSERT_TRUE(flood.waitUntilSent(std::chrono::milliseconds(PatienceMs)));
    ASSERT_NE(Declaration_Module::V2_PROG()[6][91].image(), image);
    MIDI_OSX_Module::deliverAllReceived(500);
    EXPECT_EQ(Declaration_Module::V2_PROG()[6][91].image(), image);
}

// A reply time-out looks whether its answer came (MIDI_Module::deliverReceived) before it asks:
// all that waits in the service's ring is taken in, however long handing it on takes. On a
// loaded machine the thread is held up in the middle of it, longer than a turn of the event loop
// may take; here the message before the dump holds it up.
TEST_F(ReceiveFloodOverJack, WhatWaitsInTheRingIsTakenInWholeWhenAReplyTimeOutLooks)
{
    ASSERT_NO_FATAL_FAILURE(floodInto(QStringLiteral("inport"), receiveTargets.trigger_IN));
    const QByteArray holdUp = byteString({0xD0, 0x02});
    const QByteArray image = dumpImage(92);
    ASSERT_TRUE(flood.send(QList<QByteArray>{holdUp} + pieces(Ver2Sysex::programDump(6, 92, image), 256)));
    ASSERT_TRUE(flood.waitUntilSent(std::chrono::milliseconds(PatienceMs)));
    // Once a marker sent after it has left, the cycle that carried the dump is over and the
    // program's part of it has put the dump into the ring; the event loop has not run since.
    ASSERT_TRUE(flood.send({byteString({0xFE})}));
    ASSERT_TRUE(flood.waitUntilSent(std::chrono::milliseconds(PatienceMs)));
    ASSERT_NE(Declaration_Module::V2_PROG()[6][92].image(), image);
    const QMetaObject::Connection slow = QObject::connect(MIDI_OSX_Module::MIDIOSXPortIN(), &MidiInPort::Read,
                                                          [holdUp](const QByteArray &message) {
                                                              if (message == holdUp)
                                                                  QThread::msleep(50);
                                                          });
    MIDI_Module::deliverReceived();
    QObject::disconnect(slow);
    EXPECT_EQ(Declaration_Module::V2_PROG()[6][92].image(), image);
}

TEST_F(ReceiveFloodOverJack, ASysexLongerThanAnyDumpIsDroppedAndTheNextDumpIsStored)
{
    ASSERT_NO_FATAL_FAILURE(floodInto(QStringLiteral("inport"), receiveTargets.trigger_IN));
    // The router hands each program dump it takes to Program_Module, which shows it (shown).
    shown.clear();
    // A program dump's header, then far more bytes than any dump has, then its end.
    QByteArray huge = Ver2Sysex::programDump(1, 2, dumpImage(3));
    huge.insert(100, QByteArray(20000, 0x22));
    const QByteArray dump = Ver2Sysex::programDump(1, 3, dumpImage(4));
    ASSERT_TRUE(flood.send(pieces(huge, 512) + pieces(dump, 512)));

    ASSERT_TRUE(QTest::qWaitFor([] { return Declaration_Module::V2_PROG()[1][3].image() == dumpImage(4); }, PatienceMs));
    EXPECT_EQ(shown.size(), 1) << shown.join(QLatin1Char(',')).toStdString();
    EXPECT_NE(Declaration_Module::V2_PROG()[1][2].image(), dumpImage(3));
}

} // namespace

#endif
