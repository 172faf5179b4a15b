// The real program in a process of its own on a private JACK server, with the simulated
// instrument: what it costs while idle, how fast it ends on SIGTERM, and what a flood of bad
// and good MIDI does to its memory.
#if __has_include("Ver2Simulator.h")

#include "support/GdbSession.h"
#include "support/JackServer.h"
#include "support/MidiFloodClient.h"
#include "support/Patience.h"
#include "support/ProgramProcess.h"
#include "support/Sanitized.h"
#include "support/TempFolders.h"
#include "Ver2Simulator.h"
#include "ProgramWithTheInstrument.h"

#include "core/files/Folders.h"
#include "core/midi/ClientCloser.h"
#include "support/ProgramImages.h"
#include "core/midi/SysexAssembler.h"
#include "core/midi/Ver2Sysex.h"
#include "core/model/ProgramLayout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

QByteArray byteString(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

class ProgramOverJack : public ::testing::Test
{
protected:
    explicit ProgramOverJack(int period = JackServer::Period) : server(period) {}

    void SetUp() override
    {
        if (QFileInfo::exists(QStringLiteral("/dev/snd/seq")))
            GTEST_SKIP() << "the ALSA sequencer is there: the program would take it instead of JACK";
        ASSERT_TRUE(server.isRunning()) << qPrintable(server.error());
        QString error;
        ASSERT_TRUE(sim.start(&error)) << qPrintable(error);
    }

    void TearDown() override
    {
        ProgramWithTheInstrument::endAsAUserWould(program, sim);
    }

    // Starts the program with the simulated instrument's ports saved in its MIDI settings and
    // waits until it talks to the instrument: the first request comes from a timer of the
    // main window, so the main event loop runs then.
    void startProgram()
    {
        ASSERT_NO_FATAL_FAILURE(ProgramWithTheInstrument::saveTheInstrumentsPorts());
        // Freed memory goes back to use at once, so the resident size shows what is kept.
        program.setEnvironment(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:quarantine_size_mb=1"));
        ASSERT_NO_FATAL_FAILURE(ProgramWithTheInstrument::startAndWaitForItsFirstRequest(program, sim));
        // The start's own work ends: the port search finds the instrument, its probe is answered
        // and the answer shown.
        ASSERT_NO_FATAL_FAILURE(waitForMainThreadRest());
        sim.clearReceived();
    }

    // Waits until the program's main thread has used no processor time for a second; a loaded
    // machine with a sanitized build may take seconds to get there.
    void waitForMainThreadRest()
    {
        ASSERT_TRUE(program.waitForMainThreadRest(1000, ProgramPatienceMs)) << "the program's main thread never came to rest";
    }

    TempFolders folders;
    JackServer server;
    Ver2Simulator sim;
    ProgramProcess program;
};

// The program idle as it runs at a user's: its JACK server at a desktop sound server's period.
class ProgramIdleOverJack : public ProgramOverJack
{
protected:
    ProgramIdleOverJack() : ProgramOverJack(JackServer::DesktopPeriod) {}
};

TEST_F(ProgramIdleOverJack, ItTakesAlmostNoProcessorTimeAndItsMainThreadSleeps)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // The intro's credits run a few seconds, then the edit buffer is asked for; idle starts
    // after that (an intro that asks nothing is over well within the wait).
    const QByteArray editBufferRequest = QByteArray::fromHex("F0012F06F7");
    (void)QTest::qWaitFor([&] { return sim.received().contains(editBufferRequest); }, 8000);
    ASSERT_NO_FATAL_FAILURE(waitForMainThreadRest());
    constexpr int MeasureMs = 10000;
    const qint64 processBefore = program.processTicks();
    const qint64 mainBefore = program.mainThreadTicks();
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(MeasureMs);
    const double seconds = double(clock.elapsed()) / 1000.0;
    const qint64 process = program.processTicks() - processBefore;
    const qint64 main = program.mainThreadTicks() - mainBefore;
    const double percent = 100.0 * double(process) / double(ProgramProcess::clockTicksPerSecond()) / seconds;
    std::printf("idle over %.1f s: process %.2f %% of a core (%lld ticks), main thread %lld ticks\n", seconds,
                percent, static_cast<long long>(process), static_cast<long long>(main));
    // No timer polls: the main thread sleeps until something happens.
    EXPECT_EQ(main, 0);
    // What is left is the JACK client's process thread, woken every cycle (1024 frames at
    // 48 kHz, as a desktop's sound server runs). A build with sanitizers takes about twice as
    // long per cycle, and on a loaded machine each wake costs more.
    constexpr double LimitPercent = Sanitized ? 6.0 : 1.5;
    EXPECT_LE(percent, LimitPercent);
}

TEST_F(ProgramOverJack, SigtermSendsTheSequencersOffAndEndsSoonAfter)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(program.sendSignal(SIGTERM));
    // Both sequencer switches as NRPN: four controller messages each.
    constexpr int SequencersOff = 8;
    qint64 lastByte = -1;
    while (program.isRunning() && clock.elapsed() < ProgramPatienceMs) {
        if (lastByte < 0 && sim.received().size() >= SequencersOff)
            lastByte = clock.elapsed();
        program.waitForExit(1);
    }
    const qint64 exited = clock.elapsed();
    // The simulator may take the last messages in a moment after the program has already ended.
    if (lastByte < 0 && QTest::qWaitFor([&] { return sim.received().size() >= SequencersOff; }, 2000))
        lastByte = clock.elapsed();
    ASSERT_FALSE(program.isRunning());
    EXPECT_TRUE(program.exitedNormally());
    EXPECT_EQ(program.exitCode(), 0) << program.output().toStdString();
    ASSERT_GE(lastByte, 0) << "the sequencers-off messages never reached the instrument; received " << sim.received().size() << "\n" << program.output().toStdString();
    EXPECT_EQ(sim.received().size(), SequencersOff);
    std::printf("SIGTERM: last byte at %lld ms, exit at %lld ms (%lld ms after the last byte)\n",
                static_cast<long long>(lastByte), static_cast<long long>(exited),
                static_cast<long long>(exited - lastByte));
    // The debug build with sanitizers is several times slower than a release build, whose
    // figure is a few hundred milliseconds at most.
    EXPECT_LT(exited - lastByte, 3000);
}

