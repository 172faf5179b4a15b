// Asking the instrument again after a request went unanswered while its ports are connected,
// over a MIDI service in memory and a hand-driven clock.
#include "FakeMidiBackend.h"
#include "core/app/Session.h"
#include "support/FakeReceiveTargets.h"
#include "support/ManualTimer.h"
#include "support/MessageCapture.h"
#include "support/MidiGlobalsGuard.h"
#include "support/MidiShutDown.h"
#include "support/TempFolders.h"

#include "core/app/Preferences_Module.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/OnLineRetry.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Endpoint = MidiBackend::Endpoint;

const Endpoint InstrumentOutPort{QStringLiteral("ver2:VER2 MIDI out"), QStringLiteral("ver2:VER2 MIDI out")};
const Endpoint InstrumentInPort{QStringLiteral("ver2:VER2 MIDI in"), QStringLiteral("ver2:VER2 MIDI in")};

// When the global settings are asked for again, counted from the unanswered request: each
// request's on-line window, then the pause.
constexpr qint64 WindowMs = N_o_t_e_s::OnLineWindowMs;
constexpr qint64 FirstAgainMs = WindowMs + 1000;
constexpr qint64 SecondAgainMs = FirstAgainMs + WindowMs + 3000;
constexpr qint64 ThirdAgainMs = SecondAgainMs + WindowMs + 9000;
// Long past any further pause.
constexpr qint64 LongAfterMs = 10 * 60 * 1000;

// The instrument's answer to the global request: F0 01 2F 0F, its values, F7.
QByteArray globalsAnswer()
{
    QByteArray dump(Ver2Sysex::Header, sizeof Ver2Sysex::Header);
    dump.append(char(Ver2Sysex::GlobalDump));
    dump.append(QByteArray(26, '\0'));
    dump.append(char(MidiCc::SysexEnd));
    return dump;
}

// A request the on-line test watches.
struct WatchedRequest
{
    const char *what;
    std::function<void()> send;
};

const WatchedRequest WatchedRequests[] = {
    {"the edit-buffer request sent as the intro ends",
     [] { ASSERT_TRUE(ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestEditBuffer, 0, 0)); }},
    {"the global request of a poll", [] { MIDI_Module::Poll(); }},
};

class OnLineRetryTest : public ::testing::Test
{
protected:
    OnLineRetryTest()
    {
        MIDI_OSX_Module::setBackendFactory([this] { return std::make_unique<FakeMidiBackend>(service); });
        // The requests leave by the program's own senders.
        receiveTargets.dump_Request = [](int type, int bank, int program) {
            static_cast<void>(ZUZ_MIDI_Module::Dump_Request(type, bank, program));
        };
        receiveTargets.setOffLine = [] {};
        receiveTargets.showOnLine = [this] { shown << N_o_t_e_s::OnLineText(); };
        // The header strip's timer: when the on-line window is over every display shows the flag.
        onLineTimer.onTimeout = [] { N_o_t_e_s::showOnLine(); };
        N_o_t_e_s::setOnLineTimer(&onLineTimer);
        OnLineRetry::install(clock.timers());
    }
    ~OnLineRetryTest() override
    {
        OnLineRetry::uninstall(); // before the clock its timer runs on
        N_o_t_e_s::setOnLineTimer(savedTimer);
        session().onLine.ON_LINE = false;
    }

    // The instrument's ports chosen and connected both ways, the editor on line.
    void start()
    {
        service->sources = {InstrumentOutPort};
        service->destinations = {InstrumentInPort};
        session().ports.MIDI_IN_STRING = InstrumentOutPort.displayName;
        session().ports.MIDI_OUT_STRING = InstrumentInPort.displayName;
        ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
        MidiGlobalsGuard::reset();
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        ASSERT_EQ(service->connectedOutput, InstrumentInPort.id);
        ASSERT_EQ(service->connectedInput[MidiBackend::SynthInput], InstrumentOutPort.id);
        session().onLine.ON_LINE = true;
        service->sent.clear();
        shown.clear();
    }

