// How the JACK backend closes its clients, over a private JACK server: every close goes through
// the bounded close (ClientCloser), also when the server went away, and nothing the client
// receives once its close has begun reaches the receive handler.
//
// JACK's client library can hold jack_client_close for ever. This test program's own
// jack_client_close comes before the library's (a definition in the program is found before one
// in a shared library) and passes every call on to it; armed by a test, it holds the next close
// until let go, as the library may, on whichever thread closes. Its jack_client_open counts the
// opens tried while that close is held, and passes them on too.
#include "HeldCloseNoticeOnClock.h"
#include "support/FakeReceiveTargets.h"
#include "support/JackGraphProbe.h"
#include "support/JackServer.h"
#include "support/MessageCapture.h"
#include "support/MidiFloodClient.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "support/TempFolders.h"
#include "Ver2Simulator.h"

#include "core/app/Preferences_Module.h"
#include "core/files/Folders.h"
#include "core/app/Session.h"
#include "core/midi/ClientCloser.h"
#include "core/midi/HeldCloseNotice.h"
#include "core/midi/JackMidiBackend.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiService.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <jack/jack.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include <dlfcn.h>

namespace {

// The hold of the next jack_client_close. A close that would hold the thread that began it (the
// user-interface thread) goes on after HoldAtMostMs all the same, so the test fails rather than
// waits for ever.
struct LibraryCloseHold
{
    static constexpr int HoldAtMostMs = 10000;

    std::mutex lock;
    std::condition_variable changed;
    bool armed = false;
    bool letGo = false;
    int held = 0;
    bool holding = false; // a close waits here now
    std::thread::id heldOn;
    int opensWhileHeld = 0;

    void arm()
    {
        const std::lock_guard<std::mutex> guard(lock);
        armed = true;
        letGo = false;
        held = 0;
        opensWhileHeld = 0;
    }
    void release()
    {
        const std::lock_guard<std::mutex> guard(lock);
        armed = false;
        letGo = true;
        changed.notify_all();
    }
    int heldCount()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return held;
    }
    std::thread::id thread()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return heldOn;
    }
    int opensTried()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return opensWhileHeld;
    }
};

LibraryCloseHold &closeHold()
{
    static LibraryCloseHold hold;
    return hold;
}

} // namespace

extern "C" int jack_client_close(jack_client_t *client)
{
    using Close = int (*)(jack_client_t *);
    static const auto libraryClose = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "jack_client_close"));
    LibraryCloseHold &hold = closeHold();
    {
        std::unique_lock<std::mutex> guard(hold.lock);
        if (hold.armed) {
            hold.armed = false;
            ++hold.held;
            hold.heldOn = std::this_thread::get_id();
            hold.holding = true;
            hold.changed.notify_all();
            hold.changed.wait_for(guard, std::chrono::milliseconds(LibraryCloseHold::HoldAtMostMs), [&] { return hold.letGo; });
            hold.holding = false;
        }
    }
    return libraryClose(client);
}

extern "C" jack_client_t *jack_client_open(const char *name, jack_options_t options, jack_status_t *status, ...)
{
    using Open = jack_client_t *(*)(const char *, jack_options_t, jack_status_t *, ...);
    static const auto libraryOpen = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "jack_client_open"));
    {
        LibraryCloseHold &hold = closeHold();
        const std::lock_guard<std::mutex> guard(hold.lock);
        if (hold.holding)
            ++hold.opensWhileHeld;
    }
    // The one argument that may follow: the server's name.
    const char *server = nullptr;
    if (options & JackServerName) {
        va_list rest;
        va_start(rest, status);
        server = va_arg(rest, const char *);
        va_end(rest);
    }
    return server ? libraryOpen(name, options, status, server) : libraryOpen(name, options, status);
}

// JACK's library tells a client that its server went through the callback of
// jack_on_info_shutdown, on a thread of its own. This test program's jack_on_info_shutdown wraps
// each callback set, and counts the calls once the callback has returned.
namespace {

struct WrappedShutdown
{
    JackInfoShutdownCallback callback;
    void *arg;
};

struct ShutdownNotices
{
    std::atomic<int> told{0};
    std::mutex lock;
    // Each wrapper as long as the process: the library may call it until the client's close ends.
    std::list<WrappedShutdown> wrapped;
};

ShutdownNotices &shutdownNotices()
{
    static ShutdownNotices notices;
    return notices;
}

} // namespace

