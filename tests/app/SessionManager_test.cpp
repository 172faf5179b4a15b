// A desktop's logout through an X session manager: the real program on a private X server, a
// client of a small session manager of the test's own, ended by it as a logout ends it.
#include "ProgramRun.h"

#include "app/QuitApp.h"
#include "app/SessionManagerClient.h"
#include "app/SingleInstance.h"
#include "controls/MesQ.h"
#include "core/files/Folders.h"
#include "support/Patience.h"
#include "support/ProgramWindows.h"
#include "support/TestSessionManager.h"
#include "support/XServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <X11/SM/SM.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

// The real program on a private X server, a client of the test's session manager.
class SessionManagedProgram : public ProgramRun
{
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        if (IsSkipped())
            return;
        if (XServer::serverProgram().isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        ASSERT_TRUE(manager.start(&error)) << error.toStdString();
        program.setEnvironment(server.environment());
        program.setEnvironment(QStringLiteral("SESSION_MANAGER"), manager.address());
    }

    // The program started (by start, or on a full disk), its window painted, at rest and
    // registered with the session manager.
    void waitUntilInSession()
    {
        ASSERT_NO_FATAL_FAILURE(waitUntilStarted());
        ASSERT_TRUE(manager.waitForClient(ProgramPatienceMs)) << "the program never became the session's client\n"
                                                              << program.output().toStdString();
    }

    void startInSession()
    {
        QString error;
        ASSERT_TRUE(program.start(&error)) << error.toStdString();
        ASSERT_NO_FATAL_FAILURE(waitUntilInSession());
    }

    // Asks the main window to close, as a window manager's close button does, and waits until
    // the quit question is on screen (a window of the program's besides the main one). The
    // boxes the start-up left open (no MIDI system) are closed first: a box of the program's
    // blocks the close of its other windows.
    void openTheQuitQuestion()
    {
        const ProgramWindows windows(server.display());
        ASSERT_TRUE(windows.connected());
        const std::vector<std::uint32_t> atStart = windows.shown(program.pid());
        ASSERT_FALSE(atStart.empty()) << "the program shows no window";
        const std::uint32_t main = *std::max_element(atStart.begin(), atStart.end(), [&](std::uint32_t a, std::uint32_t b) {
            return windows.width(a) < windows.width(b);
        });
        const auto onlyMainShown = [&] { return windows.shown(program.pid()) == std::vector<std::uint32_t>{main}; };
        for (std::uint32_t box : atStart) {
            if (box != main) {
                ASSERT_TRUE(windows.requestClose(box));
            }
        }
        ASSERT_TRUE(QTest::qWaitFor(onlyMainShown, ProgramPatienceMs)) << "the start-up's boxes did not close";
        ASSERT_TRUE(windows.requestClose(main));
        const auto questionShown = [&] { return windows.shown(program.pid()).size() > 1; };
        ASSERT_TRUE(QTest::qWaitFor(questionShown, ProgramPatienceMs)) << "no quit question came\n"
                                                                       << program.output().toStdString();
    }

    // Waits until the program shows a window that was not among before (a box): its id, 0 when
    // none came.
    std::uint32_t waitForNewWindow(const ProgramWindows &windows, const std::vector<std::uint32_t> &before)
    {
        std::uint32_t box = 0;
        (void)QTest::qWaitFor(
            [&] {
                for (std::uint32_t w : windows.shown(program.pid())) {
                    if (std::find(before.begin(), before.end(), w) == before.end())
                        box = w;
                }
                return box != 0;
            },
            ProgramPatienceMs);
        return box;
    }

    // The session manager's "die": the program has ended soon after, normally, with the status
    // (0: everything saved) and without a sanitizer report; what it wrote goes to output.
    void endsSoonAfterDie(QByteArray &output, int status = 0)
    {
        QElapsedTimer clock;
        clock.start();
        manager.die();
        // The manager works on this event loop: the wait turns it.
        const bool ended = QTest::qWaitFor([&] { return !program.isRunning(); }, EndsWithinMs);
        const qint64 took = clock.elapsed();
        if (!ended)
            program.sendSignal(SIGKILL);
        program.waitForExit(ProgramPatienceMs);
        output = program.output();
        ASSERT_TRUE(ended) << "the program went on after the session's end\n" << output.toStdString();
        std::printf("ended %lld ms after the session manager's die\n", static_cast<long long>(took));
        EXPECT_TRUE(program.exitedNormally()) << output.toStdString();
        EXPECT_EQ(program.exitCode(), status) << output.toStdString();
        EXPECT_FALSE(hasSanitizerReport(output)) << output.toStdString();
    }