    // Its ports go (its input, which the editor's output is connected to, its output, or both),
    // or come back, and the port layer follows them.
    void instrumentGoes(bool itsInput, bool itsOutput)
    {
        if (itsInput)
            service->destinations.clear();
        if (itsOutput)
            service->sources.clear();
        MIDI_OSX_Module::FollowChosenPorts();
    }
    void instrumentComesBack()
    {
        service->sources = {InstrumentOutPort};
        service->destinations = {InstrumentInPort};
        MIDI_OSX_Module::FollowChosenPorts();
    }

    int globalRequests() const { return int(service->sent.count(Ver2Sysex::globalRequest())); }

    // Advances to a time counted from `from`, and returns the global requests sent since.
    int globalsAt(qint64 from, qint64 at, int before)
    {
        clock.advance(from + at - clock.now());
        return globalRequests() - before;
    }

    TempFolders folders;
    MidiGlobalsGuard globals;
    MessageCapture messages;
    ManualClock clock;
    ManualTimer onLineTimer{clock};
    std::shared_ptr<FakeMidiService> service = std::make_shared<FakeMidiService>();
    FakeReceiveTargets receiveTargets;
    SingleShotTimer *const savedTimer = N_o_t_e_s::onLineTimer();
    QStringList shown;
};

} // namespace

// Left unanswered, a request is followed by the global request 1, 3 and 9 s after each
// unanswered one's window ended, then by nothing: every display says OFF-LINE meanwhile.
TEST_F(OnLineRetryTest, AnUnansweredRequestIsAskedAgainThreeTimesWithGrowingPausesThenNoMore)
{
    for (const WatchedRequest &request : WatchedRequests) {
        SCOPED_TRACE(request.what);
        ASSERT_NO_FATAL_FAILURE(start());
        request.send();
        const qint64 sent = clock.now();
        const int before = globalRequests();
        EXPECT_EQ(globalsAt(sent, WindowMs, before), 0);
        EXPECT_TRUE(shown.contains(QStringLiteral("OFF-LINE")));
        EXPECT_EQ(globalsAt(sent, FirstAgainMs - 1, before), 0);
        EXPECT_EQ(globalsAt(sent, FirstAgainMs, before), 1);
        EXPECT_EQ(globalsAt(sent, SecondAgainMs - 1, before), 1);
        EXPECT_EQ(globalsAt(sent, SecondAgainMs, before), 2);
        EXPECT_EQ(globalsAt(sent, ThirdAgainMs - 1, before), 2);
        EXPECT_EQ(globalsAt(sent, ThirdAgainMs, before), 3);
        EXPECT_EQ(globalsAt(sent, LongAfterMs, before), 3);
        EXPECT_FALSE(session().onLine.ON_LINE);
        EXPECT_FALSE(shown.contains(QStringLiteral("ON-LINE"))) << qPrintable(shown.join(", "));
        EXPECT_TRUE(messages.texts().isEmpty()) << qPrintable(messages.texts().join(" | "));
        MidiShutDown::saveAndClose();
    }
}

// An answer puts the editor on line, at once, and ends the asking, whichever request it
// answers.
TEST_F(OnLineRetryTest, AnAnswerShowsOnLineAndEndsTheAsking)
{
    struct Case
    {
        const char *what;
        qint64 answerAt; // counted from the unanswered request
        int askedBefore; // global requests sent again before the answer
    };
    const Case cases[] = {
        {"a late answer to the request itself", FirstAgainMs - 1, 0},
        {"the answer to the first request again", FirstAgainMs + 20, 1},
        {"the answer to the second", SecondAgainMs + 20, 2},
        {"the answer to the third", ThirdAgainMs + 20, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestEditBuffer, 0, 0));
        const qint64 sent = clock.now();
        const int before = globalRequests();
        EXPECT_EQ(globalsAt(sent, c.answerAt, before), c.askedBefore);
        EXPECT_FALSE(session().onLine.ON_LINE);
        MIDI_Module::SysexFilter(globalsAnswer());
        EXPECT_TRUE(session().onLine.ON_LINE);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last(), QStringLiteral("ON-LINE"));
        // Nothing is left to wake the idle program.
        ASSERT_NE(OnLineRetry::instance(), nullptr);
        EXPECT_FALSE(OnLineRetry::instance()->timer().isActive());
        EXPECT_EQ(globalsAt(sent, LongAfterMs, before), c.askedBefore);
        EXPECT_TRUE(session().onLine.ON_LINE);
        MidiShutDown::saveAndClose();
    }
}

