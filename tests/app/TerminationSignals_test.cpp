// A termination signal ends the program whatever it is doing: a question box waiting for an
// answer, no MIDI system at all, a disk that cannot take the save. Each case runs the program
// (or this test program standing in for it) in a process of its own and signals it from here.
#include "ProgramRun.h"
#include "ShellFixture.h"

#include "app/App.h"
#include "app/SingleInstance.h"
#include "controls/MesQ.h"
#include "app/TerminationSignals.h"
#include "app/UserMessageBox.h"
#include "controls/YesNoBox.h"
#include "core/app/UserMessage.h"
#include "core/files/Folders.h"
#include "app/WindowSession.h"
#include "core/app/Additions_Module.h"
#include "core/files/SaveInProgress.h"
#include "core/midi/ClientCloser.h"
#include "core/midi/FakeMidiBackend.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "support/FakeUserMessage.h"
#include "support/JackServer.h"
#include "support/NamedTemporary.h"
#include "support/Patience.h"
#include "support/ProgramProcess.h"
#include "support/TempFolders.h"
#include "support/TerminalShell.h"
#include "support/WaylandCompositor.h"
#include "support/XServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <memory>

#include <unistd.h>

namespace {

// The question boxes of the program, each as it asks.
enum class Box { RequestAgain, SortIntoCategories, QuitQuestion, Message };

struct BoxCase
{
    Box box;
    const char *name;
};

const BoxCase Boxes[] = {
    {Box::RequestAgain, "request again"},
    {Box::SortIntoCategories, "sort into categories"},
    {Box::QuitQuestion, "quit question"},
    {Box::Message, "message"},
};

void openBox(Box box)
{
    switch (box) {
    case Box::RequestAgain:
        (void)ZZZZZ::MOKBox(QStringLiteral("Data not received or received incomplete - request again?"), true, true, true);
        break;
    case Box::SortIntoCategories:
        (void)ZZZZZ::MOKBox(QStringLiteral("Sort bank programs into corresponding library categories?"), true, true, true);
        break;
    case Box::QuitQuestion:
        (void)App::askYesNo(QStringLiteral("Are you sure you want to exit?"));
        break;
    case Box::Message:
        UserMessage::show(QStringLiteral("Nothing loaded..."));
        break;
    }
    std::printf("box closed\n");
    std::fflush(stdout);
}

} // namespace

// The child half of the box cases: the program with its window, a box of the kind the parent
// names waiting for an answer. Skipped unless the parent test started this program for it.
TEST(SignalChild, WaitsInAQuestionBox)
{
    if (qEnvironmentVariableIsEmpty("CORVANEL_SIGNAL_BOX"))
        GTEST_SKIP() << "runs only as the child of TerminationSignals";
    resetShellGlobals();
    MIDI_OSX_Module::setBackendFactory([] { return std::unique_ptr<MidiBackend>(); });
    // The start-up's "no MIDI service" goes nowhere; the box of the case is a real one.
    const FakeUserMessage dropped;
    ASSERT_TRUE(App::installTerminationHandlers());
    std::unique_ptr<QMainWindow> window(App::startUp());
    ASSERT_NE(window, nullptr);
    const UserMessageBox messageBox;
    const Box box = Box(qEnvironmentVariableIntValue("CORVANEL_SIGNAL_BOX"));
    QTimer::singleShot(0, [box] {
        // Ready once the box's own event loop runs.
        QTimer::singleShot(0, [] {
            std::printf("ready\n");
            std::fflush(stdout);
        });
        openBox(box);
    });
    QApplication::exec();
    ADD_FAILURE() << "the event loop ended instead of the process";
}

class TerminationSignals : public ::testing::Test
{
protected:
    // Starts this program as the held-close child, in the case named.
    static void startHeldCloseChild(QProcess &process, const char *mode)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANEL_HELD_CLOSE"), QString::fromLatin1(mode));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=SignalChild.RunsOverAServiceThatHoldsItsClose")});
        ASSERT_TRUE(process.waitForStarted(ProgramPatienceMs));
    }

    // Reads what the process writes into out until it holds the line; false when it never came.
    static bool readLine(QProcess &process, QByteArray &out, const QByteArray &line)
    {
        while (!out.contains(line) && process.waitForReadyRead(ProgramPatienceMs))
            out += process.readAllStandardOutput();
        return out.contains(line);
    }

    // Waits for the process to end after the signal; the time it took.
    static qint64 timeToEnd(QProcess &process, int signal)
    {
        QElapsedTimer clock;
        clock.start();
        if (::kill(pid_t(process.processId()), signal) != 0)
            return -1;
        if (!process.waitForFinished(ProgramPatienceMs))
            return -1;
        return clock.elapsed();
    }
};