    XServer server;
    TestSessionManager manager;
};

} // namespace

// A logout that asks the program nothing (no interaction): "save yourself" writes every file
// and leaves the program running, "die" ends it with status 0 and its lock gone, also with the
// quit question open, and after a "save yourself" that was no logout (a checkpoint).
TEST_F(SessionManagedProgram, ALogoutSavesEverythingAndEndsTheProgram)
{
    struct LogoutCase
    {
        const char *name;
        int saveType;
        bool shutdown;
        bool quitQuestionOpen;
    };
    for (const LogoutCase c :
         {LogoutCase{"a logout", SmSaveBoth, true, false}, LogoutCase{"a global save", SmSaveGlobal, true, false},
          LogoutCase{"a checkpoint", SmSaveBoth, false, false}, LogoutCase{"the quit question open", SmSaveBoth, true, true}}) {
        SCOPED_TRACE(c.name);
        // Each case saves into folders of its own: files of an earlier case count for nothing.
        TempFolders caseFolders;
        useFolders(caseFolders);
        ASSERT_NO_FATAL_FAILURE(startInSession());
        if (c.quitQuestionOpen) {
            ASSERT_NO_FATAL_FAILURE(openTheQuitQuestion());
        }
        ASSERT_FALSE(QFileInfo::exists(app_App_Path() + "ver2rf.ini")) << "the start wrote the settings";
        manager.saveYourself(c.saveType, c.shutdown, SmInteractStyleNone);
        const std::optional<bool> saved = manager.waitForSaveDone(ProgramPatienceMs);
        ASSERT_TRUE(saved.has_value()) << "the program never answered \"save yourself\"\n" << program.output().toStdString();
        EXPECT_TRUE(*saved) << program.output().toStdString();
        expectEveryFileWritten(program.output());
        EXPECT_TRUE(program.isRunning()) << "\"save yourself\" ended the program\n" << program.output().toStdString();
        QByteArray output;
        ASSERT_NO_FATAL_FAILURE(endsSoonAfterDie(output));
        expectEverythingSaved(output);
    }
}

// The session manager killed: the program reads the end of its connection and goes on running,
// its main thread at rest; a later end (here SIGTERM) saves everything.
TEST_F(SessionManagedProgram, ASessionManagerThatDiesLeavesTheProgramRunning)
{
    ASSERT_NO_FATAL_FAILURE(startInSession());
    manager.breakOff();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.output().contains("session manager") || !program.isRunning(); },
                                ProgramPatienceMs))
        << program.output().toStdString();
    ASSERT_TRUE(program.isRunning()) << "the program ended with its session manager, status " << program.exitCode() << "\n"
                                     << program.output().toStdString();
    EXPECT_TRUE(program.waitForMainThreadRest(1000, ProgramPatienceMs))
        << "the program's main thread never came to rest without its session manager";
    ASSERT_TRUE(program.isRunning()) << program.output().toStdString();
    QByteArray output;
    ASSERT_NO_FATAL_FAILURE(endsSoonAfterSignals({SIGTERM}, "SIGTERM", "after its session manager died", output));
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    expectEverythingSaved(output);
}

