// The search for the instrument's ports a second after the MIDI start-up, over a MIDI service in
// memory and a hand-driven clock.
#include "FakeMidiBackend.h"
#include "core/app/Session.h"
#include "support/ManualTimer.h"
#include "support/FakeReceiveTargets.h"
#include "support/MessageCapture.h"
#include "support/MidiGlobalsGuard.h"
#include "support/MidiShutDown.h"
#include "support/TempFolders.h"

#include "core/app/Preferences_Module.h"

#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/PortSearch.h"

#include <gtest/gtest.h>

namespace {

using Endpoint = MidiBackend::Endpoint;

// Every backend that MIDI_OSX_Module creates shares the one in-memory service. The receive targets
// log the probe steps into probes in the order they are called.
class PortSearchTest : public ::testing::Test
{
protected:
    PortSearchTest()
    {
        MIDI_OSX_Module::setBackendFactory([this] { return std::make_unique<FakeMidiBackend>(service); });
        receiveTargets.setOffLine = [this] { probes << QStringLiteral("off-line"); };
        receiveTargets.dump_Request = [this](int type, int, int) {
            probes << QStringLiteral("request %1").arg(type);
        };
    }
    ~PortSearchTest() override
    {
        PortSearch::uninstall(); // before the clock its timer runs on
    }

    TempFolders folders;
    MidiGlobalsGuard globals;
    MessageCapture messages;
    ManualClock clock;
    std::shared_ptr<FakeMidiService> service = std::make_shared<FakeMidiService>();
    // Holds "off-line" and "request <type>" entries in call order; it stays empty when no probe
    // was made.
    QStringList probes;
    FakeReceiveTargets receiveTargets;
};

} // namespace

TEST_F(PortSearchTest, FindsTheInstrumentsPortsByTheBeginningOfTheirNameInAnyLetterCase)
{
    struct Case {
        const char *what;
        QList<Endpoint> sources;
        QList<Endpoint> destinations;
        QString input;  // connected source id
        QString output; // connected destination id
        bool probed;
    };
    // A port counts only when its whole name begins with ver2, in any letter case. "Keys:ver2", "
    // ver2:ver2" (leading space), "MyVer2:ver2" and "Thru:ver2:ver2" all fail. Of two matching
    // sources s0 and s1, s1 is connected; of two matching destinations, d0 is taken. A found
    // source with no matching destination is connected, but no probe is made.
    const QList<Case> cases = {
        {"both present", {{"s0", "Keys:Keys"}, {"s1", "ver2:ver2"}}, {{"d0", "Other:x"}, {"d1", "ver2:ver2"}}, "s1", "d1", true},
        {"of two sources the later stays, the first destination is taken",
         {{"s0", "ver2:ver2"}, {"s1", "VER2:Ver2"}},
         {{"d0", "Ver2:VER2"}, {"d1", "ver2:ver2"}},
         "s1",
         "d0",
         true},
        {"the ports as JACK and ALSA name them", {{"s0", "Keys:Keys"}, {"s1", "ver2:ver2 out"}},
         {{"d0", "ver2-01:ver2 in"}, {"d1", "ver2:ver2 in"}}, "s1", "d0", true},
        {"a name holding the name further on does not match", {{"s0", "Keys:ver2"}, {"s1", " ver2:ver2"}},
         {{"d0", "MyVer2:ver2"}, {"d1", "Thru:ver2:ver2"}}, "", "", false},
        {"sources without a destination: connected, not probed", {{"s0", "ver2:ver2"}}, {{"d0", "Other:x"}}, "s0", "", false},
    };
    // Each case restarts from blank saved settings and clears the ids left from the case before,
    // so the checks show only what this case connected.
    for (const Case &c : cases) {
        // No saved ports: the shut-down of the case before saved its connections.
        MidiGlobalsGuard::reset();
        ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
        service->sources = c.sources;
        service->destinations = c.destinations;
        service->connectedInput[0].clear();
        service->connectedOutput.clear();
        probes.clear();
        // The search runs on the manual clock's timers, so it fires only when the clock is
        // advanced.
        PortSearch::install(clock.timers());
        MIDI_OSX_Module::Initialize_MIDI_OSX();

        // At one millisecond before DelayMs nothing is connected or probed; the last millisecond
        // starts the search.
        clock.advance(PortSearch::DelayMs - 1);
        EXPECT_TRUE(service->connectedOutput.isEmpty()) << c.what;
        EXPECT_TRUE(probes.isEmpty()) << c.what;
        clock.advance(1);
        EXPECT_EQ(service->connectedInput[0], c.input) << c.what;
        EXPECT_EQ(service->connectedOutput, c.output) << c.what;
        // The probe: the off-line display, then the global parameter request.
        EXPECT_EQ(probes, c.probed ? QStringList({"off-line", "request 14"}) : QStringList()) << c.what;
        if (!c.input.isEmpty()) {
            // The saved input choice takes the name of the port that was found.
            EXPECT_TRUE(session().ports.MIDI_IN_STRING.toLower().startsWith(QStringLiteral("ver2"))) << c.what;
        }
        MidiShutDown::saveAndClose();
    }
}