// SIGTERM, SIGINT and SIGHUP with each kind of box open: everything is saved and the process
// ends at once, with status 0; the box's answer never comes.
TEST_F(TerminationSignals, EachSignalEndsTheProgramWhateverBoxIsOpen)
{
    struct SignalCase
    {
        int signal;
        const char *name;
    };
    for (const SignalCase s : {SignalCase{SIGTERM, "SIGTERM"}, SignalCase{SIGINT, "SIGINT"}, SignalCase{SIGHUP, "SIGHUP"}}) {
        for (const BoxCase &b : Boxes) {
            SCOPED_TRACE(std::string(s.name) + " with the " + b.name + " box");
            TempFolders folders;
            QProcess process;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("CORVANEL_SIGNAL_BOX"), QString::number(int(b.box)));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            process.setProcessEnvironment(env);
            process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SignalChild.WaitsInAQuestionBox")});
            ASSERT_TRUE(process.waitForStarted(ProgramPatienceMs));
            QByteArray out;
            while (!out.contains("ready\n") && process.waitForReadyRead(ProgramPatienceMs))
                out += process.readAllStandardOutput();
            ASSERT_TRUE(out.contains("ready\n")) << out.toStdString() << process.readAllStandardError().toStdString();

            const qint64 took = timeToEnd(process, s.signal);
            out += process.readAllStandardOutput();
            const QByteArray err = process.readAllStandardError();
            std::printf("%s with the %s box: ended %lld ms after the signal\n", s.name, b.name, static_cast<long long>(took));
            ASSERT_GE(took, 0) << "the program went on after the signal\n" << out.toStdString() << err.toStdString();
            EXPECT_LE(took, EndsWithinMs);
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << err.toStdString();
            EXPECT_EQ(process.exitCode(), 0) << out.toStdString() << err.toStdString();
            EXPECT_FALSE(out.contains("box closed")) << "the box was answered";
            EXPECT_FALSE(ProgramRun::hasSanitizerReport(out + err)) << err.toStdString();
            const QString folder = app_App_Path();
            EXPECT_EQ(fileLines(folder + "ver2pro.ini").size(), 49);
            EXPECT_EQ(fileLines(folder + "ver2rf.ini").size(), 34);
        }
    }
}