extern "C" void jack_on_info_shutdown(jack_client_t *client, JackInfoShutdownCallback callback, void *arg)
{
    using Set = void (*)(jack_client_t *, JackInfoShutdownCallback, void *);
    static const auto librarySet = reinterpret_cast<Set>(dlsym(RTLD_NEXT, "jack_on_info_shutdown"));
    ShutdownNotices &notices = shutdownNotices();
    WrappedShutdown *wrapped = nullptr;
    {
        const std::lock_guard<std::mutex> guard(notices.lock);
        wrapped = &notices.wrapped.emplace_back(WrappedShutdown{callback, arg});
    }
    librarySet(
        client,
        [](jack_status_t code, const char *reason, void *w) {
            const auto *self = static_cast<const WrappedShutdown *>(w);
            self->callback(code, reason, self->arg);
            ++shutdownNotices().told;
        },
        wrapped);
}

namespace {

class ClosingOverJack : public ::testing::Test
{
protected:
    ClosingOverJack() { MidiService::setChoice(MidiService::Choice::JackOnly); }
    ~ClosingOverJack() override
    {
        closeHold().release();
        EXPECT_TRUE(QTest::qWaitFor([] { return !ClientCloser::stillClosing(); }, PatienceMs));
        MidiService::setChoice(MidiService::Choice::AlsaThenJack);
    }

    TempFolders folders;
    MidiGlobalsGuard globals;
    JackServer server{JackServer::Period, JackServer::Cycles::Asynchronous};
    MessageCapture messages;
};

// The JACK server stops while the program's client is open; the client's close that follows is
// held in JACK's library. The user-interface thread goes on meanwhile, no client is opened while
// that close waits (the open would wait for the library's lock too), and once it ends the editor
// joins the server that runs again and connects its chosen port by name.
TEST_F(ClosingOverJack, AServerThatStopsWhileTheCloseIsHeldHoldsNothingAndIsJoinedAgainAfter)
{
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.error());
    MidiFloodClient pad(QStringLiteral("Pad"));
    QString error;
    ASSERT_TRUE(pad.start(&error)) << qPrintable(error);
    session().ports.MIDI_IN_STRING = pad.portName();
    ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
    MidiGlobalsGuard::reset();
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    ASSERT_NE(MIDI_OSX_Module::client(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return JackGraphProbe::connectionsOf(QStringLiteral("Corvanel:inport")) == QStringList{"Pad:out"}; },
                                PatienceMs));
    pad.stop();

    closeHold().arm();
    server.stop();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor([] { return closeHold().heldCount() == 1; }, PatienceMs))
        << "the client was not closed once the server went";
    EXPECT_NE(closeHold().thread(), std::this_thread::get_id()) << "the close held the user-interface thread";
    EXPECT_LT(clock.elapsed(), LibraryCloseHold::HoldAtMostMs);
    EXPECT_TRUE(ClientCloser::stillClosing());
    EXPECT_FALSE(MIDI_OSX_Module::client()->isOpen());

    // The editor looks for a server every ServerRetryMs, but tries no open while the close
    // waits: it would wait for the library's lock.
    EXPECT_FALSE(QTest::qWaitFor([] { return closeHold().opensTried() > 0; }, 3 * JackMidiBackend::ServerRetryMs))
        << "a client was opened while a close still waited";

    // (The close of a client whose server went is let go before a server runs again: JACK's
    // library does not take a new server under a close it began with the old one.)
    closeHold().release();
    ASSERT_TRUE(QTest::qWaitFor([] { return !ClientCloser::stillClosing(); }, PatienceMs));
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    ASSERT_TRUE(QTest::qWaitFor([] { return MIDI_OSX_Module::client()->isOpen(); }, PatienceMs))
        << "the editor did not join the server again";
    ASSERT_TRUE(pad.start(&error)) << qPrintable(error);
    EXPECT_TRUE(QTest::qWaitFor([] { return JackGraphProbe::connectionsOf(QStringLiteral("Corvanel:inport")) == QStringList{"Pad:out"}; },
                                PatienceMs));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The same stop of the server, with the close held for good: once it has kept MIDI away for