// What a signal's end leaves: every file written, the MIDI settings with the instrument's ports,
// and no lock file.
void expectEverythingSaved(const QByteArray &output)
{
    const QString data = app_App_Path();
    QFile settings(data + "qlbzuzv2.ini");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << "no MIDI settings written\n" << output.toStdString();
    EXPECT_TRUE(settings.readAll().contains("ver2:ver2 in"));
    for (const char *name : {"ver2pro.ini", "ver2rf.ini", "ver2_user.dat", "ver2_factory.dat"})
        EXPECT_TRUE(QFileInfo::exists(data + name)) << name << " not written\n" << output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(PREFER_FOLDER() + "ver2phantombanks.dat")) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data + "corvanel.lock")) << "the lock file was left behind";
}

// JACK's client library (Debian's jackd2 1.9.21) waits for ever in jack_client_close when the
// close cancels the client's notification thread while that thread holds the library's lock,
// handling another client's removal. gdb makes that order. The close's own requests to the server
// (the disconnects, the deactivation) go first, with every thread running: a notification thread
// stopped beforehand holds them, and the close would never reach the cancel. The quit's main
// thread is held before it begins to wait for the close, so the order takes the time it takes; the
// close's thread is stopped as it enters jack_client_close; a short-lived client (jack_lsp) comes
// and goes, and the notification thread is stopped inside its removal, under the library's lock;
// the close is let run until it has cancelled that thread and waits for its end, and then the
// thread is let go, its cancel pending and the lock held. Let go last, the main thread waits for
// the close a moment, says so on standard error, and the program ends with every file written,
// without waiting for the close.
TEST_F(ProgramOverJack, ACloseHeldInJacksClientLibraryHoldsNoEnd)
{
    if (!GdbSession::available() || QStandardPaths::findExecutable(QStringLiteral("jack_lsp")).isEmpty())
        GTEST_SKIP() << "needs gdb and jack_lsp";
    ASSERT_NO_FATAL_FAILURE(startProgram());
    QFile::remove(app_App_Path() + "qlbzuzv2.ini");
    GdbSession gdb;
    QString error;
    ASSERT_TRUE(gdb.attach(program.pid(), &error)) << qPrintable(error);
    const auto runLister = [](QProcess &lister) { lister.start(QStringLiteral("jack_lsp"), {}); };

    // The notification thread is the one that tells the program of a new client.
    gdb.command("break JackMidiBackend::onClientRegistration");
    ASSERT_TRUE(gdb.sync(PatienceMs)) << gdb.output().toStdString();
    int notices = -1;
    {
        QProcess lister;
        runLister(lister);
        const GdbSession::Hit told = gdb.takeHit(PatienceMs);
        ASSERT_GT(told.thread, 0) << gdb.output().toStdString();
        notices = told.thread;
        gdb.command("delete");
        gdb.resume(notices);
        ASSERT_TRUE(lister.waitForFinished(PatienceMs)) << gdb.output().toStdString();
    }

    // The quit's main thread stops as it lets the close's thread go on alone (before its wait
    // for the close begins); the close's thread as it enters jack_client_close.
    gdb.command("break pthread_detach thread 1");
    gdb.command("break jack_client_close");
    ASSERT_TRUE(gdb.sync(PatienceMs)) << gdb.output().toStdString();
    ASSERT_TRUE(program.sendSignal(SIGTERM));
    int closing = -1;
    bool mainHeld = false;
    QElapsedTimer quitting;
    quitting.start();
    while ((closing < 0 || !mainHeld) && program.isRunning() && !quitting.hasExpired(ProgramPatienceMs)) {
        const GdbSession::Hit hit = gdb.takeHit(20);
        if (hit.thread == 1)
            mainHeld = true;
        else if (hit.thread > 0)
            closing = hit.thread;
    }
    ASSERT_TRUE(mainHeld && closing > 0) << "the quit never reached the close (main thread held: " << mainHeld
                                         << ", close's thread: " << closing << ")\n"
                                         << gdb.output().toStdString() << program.output().toStdString();
    ASSERT_NE(closing, notices);

    // A client comes and goes; the notification thread stops as it unmaps that client's
    // synchronisation, under the library's lock. That is its removal: the client has ended (its
    // arrival would hold it, since the server waits for every client to take a new one in).
    gdb.command("delete");
    gdb.command("break munmap thread " + QByteArray::number(notices));
    ASSERT_TRUE(gdb.sync(PatienceMs)) << gdb.output().toStdString();
    QProcess lister;
    runLister(lister);
    const GdbSession::Hit unmapping = gdb.takeHit(PatienceMs);
    ASSERT_EQ(unmapping.thread, notices) << gdb.output().toStdString();
    ASSERT_TRUE(lister.waitForFinished(PatienceMs)) << "the notification thread was stopped in the client's arrival\n"
                                                    << gdb.output().toStdString();

    // The close goes on until it has cancelled the notification thread and waits for its end;
    // that thread is let go only then, its cancel pending and the lock held (let go before the
    // cancel, it would leave the lock first).
    // The closing thread runs on until it calls the function; the thread that stopped there.
    const auto closingRunsTo = [&](const QByteArray &function) {
        gdb.command("delete");
        gdb.command("break " + function + " thread " + QByteArray::number(closing));
        gdb.resume(closing);
        return gdb.takeHit(PatienceMs).thread;
    };
    ASSERT_EQ(closingRunsTo("pthread_cancel"), closing) << "the close never cancelled the notification thread\n"
                                                        << gdb.output().toStdString();
    ASSERT_EQ(closingRunsTo("pthread_join"), closing) << "the close never waited for the cancelled thread\n"
                                                      << gdb.output().toStdString();
    gdb.command("delete");
    gdb.resume(notices);
    gdb.resume(closing);
    ASSERT_TRUE(gdb.sync(PatienceMs)) << gdb.output().toStdString();

    // The main thread goes on: it waits for the close a moment at most.
    QElapsedTimer clock;
    clock.start();
    gdb.resume(1);
    program.waitForExit(ProgramPatienceMs);
    const qint64 ended = clock.elapsed();
    const QByteArray output = program.output();
    ASSERT_FALSE(program.isRunning()) << "the program waited for its JACK client's close\n"
                                      << gdb.output().toStdString() << output.toStdString();
    std::printf("a close held in JACK's client library: the program ended %lld ms after its main thread was let go\n",
                static_cast<long long>(ended));
    // The close was held, and the program did not wait for it.
    const QByteArray leftAlone = "MIDI: the client did not close within " + QByteArray::number(ClientCloser::WaitMs)
                                 + " ms; it is left to the MIDI service";
    EXPECT_TRUE(output.contains(leftAlone)) << "the close ended within the wait: the order was not made\n"
                                            << output.toStdString();
    EXPECT_TRUE(program.exitedNormally()) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_LE(ended, EndsWithinMs + ClientCloser::WaitMs);
    expectEverythingSaved(output);
}