// The child half of the held-close cases: the program, run as main() runs it, over a MIDI
// service whose close never returns, as JACK's client library may hold one. CORVANEL_HELD_CLOSE
// names the case: "signal" waits for the parent's signal, "quit" quits through the main window
// once the client is open (answering Yes), "loop-ends" ends the event loop without the quit,
// "slow-save" adds a save step that never ends, as a disk that hangs. Skipped unless the parent test started this program for it.
TEST(SignalChild, RunsOverAServiceThatHoldsItsClose)
{
    const QByteArray mode = qgetenv("CORVANEL_HELD_CLOSE");
    if (mode.isEmpty())
        GTEST_SKIP() << "runs only as the child of TerminationSignals";
    resetShellGlobals();
    auto service = std::make_shared<FakeMidiService>();
    service->sources = {{"s0", "ver2:ver2 out"}};
    service->destinations = {{"d0", "ver2:ver2 in"}};
    service->closeHold = std::make_shared<CloseHold>(); // never let go
    service->closeHold->whenHeld = [] {
        std::printf("close held\n");
        std::fflush(stdout);
    };
    // The run makes a session of its own, whose MIDI connection opens after the window's first
    // paint: the service goes into it as its event loop begins, before that.
    QTimer::singleShot(0, [service] {
        ASSERT_TRUE(App::windowSession().midiPending) << "the run's MIDI connection opened before the service was set";
        MIDI_OSX_Module::setBackendFactory([service] { return std::make_unique<FakeMidiBackend>(service); });
        App::setYesNoHook([](QMessageBox &box) { box.button(QMessageBox::Yes)->click(); });
    });
    // Once the run's port search has connected the instrument (a moment after the window's first
    // paint).
    auto *ready = new QTimer(qApp);
    QObject::connect(ready, &QTimer::timeout, [ready, mode, service] {
        if (!MIDI_OSX_Module::client() || service->connectedOutput.isEmpty())
            return;
        ready->stop();
        if (mode == "slow-save") {
            // A save of the user banks caught at the moment before its rename, its temporary
            // file named beside the file, as the disk hangs.
            Additions_Module::addSaveStep({QStringLiteral("slow disk"),
                                           [] {
                                               const QString path = app_App_Path() + QStringLiteral("ver2_user.dat");
                                               QSaveFile save(path);
                                               const bool open = save.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
                                               const SaveInProgress::Mark saving(path, open ? int(save.handle()) : -1);
                                               const QString temporary =
                                                   nameTheTemporary(app_App_Path(), QStringLiteral("ver2_user.dat"),
                                                                    open ? int(save.handle()) : -1);
                                               std::printf("saving %s\n", qPrintable(temporary));
                                               std::fflush(stdout);
                                               for (;;)
                                                   ::pause();
                                               return true;
                                           },
                                           {}});
        }
        std::printf("ready\n");
        std::fflush(stdout);
        if (mode == "quit") {
            std::printf("quitting\n");
            std::fflush(stdout);
            QWidget *main = App::windowSession().mainWindow;
            ASSERT_NE(main, nullptr);
            main->close();
        }
        // An end of the event loop that is not the quit's, as Qt's own ends of it are.
        if (mode == "loop-ends")
            QCoreApplication::exit(0);
    });
    ready->start(50);
    const int status = App::run(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    std::printf("run returned %d\n", status);
    std::fflush(stdout);
    ADD_FAILURE() << "the program went on past its end";
}

// A MIDI service that holds the client's close for ever (as JACK's client library may) holds
// neither a termination signal nor a quit, nor an end of the event loop that came another way
// (which saves as the loop ends): every file is written first, the lock file goes, and the
// process ends a moment after the close began to be held.
TEST_F(TerminationSignals, AServiceThatHoldsItsCloseHoldsNoEnd)
{
    // The close waits a second for the service; the rest is the lock and the exit, which the
    // sanitized build on a loaded machine takes as long for as any end.
    constexpr qint64 EndsAfterHeldCloseMs = ClientCloser::WaitMs + EndsWithinMs;
    for (const char *mode : {"signal", "quit", "loop-ends"}) {
        SCOPED_TRACE(mode);
        TempFolders folders;
        QProcess process;
        ASSERT_NO_FATAL_FAILURE(startHeldCloseChild(process, mode));
        QByteArray out;
        const auto readUntil = [&](const QByteArray &line) { return readLine(process, out, line); };
        ASSERT_TRUE(readUntil("ready\n")) << out.toStdString() << process.readAllStandardError().toStdString();
        QElapsedTimer sinceEnd;
        sinceEnd.start();
        if (std::string(mode) == "signal") {
            ASSERT_EQ(::kill(pid_t(process.processId()), SIGTERM), 0);
        }
        ASSERT_TRUE(readUntil("close held\n")) << out.toStdString() << process.readAllStandardError().toStdString();
        QElapsedTimer sinceHeld;
        sinceHeld.start();
        const bool ended = process.waitForFinished(EndsWithinMs + EndsAfterHeldCloseMs);
        const qint64 afterHeld = sinceHeld.elapsed();
        const qint64 afterEnd = sinceEnd.elapsed();
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        out += process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        ASSERT_TRUE(ended) << "the held close held the program\n" << out.toStdString() << err.toStdString();
        std::printf("%s: ended %lld ms after the close was held, %lld ms after the end began\n", mode,
                    static_cast<long long>(afterHeld), static_cast<long long>(afterEnd));
        EXPECT_LE(afterHeld, EndsAfterHeldCloseMs);
        EXPECT_LE(afterEnd, EndsWithinMs + EndsAfterHeldCloseMs);
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << out.toStdString() << err.toStdString();
        EXPECT_FALSE(ProgramRun::hasSanitizerReport(out + err)) << err.toStdString();
        // Every file written, the MIDI settings with the ports chosen.
        ProgramRun::expectEverythingSaved(out + err);
        const QStringList midi = fileLines(app_App_Path() + "qlbzuzv2.ini");
        ASSERT_EQ(midi.size(), 10);
        EXPECT_EQ(midi.at(5), "ver2:ver2 in");
    }
}

// A termination signal that comes well after the first (from someone who will not wait for a
// save that hangs, here on a step that never ends, as on a disk that hangs) ends the program at
// once, and its lock file goes with it, and so does the temporary file of the save it cut short;
// the user's copies beside it stay.
TEST_F(TerminationSignals, ALaterSignalEndsTheProgramWhileTheFirstStillSaves)
{
    // At once, as a user sees it.
    constexpr qint64 AtOnceMs = 1000;
    // The second signal comes 3 s after the first was handled; at least 2.5 s, whatever the
    // machine's load, is well after the signals of one end, which come within 2 s of each other.
    constexpr qint64 LaterMs = 3000;
    constexpr qint64 AtLeastLaterMs = 2500;
    TempFolders folders;
    const QStringList copies = {app_App_Path() + "ver2_user.dat.backup", app_App_Path() + "ver2_user.dat.Ab12Cd"};
    for (const QString &copy : copies) {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("the user's copy") == 15);
    }
    QProcess process;
    ASSERT_NO_FATAL_FAILURE(startHeldCloseChild(process, "slow-save"));
    QByteArray out;
    const auto readUntil = [&](const QByteArray &line) { return readLine(process, out, line); };
    ASSERT_TRUE(readUntil("ready\n")) << out.toStdString();
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGTERM), 0);
    // "saving <the temporary file>", a whole line.
    const auto savingLine = [&out] {
        const qsizetype at = out.indexOf("saving ");
        return at >= 0 && out.indexOf('\n', at) >= 0;
    };
    while (!savingLine() && process.waitForReadyRead(ProgramPatienceMs))
        out += process.readAllStandardOutput();
    ASSERT_TRUE(savingLine()) << out.toStdString();
    const qsizetype at = out.indexOf("saving ") + 7;
    const QString temporary = QString::fromLocal8Bit(out.mid(at, out.indexOf('\n', at) - at));
    ASSERT_TRUE(QFileInfo::exists(temporary)) << "the save's temporary file has no name: " << out.toStdString();
    // The handler took the first signal before the save began: the gap counts from here, so it is
    // never longer than the one the program sees, however late the signal was handled.
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    // The save holds the program: it does not end meanwhile.
    process.waitForFinished(int(std::max<qint64>(0, LaterMs - sinceFirst.elapsed())));
    ASSERT_EQ(process.state(), QProcess::Running) << "the program ended while its save was held\n"
                                                  << process.readAllStandardError().toStdString();
    ASSERT_GE(sinceFirst.elapsed(), AtLeastLaterMs);
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGTERM), 0);
    const bool ended = process.waitForFinished(AtOnceMs + EndsWithinMs);
    const qint64 took = clock.elapsed();
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    const QByteArray err = process.readAllStandardError();
    ASSERT_TRUE(ended) << "the later signal did not end the program";
    std::printf("a later signal: ended %lld ms after it\n", static_cast<long long>(took));
    EXPECT_LE(took, AtOnceMs);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(err.contains("a second signal")) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(temporary)) << temporary.toStdString() << " was left\n" << err.toStdString();
    EXPECT_TRUE(err.contains("removed " + QFile::encodeName(temporary))) << err.toStdString();
    for (const QString &copy : copies) {
        QFile file(copy);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == "the user's copy") << copy.toStdString();
    }
    // What the first signal's save wrote before the step that hangs is whole.
    EXPECT_EQ(fileLines(app_App_Path() + "qlbzuzv2.ini").size(), 10);
    EXPECT_FALSE(QFileInfo::exists(SingleInstance::lockFilePath())) << "the lock file was left behind";
}

