// A MIDI service that tells nothing of its ports coming and going (the ALSA sequencer as RtMidi
// gives it): the port layer looks at its ports now and then and follows the chosen ones by
// their names, through the same path JACK's notices take.
#include "FakeMidiBackend.h"
#include "core/app/Session.h"
#include "support/FakeReceiveTargets.h"
#include "support/MessageCapture.h"
#include "support/MidiGlobalsGuard.h"
#include "support/MidiShutDown.h"
#include "support/TempFolders.h"

#include "core/app/Preferences_Module.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/PortPoll.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Endpoint = MidiBackend::Endpoint;

// How soon after a change the port layer has followed it: what a user switching the instrument
// on waits for before the editor is connected again.
constexpr qint64 FollowedWithinMs = 2000;
static_assert(PortPoll::IntervalMs < FollowedWithinMs, "a look at the ports must come well within it");

// The ports as ALSA lists them: an id of the client and port numbers, which change when a
// device comes back, and the name the user sees and the settings file keeps.
const Endpoint Instrument{QStringLiteral("20:0"), QStringLiteral("Ver2:Ver2 MIDI 1")};
const Endpoint InstrumentBack{QStringLiteral("24:0"), QStringLiteral("Ver2:Ver2 MIDI 1")};
const Endpoint InstrumentRenamed{QStringLiteral("20:0"), QStringLiteral("Ver2:Renamed")};
const Endpoint SecondOfTheName{QStringLiteral("31:0"), QStringLiteral("Ver2:Ver2 MIDI 1")};
const Endpoint Keys{QStringLiteral("28:0"), QStringLiteral("Keys:Keys MIDI 1")};
const Endpoint KeysBack{QStringLiteral("32:0"), QStringLiteral("Keys:Keys MIDI 1")};
const Endpoint Synth{QStringLiteral("16:0"), QStringLiteral("Synth:Synth")};
const Endpoint SynthRenamed{QStringLiteral("16:0"), QStringLiteral("Synth:Renamed")};
const Endpoint Other{QStringLiteral("30:0"), QStringLiteral("Other:Other")};

// The ports of the service after a change, and what the port layer then does.
struct Step
{
    QList<Endpoint> sources;
    QList<Endpoint> destinations;
    QString out; // the connected endpoints ("" for none)
    QString in;
    QString kbd;
    bool asked;  // the instrument was asked for its global settings
    bool onLine; // the editor still counts as on line (false once it asked, until the answer)
};

struct Case
{
    const char *name;
    QList<Step> steps;
};

QStringList ids(const QList<Endpoint> &ports)
{
    QStringList list;
    for (const Endpoint &e : ports)
        list << e.id;
    return list;
}

QStringList names(const QList<Endpoint> &ports)
{
    QStringList list;
    for (const Endpoint &e : ports)
        list << e.displayName;
    return list;
}

// The display names the port layer lists (its lists keep a blank entry 0).
QStringList listed(const QStringList &portNames, qint64 count)
{
    return portNames.mid(1, count);
}

class PortPollTest : public ::testing::Test
{
protected:
    PortPollTest()
    {
        MIDI_OSX_Module::setBackendFactory([this] { return std::make_unique<FakeMidiBackend>(service); });
        N_o_t_e_s::setOnLineTimer(nullptr);
        receiveTargets.dump_Request = [this](int type, int, int) {
            asked << QStringLiteral("Dump_Request %1").arg(type);
        };
    }
    ~PortPollTest() override
    {
        N_o_t_e_s::setOnLineTimer(savedTimer);
        session().onLine.ON_LINE = false;
    }

    // The instrument's ports and a controller keyboard chosen, as a user leaves them; started,
    // connected and on line.
    void start()
    {
        service->sources = {Keys, Instrument, Synth};
        service->destinations = {Synth, Instrument};
        session().ports.MIDI_IN_STRING = Instrument.displayName;
        session().ports.MIDI_OUT_STRING = Instrument.displayName;
        session().ports.MIDI_KBD_STRING = Keys.displayName;
        ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
        MidiGlobalsGuard::reset();
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        ASSERT_EQ(service->connectedOutput, Instrument.id);
        ASSERT_EQ(service->connectedInput[MidiBackend::SynthInput], Instrument.id);
        ASSERT_EQ(service->connectedInput[MidiBackend::KeyboardInput], Keys.id);
        session().onLine.ON_LINE = true;
    }