// HeldCloseNotice::StuckAfterMs (the editor tries no open meanwhile), the user is told, once, that
// MIDI can't come back until the program is started again. A close that ends after all brings
// MIDI back as always, and MIDI is said to be stuck no more.
TEST_F(ClosingOverJack, AServerStopWhoseCloseIsHeldForLongIsToldOnce)
{
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.error());
    HeldCloseNoticeOnClock held;
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    ASSERT_NE(MIDI_OSX_Module::client(), nullptr);
    ASSERT_TRUE(MIDI_OSX_Module::client()->isOpen());

    closeHold().arm();
    server.stop();
    ASSERT_TRUE(QTest::qWaitFor([] { return closeHold().heldCount() == 1; }, PatienceMs))
        << "the client was not closed once the server went";
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.timing(); }, PatienceMs)) << "the held close was not timed";
    EXPECT_FALSE(MIDI_OSX_Module::client()->isOpen());

    held.clock.advance(HeldCloseNotice::StuckAfterMs - 1);
    EXPECT_FALSE(held.notice().stuck());
    EXPECT_TRUE(messages.texts().isEmpty());
    held.clock.advance(1);
    EXPECT_TRUE(held.notice().stuck());
    EXPECT_TRUE(HeldCloseNotice::midiStuck());
    EXPECT_EQ(messages.texts(), QStringList{HeldCloseNotice::Message});
    held.clock.advance(10 * HeldCloseNotice::StuckAfterMs);
    EXPECT_EQ(messages.texts(), QStringList{HeldCloseNotice::Message}) << "told again";
    EXPECT_EQ(closeHold().opensTried(), 0);

    // (Let go before a server runs again, as above.)
    closeHold().release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ClientCloser::stillClosing() && !held.notice().stuck(); }, PatienceMs));
    EXPECT_FALSE(held.timing());
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    EXPECT_TRUE(QTest::qWaitFor([] { return MIDI_OSX_Module::client()->isOpen(); }, PatienceMs))
        << "the editor did not join the server again";
    EXPECT_FALSE(held.notice().stuck());
    EXPECT_EQ(messages.texts().size(), 1);
    MIDI_OSX_Module::CloseMIDI_OSX();
}

// A quit whose save failed and that the user answers with Cancel starts the connection again
// (Initialize_MIDI_OSX) right after the quit's close of the client (CloseMIDI_OSX), which JACK's
// library holds: no client opens meanwhile (the open would wait for the library's lock) and the
// editor says so. Once the close ends, the client joins the server by itself, connects the saved
// ports and asks the instrument for its global settings, without a second box.
TEST_F(ClosingOverJack, AStartUpThatMetAHeldCloseJoinsOnceItEnds)
{
    Ver2Simulator sim;
    ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
    ASSERT_NO_FATAL_FAILURE(saveChosenPorts(app_App_Path() + Preferences_Module::MIDI_File_Name(),
                                            QStringLiteral("ver2:ver2 out"), QStringLiteral("ver2:ver2 in")));
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    ASSERT_NE(MIDI_OSX_Module::client(), nullptr);
    const auto connected = [] {
        return MIDI_OSX_Module::client() && MIDI_OSX_Module::client()->isOpen()
               && JackGraphProbe::connectionsOf(QStringLiteral("Corvanel:outport")) == QStringList{"ver2:ver2 in"}
               && JackGraphProbe::connectionsOf(QStringLiteral("Corvanel:inport")) == QStringList{"ver2:ver2 out"};
    };
    ASSERT_TRUE(QTest::qWaitFor(connected, PatienceMs));
    // The editor's answer to the port layer's poll: it asks the instrument.
    FakeReceiveTargets editor;
    editor.dump_Request = [](int type, int bank, int program) {
        EXPECT_TRUE(ZUZ_MIDI_Module::Dump_Request(type, bank, program));
    };

    closeHold().arm();
    ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
    MIDI_OSX_Module::CloseMIDI_OSX();
    ASSERT_EQ(closeHold().heldCount(), 1);
    EXPECT_NE(closeHold().thread(), std::this_thread::get_id());
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_EQ(MIDI_OSX_Module::client(), nullptr);
    EXPECT_EQ(messages.texts(), QStringList{MIDI_OSX_Module::NoClientMessage});
    EXPECT_EQ(closeHold().opensTried(), 0);

    sim.clearReceived();
    closeHold().release();
    EXPECT_TRUE(QTest::qWaitFor(connected, PatienceMs)) << "the client did not join again once the close ended";
    ASSERT_TRUE(sim.waitForReceived(1, Patience)) << "the instrument was not asked";
    EXPECT_EQ(sim.received().first(), Ver2Sysex::globalRequest());
    EXPECT_EQ(messages.texts().size(), 1) << "a second box";

    MIDI_OSX_Module::CloseMIDI_OSX();
    sim.stop();
}