// The real program, started as a user starts it, signalled once its start-up is over.
class SignalledProgram : public ProgramRun
{
};

// With no MIDI system (the start-up said so in a box that still waits) SIGTERM saves and ends
// the program: no crash, no sanitizer report.
TEST_F(SignalledProgram, SigtermWithNoMidiSystemEndsCleanly)
{
    QString error;
    ASSERT_TRUE(program.start(&error)) << qPrintable(error);
    QByteArray output;
    ASSERT_NO_FATAL_FAILURE(endsSoonAfterSigterm("without MIDI", output));
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(fileLines(app_App_Path() + "ver2rf.ini").size(), 34) << output.toStdString();
}

// Each termination signal once the start-up is over: the program saves and ends, and its lock
// file is gone as after File > Quit, so no lock of a program that is gone waits for the next
// start.
TEST_F(SignalledProgram, EachSignalLeavesNoLockFile)
{
    struct SignalCase
    {
        int signal;
        const char *name;
    };
    const QString lock = SingleInstance::lockFilePath();
    for (const SignalCase s : {SignalCase{SIGTERM, "SIGTERM"}, SignalCase{SIGINT, "SIGINT"}, SignalCase{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(s.name);
        QString error;
        ASSERT_TRUE(program.start(&error)) << qPrintable(error);
        ASSERT_NO_FATAL_FAILURE(waitUntilStarted());
        ASSERT_TRUE(QFileInfo::exists(lock)) << "the running program holds no lock file " << lock.toStdString();
        QByteArray output;
        ASSERT_NO_FATAL_FAILURE(endsSoonAfterSignals({s.signal}, s.name, "with the lock held", output));
        EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
        EXPECT_FALSE(QFileInfo::exists(lock)) << "the lock file was left behind\n" << output.toStdString();
    }
}

// Two signals of one end, back to back: a desktop session that ends sends SIGTERM and at once
// SIGHUP, and the other orders come as well. The second is part of the same end: the save goes
// on, every file is written, the lock goes, and the program ends as after one signal.
TEST_F(SignalledProgram, TwoSignalsOfOneEndSaveEverything)
{
    struct SignalPair
    {
        int first;
        int second;
        const char *name;
    };
    for (const SignalPair s : {SignalPair{SIGTERM, SIGHUP, "SIGTERM and SIGHUP"}, SignalPair{SIGHUP, SIGTERM, "SIGHUP and SIGTERM"},
                               SignalPair{SIGTERM, SIGINT, "SIGTERM and SIGINT"}}) {
        SCOPED_TRACE(s.name);
        // Each case saves into folders of its own: files of an earlier case count for nothing.
        TempFolders caseFolders;
        useFolders(caseFolders);
        QString error;
        ASSERT_TRUE(program.start(&error)) << qPrintable(error);
        ASSERT_NO_FATAL_FAILURE(waitUntilStarted());
        QByteArray output;
        ASSERT_NO_FATAL_FAILURE(endsSoonAfterSignals({s.first, s.second}, s.name, "back to back", output));
        EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
        expectEverythingSaved(output);
    }
}

// Closing a terminal window with the program in the foreground of its shell: the terminal hangs
// up, the shell passes the SIGHUP it got on to its job, and the kernel sends the job another as
// the shell ends. One end, so everything is saved. The program runs as a shell's job runs: under
// a plain sh that waits for it and writes down its status (the shell itself ends at the hang-up);
// that sh ignores SIGHUP, the program catches it with a handler of its own.
TEST_F(SignalledProgram, ClosingItsTerminalSavesEverything)
{
    if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
        GTEST_SKIP() << "no bash to run the program in";
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString outputFile = scratch.filePath(QStringLiteral("output.txt"));
    const QString statusFile = scratch.filePath(QStringLiteral("status.txt"));
    const auto contents = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QProcessEnvironment env = program.environment();
    env.insert(QStringLiteral("CORVANEL_TEST_PROGRAM"), ProgramProcess::programPath());
    env.insert(QStringLiteral("CORVANEL_TEST_OUTPUT"), outputFile);
    env.insert(QStringLiteral("CORVANEL_TEST_STATUS"), statusFile);
    TerminalShell terminal;
    QString error;
    ASSERT_TRUE(terminal.start(env, &error)) << error.toStdString();
    ASSERT_TRUE(terminal.waitForPrompt(ProgramPatienceMs)) << terminal.screen().toStdString();
    terminal.type("sh -c 'trap \"\" HUP; \"$CORVANEL_TEST_PROGRAM\" >\"$CORVANEL_TEST_OUTPUT\" 2>&1; "
                  "echo $? >\"$CORVANEL_TEST_STATUS\"'\n");
    // Its window painted, its start-up over.
    qint64 pid = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            pid = terminal.processRunning(ProgramProcess::programPath());
            return (pid > 0 && contents(outputFile).contains("first-paint")) || QFileInfo::exists(statusFile);
        },
        ProgramPatienceMs))
        << terminal.screen().toStdString() << contents(outputFile).toStdString();
    ASSERT_FALSE(QFileInfo::exists(statusFile)) << "the program ended\n" << contents(outputFile).toStdString();
    ASSERT_EQ(terminal.foregroundGroup(), qint64(::getpgid(pid_t(pid)))) << "the program is not the terminal's foreground job";
    ASSERT_TRUE(ProgramProcess::waitForMainThreadRest(pid, 1000, ProgramPatienceMs)) << "the program's main thread never came to rest";

    QElapsedTimer clock;
    clock.start();
    terminal.close();
    // sh writes the status once the program has ended.
    const bool ended = QTest::qWaitFor([&] { return contents(statusFile).endsWith('\n'); }, ProgramPatienceMs);
    const qint64 took = clock.elapsed();
    const QByteArray output = contents(outputFile);
    ASSERT_TRUE(ended) << "the program went on after its terminal was closed\n" << output.toStdString();
    std::printf("a closed terminal: the program ended %lld ms after\n", static_cast<long long>(took));
    EXPECT_LE(took, EndsWithinMs);
    EXPECT_EQ(contents(statusFile).trimmed(), "0") << output.toStdString();
    EXPECT_FALSE(hasSanitizerReport(output)) << output.toStdString();
    expectEverythingSaved(output);
}