    // Whether the port layer has looked at the ports since they became these.
    static bool looked(const Step &step)
    {
        const MIDI_OSX_Module::Connections &connections = MIDI_OSX_Module::connections();
        const auto &ports = session().ports;
        return connections.realSources == ids(step.sources) && connections.realDestinations == ids(step.destinations)
               && listed(ports.MIDIPORT_IN_NAME, ports.MIDIPORT_IN_COUNT) == names(step.sources)
               && listed(ports.MIDIPORT_OUT_NAME, ports.MIDIPORT_OUT_COUNT) == names(step.destinations);
    }

    TempFolders folders;
    MidiGlobalsGuard globals;
    std::shared_ptr<FakeMidiService> service = std::make_shared<FakeMidiService>();
    MessageCapture messages;
    FakeReceiveTargets receiveTargets;
    SingleShotTimer *const savedTimer = N_o_t_e_s::onLineTimer();
    QStringList asked;
};

// Each change of the ports is followed within two seconds, by the chosen ports' names: gone,
// the editor is off line and sends nowhere; back (as whatever client), connected again and the
// instrument asked for its globals. Another port in the chosen one's place, a second port of
// its name, another port renamed: nothing is connected that the user did not choose.
TEST_F(PortPollTest, TheChosenPortsAreFollowedByTheirNames)
{
    const QList<Endpoint> allSources{Keys, Instrument, Synth};
    const QList<Endpoint> allDestinations{Synth, Instrument};
    const QList<Endpoint> noInstrumentSources{Keys, Synth};
    const QList<Endpoint> noInstrumentDestinations{Synth};
    const Step gone{noInstrumentSources, noInstrumentDestinations, "", "", Keys.id, false, false};
    const Case cases[] = {
        {"the instrument's ports gone", {gone}},
        {"gone, then back under the same names as another client",
         {gone, {{Keys, InstrumentBack, Synth}, {Synth, InstrumentBack}, InstrumentBack.id, InstrumentBack.id, Keys.id, true, false}}},
        {"gone and back between two looks, as another client",
         {{{Keys, InstrumentBack, Synth}, {Synth, InstrumentBack}, InstrumentBack.id, InstrumentBack.id, Keys.id, true, false}}},
        {"another port in the chosen ports' places, as many ports as before",
         {{{Keys, Other, Synth}, {Synth, Other}, "", "", Keys.id, false, false}}},
        {"the chosen ports renamed, then named back",
         {{{Keys, InstrumentRenamed, Synth}, {Synth, InstrumentRenamed}, "", "", Keys.id, false, false},
          {allSources, allDestinations, Instrument.id, Instrument.id, Keys.id, true, false}}},
        {"another port renamed",
         {{{Keys, Instrument, SynthRenamed}, {SynthRenamed, Instrument}, Instrument.id, Instrument.id, Keys.id, false, true}}},
        {"a second port of the chosen name",
         {{{Keys, Instrument, SecondOfTheName}, {Synth, Instrument, SecondOfTheName}, Instrument.id, Instrument.id, Keys.id,
           false, true}}},
        {"the controller keyboard gone and back as another client",
         {{{Instrument, Synth}, allDestinations, Instrument.id, Instrument.id, "", false, true},
          {{KeysBack, Instrument, Synth}, allDestinations, Instrument.id, Instrument.id, KeysBack.id, false, true}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start());
        int n = 0;
        for (const Step &step : c.steps) {
            SCOPED_TRACE(++n);
            asked.clear();
            service->sources = step.sources;
            service->destinations = step.destinations;
            QElapsedTimer clock;
            clock.start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return looked(step); }, 4 * FollowedWithinMs))
                << "the port layer never looked at the changed ports";
            EXPECT_LE(clock.elapsed(), FollowedWithinMs);
            EXPECT_EQ(service->connectedOutput.toStdString(), step.out.toStdString());
            EXPECT_EQ(service->connectedInput[MidiBackend::SynthInput].toStdString(), step.in.toStdString());
            EXPECT_EQ(service->connectedInput[MidiBackend::KeyboardInput].toStdString(), step.kbd.toStdString());
            EXPECT_EQ(asked.join(", ").toStdString(), step.asked ? "Dump_Request 14" : "");
            EXPECT_EQ(session().onLine.ON_LINE, step.onLine);
        }
        // The user's choice stays, by its name, whatever came and went.
        EXPECT_EQ(session().ports.MIDI_OUT_STRING, Instrument.displayName);
        EXPECT_EQ(session().ports.MIDI_IN_STRING, Instrument.displayName);
        EXPECT_EQ(session().ports.MIDI_KBD_STRING, Keys.displayName);
        MidiShutDown::saveAndClose();
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(", ").toStdString();
}