// Quits while another program opens and closes JACK clients as fast as it can (the moment at
// which JACK's client library can hold a close for ever): each ends soon, with everything saved.
TEST_F(ProgramOverJack, QuitsWhileClientsComeAndGoEachEndSoon)
{
    if (QStandardPaths::findExecutable(QStringLiteral("jack_lsp")).isEmpty())
        GTEST_SKIP() << "needs jack_lsp";
    constexpr int Quits = 6;
    qint64 longest = 0;
    for (int quit = 1; quit <= Quits; ++quit) {
        SCOPED_TRACE(testing::Message() << "quit " << quit);
        ASSERT_NO_FATAL_FAILURE(startProgram());
        for (const char *name : {"qlbzuzv2.ini", "ver2pro.ini", "ver2rf.ini"})
            QFile::remove(app_App_Path() + name);
        // Clients come and go from now until the program has ended; the first has come once the
        // program heard of it.
        QProcess churn;
        churn.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do jack_lsp >/dev/null 2>&1; done")});
        ASSERT_TRUE(churn.waitForStarted());
        const qint64 ticksBefore = program.mainThreadTicks();
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.mainThreadTicks() != ticksBefore; }, PatienceMs));
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(program.sendSignal(SIGTERM));
        const bool ended = program.waitForExit(ProgramPatienceMs);
        const qint64 took = clock.elapsed();
        churn.kill();
        churn.waitForFinished();
        ASSERT_TRUE(ended) << program.output().toStdString();
        longest = std::max(longest, took);
        EXPECT_EQ(program.exitCode(), 0) << program.output().toStdString();
        EXPECT_LE(took, EndsWithinMs + ClientCloser::WaitMs) << program.output().toStdString();
        expectEverythingSaved(program.output());
    }
    std::printf("%d quits while JACK clients came and went: the longest ended %lld ms after SIGTERM\n", Quits,
                static_cast<long long>(longest));
}