// A data folder on a full disk: the save fails, the program says why on standard error and
// ends with a non-zero status at once; nothing waits for a click.
TEST_F(SignalledProgram, SigtermOnAFullDiskTellsWhyAndEndsWithAFailure)
{
    ASSERT_NO_FATAL_FAILURE(startOnAFullDisk());
    if (IsSkipped())
        return;
    QByteArray output;
    ASSERT_NO_FATAL_FAILURE(endsSoonAfterSigterm("on a full disk", output));
    EXPECT_NE(program.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("The user banks could not be saved")) << output.toStdString();
}

// The display going away under the running program, on a real display server: a crashed X
// server or Wayland compositor, a logout without a session manager (its display server ends
// first), or the session's processes all sent SIGTERM at once. Qt ends the program from inside
// (exit(1) for X, _exit(1) for Wayland); everything has been saved before, and the lock is gone.
TEST_F(SignalledProgram, TheDisplayGoingAwaySavesEverything)
{
    enum class Kind { X, Wayland };
    struct DisplayEnd
    {
        Kind kind;
        int serverSignal;
        // The program's SIGTERM as well, right after the server's.
        bool programSignalled;
        const char *name;
    };
    const DisplayEnd ends[] = {
        {Kind::X, SIGTERM, false, "the X server ended"},
        {Kind::X, SIGKILL, false, "the X server killed"},
        {Kind::X, SIGTERM, true, "the X server and the program ended together"},
        {Kind::Wayland, SIGTERM, false, "the Wayland compositor ended"},
        {Kind::Wayland, SIGKILL, false, "the Wayland compositor killed"},
        {Kind::Wayland, SIGTERM, true, "the Wayland compositor and the program ended together"},
    };
    for (const DisplayEnd &end : ends) {
        SCOPED_TRACE(end.name);
        const QString server = end.kind == Kind::X ? XServer::serverProgram() : WaylandCompositor::serverProgram();
        if (server.isEmpty()) {
            std::printf("%s: skipped, no display server of that kind\n", end.name);
            continue;
        }
        TempFolders caseFolders;
        useFolders(caseFolders);
        std::unique_ptr<DisplayServer> display;
        if (end.kind == Kind::X)
            display = std::make_unique<XServer>();
        else
            display = std::make_unique<WaylandCompositor>();
        QString error;
        ASSERT_TRUE(display->start(&error)) << error.toStdString();
        program.setEnvironment(display->environment());
        ASSERT_TRUE(program.start(&error)) << qPrintable(error);
        ASSERT_NO_FATAL_FAILURE(waitUntilStarted());
        ASSERT_TRUE(QFileInfo::exists(SingleInstance::lockFilePath()));
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(display->pid()), end.serverSignal);
        if (end.programSignalled) {
            ASSERT_TRUE(program.sendSignal(SIGTERM));
        }
        const bool ended = program.waitForExit(ProgramPatienceMs);
        const qint64 took = clock.elapsed();
        const QByteArray output = program.output();
        ASSERT_TRUE(ended) << "the program went on without its display\n" << output.toStdString();
        std::printf("%s: the program ended %lld ms after\n", end.name, static_cast<long long>(took));
        EXPECT_LE(took, EndsWithinMs);
        EXPECT_TRUE(program.exitedNormally()) << output.toStdString();
        EXPECT_FALSE(hasSanitizerReport(output)) << output.toStdString();
        expectEverythingSaved(output);
        EXPECT_TRUE(display->end(SIGKILL));
    }
}