// A new request, or the instrument's ports going and coming back (which asks for the global
// settings), starts the series afresh, also after an earlier one ended.
TEST_F(OnLineRetryTest, ANewRequestOrAReturnOfThePortsStartsTheSeriesAfresh)
{
    struct Case
    {
        const char *what;
        qint64 after; // the change comes this long after the first request
        std::function<void()> change;
    };
    const auto request = [] {
        ASSERT_TRUE(ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestEditBuffer, 0, 0));
    };
    const auto portsBack = [this] {
        instrumentGoes(true, true);
        instrumentComesBack();
    };
    const Case cases[] = {
        {"a new request within the series", SecondAgainMs + 100, request},
        {"a new request after the series ended", LongAfterMs, request},
        {"the ports back within the series", FirstAgainMs + 100, portsBack},
        {"the ports back after the series ended", LongAfterMs, portsBack},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestEditBuffer, 0, 0));
        clock.advance(c.after);
        c.change();
        const qint64 changed = clock.now();
        const int before = globalRequests();
        EXPECT_EQ(globalsAt(changed, FirstAgainMs - 1, before), 0);
        EXPECT_EQ(globalsAt(changed, FirstAgainMs, before), 1);
        EXPECT_EQ(globalsAt(changed, SecondAgainMs, before), 2);
        EXPECT_EQ(globalsAt(changed, ThirdAgainMs, before), 3);
        EXPECT_EQ(globalsAt(changed, LongAfterMs, before), 3);
        MidiShutDown::saveAndClose();
    }
}

// With the instrument's ports away nothing could answer: nothing is asked, also when they went
// after the request and before it would have been asked again, until they come back (which asks
// and starts a series).
TEST_F(OnLineRetryTest, NothingIsAskedWhileTheInstrumentsPortsAreAway)
{
    struct Case
    {
        const char *what;
        bool itsInput;
        bool itsOutput;
        qint64 goneAt; // counted from the request; -1: gone before it
    };
    const Case cases[] = {
        {"both ports gone before the request", true, true, -1},
        {"both ports gone in the request's window", true, true, WindowMs - 100},
        {"its input gone (the editor's output's destination)", true, false, WindowMs + 100},
        {"its output gone (the editor's input's source)", false, true, WindowMs + 100},
        {"both gone after the first request again", true, true, FirstAgainMs + 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(start());
        if (c.goneAt < 0)
            instrumentGoes(c.itsInput, c.itsOutput);
        ASSERT_TRUE(ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestEditBuffer, 0, 0));
        const qint64 sent = clock.now();
        const int before = globalRequests();
        if (c.goneAt >= 0) {
            clock.advance(c.goneAt);
            instrumentGoes(c.itsInput, c.itsOutput);
        }
        const int askedBefore = globalRequests() - before;
        EXPECT_FALSE(session().onLine.ON_LINE);
        EXPECT_EQ(globalsAt(sent, LongAfterMs, before), askedBefore);

        // Back, and asked; still unanswered, asked again.
        instrumentComesBack();
        const qint64 back = clock.now();
        const int backBefore = globalRequests();
        EXPECT_EQ(backBefore - before, askedBefore + 1);
        EXPECT_EQ(globalsAt(back, FirstAgainMs, backBefore), 1);
        MidiShutDown::saveAndClose();
    }
}