// 10,000 short program dumps (each one a notice, counted into one box) right after a whole
// dump, then SIGTERM while the program may still be working through them: it ends soon, and
// the whole dump is in its saved banks.
TEST_F(ProgramOverJack, TenThousandShortDumpsThenSigtermEndSoonWithTheBanksSaved)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    MidiFloodClient flood;
    QString error;
    ASSERT_TRUE(flood.start(&error)) << qPrintable(error);
    ASSERT_TRUE(flood.connectTo(QStringLiteral("Corvanel:inport")));

    constexpr int Bank = 2;
    constexpr int Program = 9;
    const QByteArray image = steppedImage();
    const QByteArray dump = Ver2Sysex::programDump(Bank, Program, image);
    QList<QByteArray> whole;
    for (qsizetype i = 0; i < dump.size(); i += 256)
        whole << dump.mid(i, 256);
    ASSERT_TRUE(flood.send(whole));
    const QList<QByteArray> shortDumps(1000, byteString({0xF0, 0x01, 0x2F, 0x02, 0xF7}));
    for (int i = 0; i < 10; ++i) {
        while (!flood.send(shortDumps))
            QTest::qWait(20);
    }
    ASSERT_TRUE(flood.waitUntilSent(std::chrono::milliseconds(ProgramPatienceMs)));

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(program.sendSignal(SIGTERM));
    while (program.isRunning() && clock.elapsed() < ProgramPatienceMs)
        program.waitForExit(1);
    const qint64 exited = clock.elapsed();
    ASSERT_FALSE(program.isRunning());
    EXPECT_TRUE(program.exitedNormally());
    EXPECT_EQ(program.exitCode(), 0) << program.output().toStdString();
    std::printf("SIGTERM after 10,000 short dumps: exit at %lld ms\n", static_cast<long long>(exited));
    // The debug build with sanitizers is several times slower than a release build.
    EXPECT_LT(exited, Sanitized ? 3000 : 1000);

    const QByteArray saved = savedSlot(QDir(app_App_Path()).filePath(QStringLiteral("ver2_user.dat")), Bank, Program);
    ASSERT_FALSE(saved.isEmpty()) << "no whole banks file saved";
    EXPECT_EQ(saved.left(ProgramLayout::ImageSize - 2), image.left(ProgramLayout::ImageSize - 2));
}