// Copies a user keeps beside the program's own files, some named as a save's temporary file is
// named: a start and a quit leave every one as it was (the program never removes a file it cannot
// prove it made).
TEST_F(SignalledProgram, AStartAndAQuitLeaveTheUsersCopiesAlone)
{
    const QString data = app_App_Path();
    const QString settings = PREFER_FOLDER();
    const QStringList copies = {
        data + "ver2_user.dat.backup",     data + "ver2_user.dat.261217",      data + "ver2_user.dat.old123",
        data + "ver2_user.dat.BACKUP",     data + "ver2_user.dat.copy01",      data + "ver2_user.dat.Ab12Cd",
        data + "ver2_user.dat.bak",        data + "ver2_factory.dat.BACKUP",   data + "ver2_factory.dat.x9Y8z7",
        data + "qlbzuzv2.ini.backup",      data + "qlbzuzv2.ini.000aaa",       data + "ver2pro.ini.before",
        data + "zarezevver2lib.ini.backup", settings + "ver2phantombanks.dat.backup",
        settings + "ver2phantombanks.dat.QwErTy"};
    for (const QString &path : copies) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(path.toUtf8()) == path.toUtf8().size()) << path.toStdString();
    }
    QString error;
    ASSERT_TRUE(program.start(&error)) << qPrintable(error);
    ASSERT_NO_FATAL_FAILURE(waitUntilStarted());
    QByteArray output;
    ASSERT_NO_FATAL_FAILURE(endsSoonAfterSignals({SIGTERM}, "SIGTERM", "with the user's copies beside its files", output));
    expectEverythingSaved(output);
    for (const QString &path : copies) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == path.toUtf8())
            << path.toStdString() << " was removed or changed\n" << output.toStdString();
    }
}

// The program's output goes to a pipe nobody reads any more (the logger of the session that
// started it, which a logout may end first). Its messages must not end it unsaved: it runs on,
// and a termination signal still saves everything.
TEST_F(SignalledProgram, AnOutputNobodyReadsEndsNothing)
{
    // Every message the program writes meets no reader. It starts with SIGPIPE's default, as a
    // desktop starts programs.
    program.setOutputWithoutReader();
    QString error;
    ASSERT_TRUE(program.start(&error)) << qPrintable(error);
    // The start-up, with its messages (JACK's library says that no server runs once the MIDI
    // client opens, after the window's first paint), is over once the main thread rests.
    ASSERT_TRUE(program.waitForMainThreadRest(1000, ProgramPatienceMs) && program.isRunning())
        << "the program ended when nobody read its messages (status " << program.exitCode() << ")";
    ASSERT_TRUE(program.catchesSignal(SIGTERM)) << "the program had not taken SIGTERM over when it came to rest";
    QByteArray output;
    ASSERT_NO_FATAL_FAILURE(endsSoonAfterSignals({SIGTERM}, "SIGTERM", "with nobody reading its messages", output));
    EXPECT_EQ(program.exitCode(), 0);
    expectEverythingSaved(output);
}