// An answer of the instrument that was still on its way when its ports went (handed on after the
// look that saw them go, as a loaded machine may) leaves the displays at OFF-LINE; the returned
// instrument's answer puts them on line again.
TEST_F(PortPollTest, AnAnswerHandedOnAfterThePortsWentPutsNothingOnLine)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // The instrument's global dump: its 26 values.
    const QByteArray globalDump = QByteArray::fromHex("F0012F0F") + QByteArray(26, '\0') + char(0xF7);

    service->sources = {Keys, Synth};
    service->destinations = {Synth};
    MIDI_OSX_Module::FollowChosenPorts();
    ASSERT_FALSE(session().onLine.ON_LINE);
    ZUZ_MIDI_Module::MIDIExclRec(globalDump);
    EXPECT_FALSE(session().onLine.ON_LINE) << "an answer from before the ports went";

    service->sources = {Keys, Instrument, Synth};
    service->destinations = {Synth, Instrument};
    MIDI_OSX_Module::FollowChosenPorts();
    ZUZ_MIDI_Module::MIDIExclRec(globalDump);
    EXPECT_TRUE(session().onLine.ON_LINE) << "the returned instrument's answer";
    MidiShutDown::saveAndClose();
}

// What a service that names its ports by client and port name (JACK) may leave between two
// looks: the instrument's ports went and came back under the same ids, and the connections went
// with them. The port layer has the lost connections made again, without breaking anything
// first, and asks the instrument; a request that had cleared the on-line flag does not keep the
// displays from saying OFF-LINE when the ports go.
TEST_F(PortPollTest, ConnectionsLostUnderTheSameIdsAreMadeAgainAndGoingIsShown)
{
    ASSERT_NO_FATAL_FAILURE(start());
    service->outputConnectionLost = true;
    service->inputConnectionLost[MidiBackend::SynthInput] = true;
    const qsizetype logged = service->log.size();
    MIDI_OSX_Module::FollowChosenPorts();
    EXPECT_EQ(service->log.mid(logged).join(", ").toStdString(),
              "connect out 20:0, connect in0 20:0");
    EXPECT_EQ(asked.join(", ").toStdString(), "Dump_Request 14");

    // A request cleared the flag and waits for its answer; the displays still show on line.
    session().onLine.ON_LINE = false;
    int shown = 0;
    receiveTargets.showOnLine = [&shown] { ++shown; };
    service->sources = {Keys, Synth};
    service->destinations = {Synth};
    MIDI_OSX_Module::FollowChosenPorts();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(session().onLine.ON_LINE);
    MidiShutDown::saveAndClose();
}

