// The MIDI connection belongs to its session: it goes with it, and what it holds reaches no
// other session.
#include "FakeMidiBackend.h"
#include "core/app/Session.h"
#include "support/MessageCapture.h"
#include "support/MidiGlobalsGuard.h"
#include "support/TempFolders.h"

#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/MidiInPort.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/RecordingMidiOutput.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MidiConnectionTest : public ::testing::Test
{
protected:
    // Opens the session's client on the service in memory, with its output connected.
    void openClient()
    {
        service->sources = {{"s0", "ver2:ver2"}};
        service->destinations = {{"d0", "ver2:ver2"}};
        session().ports.MIDI_IN_STRING = QStringLiteral("ver2:ver2");
        session().ports.MIDI_OUT_STRING = QStringLiteral("ver2:ver2");
        MIDI_OSX_Module::setBackendFactory([this] { return std::make_unique<FakeMidiBackend>(service); });
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        ASSERT_NE(MIDI_OSX_Module::client(), nullptr);
        ASSERT_EQ(service->connectedOutput, QStringLiteral("d0"));
    }

    TempFolders folders;
    MidiGlobalsGuard globals;
    MessageCapture messages;
    std::shared_ptr<FakeMidiService> service = std::make_shared<FakeMidiService>();
};

TEST_F(MidiConnectionTest, ASessionThatEndsClosesItsClientAndLeavesTheSessionBeneathAsItWas)
{
    RecordingMidiOutput beneath;
    MIDI_Module::setOutput(&beneath);
    {
        SessionScope inner;
        openClient();
        EXPECT_NE(MIDI_Module::output(), &beneath);
        EXPECT_TRUE(bool(service->onReceive));
    }
    // The client closed as its session went; the output port went with it.
    EXPECT_EQ(service->log.last(), QStringLiteral("close"));
    EXPECT_FALSE(bool(service->onReceive));
    EXPECT_EQ(MIDI_OSX_Module::client(), nullptr);
    EXPECT_EQ(MIDI_OSX_Module::MIDIOSXPortIN(), nullptr);
    EXPECT_EQ(MIDI_Module::output(), &beneath);
    MIDI_Module::setOutput(nullptr);
}

TEST_F(MidiConnectionTest, AnOutputAndTheSessionItIsInstalledInMayGoInEitherOrder)
{
    struct Case
    {
        const char *name;
        bool outputGoesFirst;
    };
    for (const Case c : {Case{"output first", true}, Case{"session first", false}}) {
        SCOPED_TRACE(c.name);
        // On the heap, so the sanitizer sees a write into either after it went.
        auto output = std::make_unique<RecordingMidiOutput>();
        auto inner = std::make_unique<SessionScope>();
        MIDI_Module::setOutput(output.get());
        ASSERT_EQ(MIDI_Module::output(), output.get());
        if (c.outputGoesFirst) {
            output.reset();
            // Gone: nothing sends to it.
            EXPECT_EQ(MIDI_Module::output(), nullptr);
            inner.reset();
        } else {
            inner.reset();
            // The session beneath never had it, and the output no longer points into the
            // session that went.
            EXPECT_EQ(MIDI_Module::output(), nullptr);
            output.reset();
        }
    }
}

TEST_F(MidiConnectionTest, AnOutputInstalledInAnotherSessionLeavesTheFirst)
{
    RecordingMidiOutput output;
    MIDI_Module::setOutput(&output);
    {
        SessionScope inner;
        MIDI_Module::setOutput(&output);
        EXPECT_EQ(MIDI_Module::output(), &output);
    }
    // Installed in one connection at a time: the last one took it.
    EXPECT_EQ(MIDI_Module::output(), nullptr);
}

TEST_F(MidiConnectionTest, WhatTheClientReceivesReachesItsOwnPortsWhicheverSessionIsInUse)
{
    openClient();
    MIDIInPortInClass *own = MIDI_OSX_Module::MIDIOSXPortIN();
    ASSERT_NE(own, nullptr);
    QList<QByteArray> read;
    QObject::connect(own, &MidiInPort::Read, [&](const QByteArray &m) { read << m; });
    {
        // The service's threads never look for the session in use.
        SessionScope other;
        ASSERT_EQ(MIDI_OSX_Module::MIDIOSXPortIN(), nullptr);
        service->onReceive(MidiBackend::SynthInput, QByteArray("\xD0\x01", 2));
    }
    EXPECT_EQ(read, QList<QByteArray>{QByteArray("\xD0\x01", 2)});
}

} // namespace