TEST_F(PortSearchTest, RunsOncePerRunAndKeepsAnOutputItDoesNotReplace)
{
    service->sources = {{"s0", "ver2:ver2"}};
    service->destinations = {{"d0", "Synth:out"}};
    session().ports.MIDI_OUT_STRING = QStringLiteral("Synth:out");
    ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
    MidiGlobalsGuard::reset();
    // The saved output Synth:out connects d0 at start-up. Since no ver2 destination exists, the
    // search leaves d0 in place and connects only the ver2 source s0.
    PortSearch &search = PortSearch::install(clock.timers());
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    clock.advance(PortSearch::DelayMs);
    EXPECT_EQ(service->connectedOutput, QStringLiteral("d0"));
    EXPECT_EQ(service->connectedInput[0], QStringLiteral("s0"));

    // The ports opened again (after a cancelled quit) are not searched again, even when the
    // instrument is there now.
    MidiShutDown::saveAndClose();
    // A ver2 destination now exists, yet the second start-up does not arm the search. Ten delays
    // later the output is still d0, and nothing was probed.
    service->destinations << Endpoint{"d1", "ver2:ver2"};
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_FALSE(search.SearchForIF().isActive());
    clock.advance(10 * PortSearch::DelayMs);
    EXPECT_EQ(service->connectedOutput, QStringLiteral("d0"));
    EXPECT_TRUE(probes.isEmpty());
}

TEST_F(PortSearchTest, PortsAlreadyConnectedFromTheSettingsAreNotReconnected)
{
    service->sources = {{"s0", "ver2:ver2 out"}};
    service->destinations = {{"d0", "ver2:ver2 in"}};
    session().ports.MIDI_IN_STRING = QStringLiteral("ver2:ver2 out");
    session().ports.MIDI_OUT_STRING = QStringLiteral("ver2:ver2 in");
    ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
    MidiGlobalsGuard::reset();
    PortSearch::install(clock.timers());
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    // The log is cleared after the start-up connected the saved ports, so it records only what the
    // search itself asks of the service.
    service->log.clear();
    clock.advance(PortSearch::DelayMs);
    // An empty log shows that the search made no connect calls for ports that were already
    // connected.
    EXPECT_TRUE(service->log.isEmpty()) << qPrintable(service->log.join(", "));
    EXPECT_EQ(service->connectedInput[0], QStringLiteral("s0"));
    EXPECT_EQ(service->connectedOutput, QStringLiteral("d0"));
    // Still probed, so the status shows whether the instrument answers.
    EXPECT_EQ(probes, QStringList({"off-line", "request 14"}));
}