// A look that finds a port of the instrument gone has every display say OFF-LINE before it asks
// the service anything, of that port or of another chosen one still there or back (a connect, a
// disconnect, a look at a connection): a loaded JACK server answered such a call only after
// seconds, and the look waited for it on the user-interface thread, the displays still ON-LINE.
TEST_F(PortPollTest, AnInstrumentPortGoneIsShownBeforeTheServiceIsAsked)
{
    struct Gone
    {
        const char *name;
        QList<Endpoint> sources;
        QList<Endpoint> destinations;
        // The connections the service dropped, their ports gone and back under the same ids
        // between two looks: the instrument's input (the editor's output), its output, the
        // controller keyboard.
        bool outputLost;
        bool inputLost;
        bool keyboardLost;
        // Connected after the look.
        QString out;
        QString in;
        QString kbd;
    };
    const Gone cases[] = {
        {"its output goes, its input and the keyboard stay", {Keys, Synth}, {Synth, Instrument}, false, false, false,
         Instrument.id, "", Keys.id},
        {"its input goes, its output and the keyboard stay", {Keys, Instrument, Synth}, {Synth}, false, false, false, "",
         Instrument.id, Keys.id},
        {"both go, the keyboard stays", {Keys, Synth}, {Synth}, false, false, false, "", "", Keys.id},
        {"both go, the keyboard back as another client", {KeysBack, Synth}, {Synth}, false, false, false, "", "",
         KeysBack.id},
        {"both go, the keyboard back under its id", {Keys, Synth}, {Synth}, false, false, true, "", "", Keys.id},
        {"its output goes, its input back as another client", {Keys, Synth}, {Synth, InstrumentBack}, false, false, false,
         InstrumentBack.id, "", Keys.id},
        {"its output goes, its input back under its id", {Keys, Synth}, {Synth, Instrument}, true, false, false,
         Instrument.id, "", Keys.id},
        {"its input goes, its output back as another client", {Keys, InstrumentBack, Synth}, {Synth}, false, false, false,
         "", InstrumentBack.id, Keys.id},
        {"its input goes, its output back under its id", {Keys, Instrument, Synth}, {Synth}, false, true, false, "",
         Instrument.id, Keys.id},
    };
    for (const Gone &c : cases) {
        SCOPED_TRACE(c.name);
        service = std::make_shared<FakeMidiService>();
        ASSERT_NO_FATAL_FAILURE(start());
        QString shown = N_o_t_e_s::OnLineText();
        ASSERT_EQ(shown, QStringLiteral("ON-LINE"));
        receiveTargets.showOnLine = [&shown] { shown = N_o_t_e_s::OnLineText(); };
        QStringList calls; // each call to the service, with what the displays said as it began
        service->whenAsked = [&](const QString &call) { calls << QStringLiteral("%1 (%2)").arg(call, shown); };
        service->outputConnectionLost = c.outputLost;
        service->inputConnectionLost[MidiBackend::SynthInput] = c.inputLost;
        service->inputConnectionLost[MidiBackend::KeyboardInput] = c.keyboardLost;
        service->sources = c.sources;
        service->destinations = c.destinations;
        asked.clear();

        MIDI_OSX_Module::FollowChosenPorts();
        service->whenAsked = nullptr;
        receiveTargets.showOnLine = nullptr;
        ASSERT_FALSE(calls.isEmpty());
        EXPECT_TRUE(calls.first().endsWith(QStringLiteral("(OFF-LINE)"))) << calls.join(", ").toStdString();
        EXPECT_EQ(shown, QStringLiteral("OFF-LINE"));
        EXPECT_FALSE(session().onLine.ON_LINE);
        EXPECT_EQ(service->connectedOutput.toStdString(), c.out.toStdString());
        EXPECT_EQ(service->connectedInput[MidiBackend::SynthInput].toStdString(), c.in.toStdString());
        EXPECT_EQ(service->connectedInput[MidiBackend::KeyboardInput].toStdString(), c.kbd.toStdString());
        EXPECT_TRUE(asked.isEmpty()) << "an instrument with a port away was asked";
        MidiShutDown::saveAndClose();
    }
}

// Nothing changed, nothing happens: the looks neither reconnect nor ask the instrument.
TEST_F(PortPollTest, UnchangedPortsAreLeftAlone)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const QStringList log = service->log;
    // Two looks, each of which lists the sources.
    const int listings = service->sourceListings;
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->sourceListings >= listings + 2; }, 4 * FollowedWithinMs));
    EXPECT_EQ(service->log, log);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(session().onLine.ON_LINE);
}

} // namespace