// A backend that went while JACK's library still held its client's close: what the client's
// threads call until that close ends reaches nothing of the backend. Its server stops meanwhile,
// which the library tells the client, deactivated or not.
TEST_F(ClosingOverJack, WhatAHeldClientTellsReachesNothingOfTheBackendThatWent)
{
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.error());
    auto backend = std::make_unique<JackMidiBackend>();
    ASSERT_TRUE(backend->open(QStringLiteral("corvanel-went"), nullptr));
    closeHold().arm();
    backend.reset();
    ASSERT_EQ(closeHold().heldCount(), 1);
    ASSERT_TRUE(ClientCloser::stillClosing());

    const int toldBefore = shutdownNotices().told;
    server.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shutdownNotices().told > toldBefore; }, PatienceMs))
        << "the held client was not told that its server went";
}

// Events that arrive once the client's close has begun (prepareClose) are not handed on, whether
// the user-interface thread's loop or a wait for an answer asks for them.
TEST_F(ClosingOverJack, NothingReceivedReachesTheHandlerOnceTheCloseHasBegun)
{
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.error());
    MidiFloodClient flood(QStringLiteral("Gate"));
    QString error;
    ASSERT_TRUE(flood.start(&error)) << qPrintable(error);
    QList<QByteArray> handled;
    auto backend = std::make_unique<JackMidiBackend>();
    ASSERT_TRUE(backend->open(QStringLiteral("corvanel-gate"),
                              [&](MidiBackend::InputPort, const QByteArray &message) { handled << message; }));
    ASSERT_TRUE(backend->connectInput(MidiBackend::SynthInput, flood.portName()));
    const QByteArray before("\xB0\x07\x01", 3);
    for (int tries = 0; tries < PatienceMs / 100 && handled.isEmpty(); ++tries) {
        ASSERT_TRUE(flood.send({before}));
        (void)QTest::qWaitFor([&] { return !handled.isEmpty(); }, 100);
    }
    ASSERT_FALSE(handled.isEmpty());

    backend->prepareClose();
    const qsizetype handledAtClose = handled.size();
    ASSERT_TRUE(flood.send(QList<QByteArray>(20, QByteArray("\xB0\x07\x02", 3))));
    ASSERT_TRUE(flood.waitUntilSent(Patience));
    // The cycles that carry them to the client's input have run.
    jack_client_t *probe = jack_client_open("cycles", JackNoStartServer, nullptr);
    ASSERT_NE(probe, nullptr);
    const jack_nframes_t sent = jack_frame_time(probe);
    EXPECT_TRUE(QTest::qWaitFor([&] { return jack_nframes_t(jack_frame_time(probe) - sent) > 3 * JackServer::Period; },
                                PatienceMs));
    jack_client_close(probe);
    backend->deliverReceived();
    backend->deliverAllReceived(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(handled.size(), handledAtClose) << "received events reached the handler after prepareClose()";

    // After prepareClose() the rest of the close may run on any thread.
    std::thread([&backend] { backend.reset(); }).join();
}

} // namespace