// A flood of every kind on both inputs: SysEx that never ends (longer than any dump), notes,
// parameter changes, clock and active sensing, program dumps with real-time bytes between
// their pieces. Bounded in count rather than in time: 60 rounds of some 500 events each (about
// 29,000 events, 60 dumps and 300 KB of unended SysEx), which the sanitized test build works
// off in about a minute.
TEST_F(ProgramOverJack, AMixedFloodLeavesItsMemoryWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    MidiFloodClient flood;
    QString error;
    ASSERT_TRUE(flood.start(&error)) << qPrintable(error);
    ASSERT_TRUE(flood.connectTo(QStringLiteral("Corvanel:inport")));
    ASSERT_TRUE(flood.connectTo(QStringLiteral("Corvanel:kbd inport")));

    QList<QByteArray> round;
    QByteArray unended = byteString({0xF0, 0x01, 0x2F, 0x02});
    unended += QByteArray(SysexAssembler::MaxLength + 1000, 0x15);
    for (qsizetype i = 0; i < unended.size(); i += 512)
        round << unended.mid(i, 512);
    for (int i = 0; i < 100; ++i) {
        round << byteString({0x90, 36 + i % 48, 100}) << byteString({0x80, 36 + i % 48, 0});
        if (i % 10 == 0)
            round << byteString({0xF8}) << byteString({0xFE});
    }
    for (int i = 0; i < 50; ++i)
        round << byteString({0xB0, 99, 0}) << byteString({0xB0, 98, 10 + i}) << byteString({0xB0, 6, 0})
              << byteString({0xB0, 38, i});
    round << byteString({0xF0, 0x7E, 0x01});
    QByteArray image(ProgramLayout::ImageSize, 0);
    for (int i = 0; i < ProgramLayout::ImageSize - 2; ++i)
        image[i] = char((i * 7) & 0x7F);
    const QByteArray dump = Ver2Sysex::programDump(5, 77, image);
    for (qsizetype i = 0; i < dump.size(); i += 256)
        round << dump.mid(i, 256) << byteString({0xF8});

    const auto floodRounds = [&](int rounds) {
        for (int r = 0; r < rounds; ++r) {
            while (!flood.send(round))
                QTest::qWait(20);
        }
        ASSERT_TRUE(flood.waitUntilSent(std::chrono::milliseconds(ProgramPatienceMs)));
        // A marker note on the keyboard input comes back through the program's output once
        // the program has worked off everything before it; sent again while a full ring may
        // have dropped it.
        const QByteArray marker = byteString({0x9F, 0x7F, 0x01});
        bool back = false;
        for (int tries = 0; tries < ProgramPatienceMs / 500 && !back; ++tries) {
            sim.clearReceived();
            flood.send({marker});
            back = QTest::qWaitFor([&] { return sim.received().contains(marker); }, 500);
        }
        ASSERT_TRUE(back) << "the program no longer answers";
        // The marker says the keyboard input is worked off; the instrument input's share ends
        // when the main thread comes to rest.
        ASSERT_NO_FATAL_FAILURE(waitForMainThreadRest());
    };

    ASSERT_NO_FATAL_FAILURE(floodRounds(3)); // whatever a first flood makes once
    const qint64 before = program.residentKiB();
    constexpr int Rounds = 60;
    ASSERT_NO_FATAL_FAILURE(floodRounds(Rounds));
    const qint64 after = program.residentKiB();
    std::printf("resident memory: %lld KiB before %d rounds, %lld KiB after\n", static_cast<long long>(before),
                Rounds, static_cast<long long>(after));
    ASSERT_TRUE(program.isRunning());
    EXPECT_LE(after - before, 20 * 1024);
}

} // namespace

#endif
