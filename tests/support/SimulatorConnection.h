#pragma once

#include "Ver2Simulator.h"
#include "core/app/Session.h"
#include "support/FakeReceiveTargets.h"
#include "support/JackServer.h"
#include "support/MidiShutDown.h"

#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiInPort.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/MidiService.h"
#include "core/midi/PacedSendQueue.h"

#include <QByteArray>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// Writes the MIDI settings file as an earlier run left it with the instrument chosen: the
// instrument's output as the editor's source, its input as the editor's destination. Use with
// ASSERT_NO_FATAL_FAILURE.
inline void saveChosenPorts(const QString &path, const QString &source, const QString &destination)
{
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QStringList lines = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("-1"),
                               source, QString(), destination,
                               QStringLiteral("off"), QStringLiteral("on"), QStringLiteral("off"),
                               QStringLiteral("off")};
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    ASSERT_TRUE(file.commit());
}

// Starts the simulator on the test's private JACK server and keeps the port layer to JACK.
// Use with ASSERT_NO_FATAL_FAILURE.
inline void startSimulatorOnJack(const JackServer &server, Ver2Simulator &sim)
{
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.error());
    MidiService::setChoice(MidiService::Choice::JackOnly);
    QString error;
    ASSERT_TRUE(sim.start(&error)) << qPrintable(error);
}

// Shuts the port layer down, stops the simulator and gives the port layer its usual choice of
// MIDI services back.
inline void stopSimulatorOnJack(Ver2Simulator &sim)
{
    if (MIDI_OSX_Module::client())
        MidiShutDown::saveAndClose();
    sim.stop();
    MidiService::setChoice(MidiService::Choice::AlsaThenJack);
}

// The first (or, with last, the last) listed port that is the instrument's; -1 when none is.
inline qint64 firstInstrumentPort(const QStringList &names, qint64 count, bool last)
{
    qint64 found = -1;
    for (qint64 n = 0; n < count; ++n) {
        if (MIDI_OSX_Module::IsInstrumentPort(names.at(n + 1))) {
            found = n;
            if (!last)
                break;
        }
    }
    return found;
}

// What the simulator received from the port layer up to now, in order; the simulator's list is
// then cleared. Once the paced queue is empty the port layer sends a marker (reset all
// controllers on channel 16, which changes nothing in the simulator); one connection keeps its
// order, so when the marker has arrived, everything sent before it has too. No fixed wait: the
// marker's arrival ends it.
inline QList<QByteArray> receivedUntilNow(Ver2Simulator &sim, int patienceMs)
{
    const QByteArray marker("\xBF\x79\x7F", 3);
    EXPECT_TRUE(QTest::qWaitFor([] { return !MIDI_Module::pacedQueue().isBusy(); }, patienceMs))
        << "the paced queue did not empty";
    MIDI_OSX_Module::MSBMIDIActionOutCC(0xBF, 0x79, 0x7F);
    QList<QByteArray> received;
    const bool arrived = QTest::qWaitFor(
        [&] {
            received = sim.received();
            return std::any_of(received.cbegin(), received.cend(),
                               [&marker](const QByteArray &m) { return m.contains(marker); });
        },
        patienceMs);
    EXPECT_TRUE(arrived) << "the marker did not reach the simulator";
    sim.clearReceived();
    QList<QByteArray> before;
    for (const QByteArray &message : received) {
        if (message.contains(marker)) {
            const QByteArray rest = QByteArray(message).replace(marker, QByteArray());
            if (!rest.isEmpty())
                before << rest;
            break;
        }
        before << message;
    }
    return before;
}

// Waits until the port layer's connection to the simulator carries data: a JACK connection
// does so only once it joined the graph (reset-all-controllers changes nothing in the
// simulator). Use with ASSERT_NO_FATAL_FAILURE.
inline void waitUntilSimulatorHears(Ver2Simulator &sim, int patienceMs)
{
    const int before = sim.eventCount();
    for (int tries = 0; tries < patienceMs / 100 && sim.eventCount() == before; ++tries) {
        MIDI_OSX_Module::MSBMIDIActionOutCC(0xB0, 0x79, 0x00);
        (void)QTest::qWaitFor([&] { return sim.eventCount() != before; }, 100);
    }
    ASSERT_GT(sim.eventCount(), before);
    // The tries still on their way arrive before the marker.
    (void)receivedUntilNow(sim, patienceMs);
}

// Sends the marker through `send` into one of the port layer's inputs and waits until that port
// has read it: one connection keeps its order, so everything sent into it before the marker has
// been read too. False when the port is missing or the marker did not come through.
inline bool waitUntilPortReads(MidiInPort *port, const QByteArray &marker,
                               const std::function<void(const QByteArray &)> &send, int patienceMs)
{
    if (!port)
        return false;
    bool markerRead = false;
    const QMetaObject::Connection reading = QObject::connect(
        port, &MidiInPort::Read, [&markerRead, &marker](const QByteArray &m) { markerRead = markerRead || m == marker; });
    send(marker);
    const bool read = QTest::qWaitFor([&markerRead] { return markerRead; }, patienceMs);
    QObject::disconnect(reading);
    return read;
}

// Waits until the simulator's messages reach the receive path (channel pressure, which only
// flashes the IN lamp), for the same reason. Use with ASSERT_NO_FATAL_FAILURE.
inline void waitUntilPortLayerHears(Ver2Simulator &sim, int patienceMs)
{
    // The lamp is counted here while this runs, and handed back however this ends.
    int heard = 0;
    FakeReceiveTargets lamp;
    lamp.trigger_IN = [&heard] { ++heard; };
    int sent = 0;
    for (int tries = 0; tries < patienceMs / 100 && heard == 0; ++tries) {
        sim.sendRaw(QByteArray("\xD0\x00", 2));
        ++sent;
        (void)QTest::qWaitFor([&heard] { return heard > 0; }, 100);
    }
    ASSERT_GT(heard, 0);
    // Tries still on their way arrive before a last, different one.
    const bool read = waitUntilPortReads(MIDI_OSX_Module::MIDIOSXPortIN(), QByteArray("\xD0\x01", 2),
                                         [&sim](const QByteArray &m) { sim.sendRaw(m); }, patienceMs);
    ASSERT_TRUE(read) << "the marker did not come through";
}

// Starts the port layer on the running simulator's ports and waits until the new connection
// carries data. Use with ASSERT_NO_FATAL_FAILURE.
inline void connectToSimulator(Ver2Simulator &sim, int patienceMs)
{
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    ASSERT_NE(MIDI_OSX_Module::client(), nullptr);
    session().ports.MIDI_IN_NUMBER = firstInstrumentPort(session().ports.MIDIPORT_IN_NAME, session().ports.MIDIPORT_IN_COUNT, true);
    session().ports.MIDI_OUT_NUMBER = firstInstrumentPort(session().ports.MIDIPORT_OUT_NAME, session().ports.MIDIPORT_OUT_COUNT, false);
    ASSERT_GE(session().ports.MIDI_IN_NUMBER, 0);
    ASSERT_GE(session().ports.MIDI_OUT_NUMBER, 0);
    MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    ASSERT_NO_FATAL_FAILURE(waitUntilSimulatorHears(sim, patienceMs));
}