// A "save yourself" that cannot save (a full disk). Where the session manager lets the program
// interact, a box tells what could not be saved (answered here with Return: OK, "Go on without
// what could not be saved?", which lets the logout go on); where it does not, standard error
// tells it and the session manager hears that the save failed. The program runs on either way.
TEST_F(SessionManagedProgram, ASaveThatFailsIsTold)
{
    struct FailureCase
    {
        const char *name;
        int interactStyle;
        bool inABox;
    };
    for (const FailureCase c : {FailureCase{"no interaction", SmInteractStyleNone, false},
                                FailureCase{"interaction", SmInteractStyleAny, true}}) {
        SCOPED_TRACE(c.name);
        TempFolders caseFolders;
        useFolders(caseFolders);
        ASSERT_NO_FATAL_FAILURE(startOnAFullDisk(&caseFolders));
        if (IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(waitUntilInSession());
        const ProgramWindows windows(server.display());
        ASSERT_TRUE(windows.connected());
        const std::vector<std::uint32_t> before = windows.shown(program.pid());
        manager.saveYourself(SmSaveBoth, true, c.interactStyle);
        if (c.inABox) {
            const std::uint32_t box = waitForNewWindow(windows, before);
            ASSERT_NE(box, 0u) << "no box told the failure\n" << program.output().toStdString();
            ASSERT_TRUE(windows.pressKey(box, 0xff0d, ProgramPatienceMs)) << "the box never took the focus"; // Return
        }
        const std::optional<bool> saved = manager.waitForSaveDone(ProgramPatienceMs);
        ASSERT_TRUE(saved.has_value()) << "the program never answered \"save yourself\"\n" << program.output().toStdString();
        EXPECT_EQ(manager.interactionAsked(), c.inABox);
        if (c.inABox) {
            EXPECT_EQ(manager.interactionCancelledShutdown(), std::optional<bool>(false));
            EXPECT_TRUE(*saved) << "the user's choice to go on was answered as a failure";
        } else {
            EXPECT_FALSE(*saved) << "a failed save was answered as a success\n" << program.output().toStdString();
            EXPECT_TRUE(program.output().contains("The user banks could not be saved")) << program.output().toStdString();
        }
        EXPECT_TRUE(program.isRunning()) << program.output().toStdString();
        program.sendSignal(SIGKILL);
        program.waitForExit(ProgramPatienceMs);
    }
}

// A "save yourself" that cannot save (a full disk) where the session manager lets the program
// interact, at a checkpoint and at a logout, its box answered with either button. OK ("Go on
// without what could not be saved?", Return) is the user's knowing choice: the session manager
// hears that the save went well. Cancel (Alt+C) answers that it failed, and cancels a logout. The
// box closes, and the program runs on after either answer: it answers the next "save yourself"
// too.
TEST_F(SessionManagedProgram, TheFailedSavesBoxAnswersTheSessionAsTheUserChose)
{
    struct AnswerCase
    {
        const char *name;
        bool shutdown;
        bool ok;
    };
    for (const AnswerCase c : {AnswerCase{"a checkpoint, OK", false, true}, AnswerCase{"a checkpoint, Cancel", false, false},
                               AnswerCase{"a logout, Cancel", true, false}}) {
        SCOPED_TRACE(c.name);
        TempFolders caseFolders;
        useFolders(caseFolders);
        ASSERT_NO_FATAL_FAILURE(startOnAFullDisk(&caseFolders));
        if (IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(waitUntilInSession());
        const ProgramWindows windows(server.display());
        ASSERT_TRUE(windows.connected());
        const std::vector<std::uint32_t> before = windows.shown(program.pid());
        manager.saveYourself(SmSaveBoth, c.shutdown, SmInteractStyleErrors);
        const std::uint32_t box = waitForNewWindow(windows, before);
        ASSERT_NE(box, 0u) << "no box told the failure\n" << program.output().toStdString();
        if (c.ok) {
            ASSERT_TRUE(windows.pressKey(box, 0xff0d, ProgramPatienceMs)) << "the box never took the focus"; // Return
        } else {
            ASSERT_TRUE(windows.pressKey(box, 'c', ProgramPatienceMs, ProgramWindows::Alt)) << "the box never took the focus";
        }
        const std::optional<bool> saved = manager.waitForSaveDone(ProgramPatienceMs);
        ASSERT_TRUE(saved.has_value()) << "the program never answered \"save yourself\"\n" << program.output().toStdString();
        EXPECT_TRUE(manager.interactionAsked());
        EXPECT_EQ(*saved, c.ok) << program.output().toStdString();
        EXPECT_EQ(manager.interactionCancelledShutdown(), std::optional<bool>(c.shutdown && !c.ok));
        EXPECT_TRUE(QTest::qWaitFor([&] { return windows.shown(program.pid()) == before; }, ProgramPatienceMs))
            << "the box did not close, or the program's windows changed";
        ASSERT_TRUE(program.waitForMainThreadRest(1000, ProgramPatienceMs)) << "the program never came to rest";
        ASSERT_TRUE(program.isRunning()) << "the answer ended the program\n" << program.output().toStdString();
        // Still the session's client, and the next save is told too (on standard error here).
        manager.saveYourself(SmSaveBoth, false, SmInteractStyleNone);
        const std::optional<bool> next = manager.waitForSaveDone(ProgramPatienceMs);
        ASSERT_TRUE(next.has_value()) << "the program never answered the next \"save yourself\"\n"
                                      << program.output().toStdString();
        EXPECT_FALSE(*next);
        EXPECT_TRUE(program.isRunning()) << program.output().toStdString();
        program.sendSignal(SIGKILL);
        program.waitForExit(ProgramPatienceMs);
    }
}

// The quit's own save failed (a full disk), and its box asks whether to quit anyway when the
// session ends: no answer comes, the program ends, with status 1 (not everything was saved), and
// its lock goes.
TEST_F(SessionManagedProgram, TheSessionsEndEndsTheProgramWhileTheQuitsFailureBoxWaits)
{
    ASSERT_NO_FATAL_FAILURE(startOnAFullDisk());
    if (IsSkipped())
        return;
    ASSERT_NO_FATAL_FAILURE(waitUntilInSession());
    ASSERT_NO_FATAL_FAILURE(openTheQuitQuestion());
    const ProgramWindows windows(server.display());
    ASSERT_TRUE(windows.connected());
    const std::vector<std::uint32_t> withQuestion = windows.shown(program.pid());
    const std::uint32_t question = withQuestion.back();
    ASSERT_TRUE(windows.pressKey(question, 0xff0d, ProgramPatienceMs)) << "the question never took the focus"; // Return: Yes
    // The save fails, and the box that says so waits in the question's place.
    const auto failureBoxShown = [&] {
        const std::vector<std::uint32_t> shown = windows.shown(program.pid());
        return shown.size() > 1 && std::find(shown.begin(), shown.end(), question) == shown.end();
    };
    ASSERT_TRUE(QTest::qWaitFor(failureBoxShown, ProgramPatienceMs)) << "no box told the failed save\n"
                                                                     << program.output().toStdString();
    QByteArray output;
    ASSERT_NO_FATAL_FAILURE(endsSoonAfterDie(output, 1));
    EXPECT_FALSE(QFileInfo::exists(SingleInstance::lockFilePath())) << "the lock file was left behind";
}

using SessionSave = ShellFixture;

// The save at "save yourself" in the running program (the session manager's side is the test's):
// without a failure, the session hears of a save and is asked nothing. Where some file cannot be
// written and the session manager lets the program interact, the box says what could not be
// saved and asks a question that fits a checkpoint, after which the program runs on, as well as
// a logout, not the quit's "Quit anyway?": OK is the user's choice to go on (the session hears
// of a save), Cancel answers that the save failed. Without that leave no box shows, and the
// session hears that it failed. No quit begins either way, and nothing goes to the instrument.
TEST_F(SessionSave, AFailedSaveIsToldInWordsThatFitACheckpointAndALogout)
{
    startApp();
    int asked = 0;
    EXPECT_TRUE(App::SessionManagerClient::saveYourself([&] {
        ++asked;
        return true;
    }));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(Additions_Module::lastSaveAll().failed.isEmpty());

    // A folder where "ver2_user.dat" must go, in place of the file just written: its write fails
    // whoever runs the test.
    ASSERT_TRUE(QFile::remove(appFile("ver2_user.dat")));
    ASSERT_TRUE(QDir().mkpath(appFile("ver2_user.dat")));
    struct AnswerCase
    {
        const char *name;
        bool mayInteract;
        int button; // 0 Cancel, 1 OK
        bool heardAsSaved;
    };
    for (const AnswerCase c : {AnswerCase{"OK", true, 1, true}, AnswerCase{"Cancel", true, 0, false},
                               AnswerCase{"no interaction", false, 0, false}}) {
        SCOPED_TRACE(c.name);
        QStringList shown;
        ZZZZZ::setMOKBoxHook([&](MesQ &box) {
            shown << box.label()->text();
            box.cmdOK(c.button)->click();
        });
        asked = 0;
        EXPECT_EQ(App::SessionManagerClient::saveYourself([&] {
                      ++asked;
                      return c.mayInteract;
                  }),
                  c.heardAsSaved);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Additions_Module::lastSaveAll().failed, QStringList{"ver2_user.dat"});
        if (c.mayInteract) {
            ASSERT_EQ(shown.size(), 1);
            const QString &text = shown.front();
            EXPECT_TRUE(text.startsWith("Not everything could be saved:\n\n")) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("The user banks could not be saved to \"%1\"")
                                          .arg(QDir::toNativeSeparators(appFile("ver2_user.dat")))))
                << text.toStdString();
            EXPECT_TRUE(text.endsWith("\n\nGo on without what could not be saved? Cancel stops a logout."))
                << text.toStdString();
            EXPECT_FALSE(text.contains("Quit")) << text.toStdString();
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
        EXPECT_FALSE(Additions_Module::QUITED());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(recorded.bytes().isEmpty()) << "the sequencers were switched off";
    }
}
