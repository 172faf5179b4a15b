#pragma once

#include "ShellFixture.h"

#include "app/SingleInstance.h"
#include "core/files/Folders.h"
#include "support/Patience.h"
#include "support/ProgramProcess.h"
#include "support/TempFolders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>

// The real program, started as a user starts it (no MIDI system: no JACK server answers, and
// none is started), in temporary folders; and what its end leaves, for the tests that check it.
// Its JACK client looks for a server by a name of this test process's that no server has, and the
// test servers' names are their own (JackServer): it never joins another test's server, so these
// tests take no JACK lock and run beside the JACK tests (PROGRAM_TESTS in tests/CMakeLists.txt).
class ProgramRun : public ::testing::Test
{
public:
    // What a sanitizer writes when it finds a fault.
    static bool hasSanitizerReport(const QByteArray &output)
    {
        return output.contains("runtime error:") || output.contains("ERROR: AddressSanitizer")
               || output.contains("ERROR: LeakSanitizer") || output.contains("SUMMARY: UndefinedBehaviorSanitizer");
    }

    // Every file the program saves on the way out has been written whole (its settings, its banks,
    // its phantom banks).
    static void expectEveryFileWritten(const QByteArray &output)
    {
        const QString data = app_App_Path();
        EXPECT_EQ(fileLines(data + "qlbzuzv2.ini").size(), 10) << output.toStdString();
        EXPECT_EQ(fileLines(data + "ver2pro.ini").size(), 49);
        EXPECT_EQ(fileLines(data + "ver2rf.ini").size(), 34);
        EXPECT_TRUE(QFileInfo::exists(data + "ver2_user.dat"));
        EXPECT_TRUE(QFileInfo::exists(data + "ver2_factory.dat"));
        EXPECT_TRUE(QFileInfo::exists(PREFER_FOLDER() + "ver2phantombanks.dat"));
    }

    // The same, and its lock file is gone: the end left nothing behind.
    static void expectEverythingSaved(const QByteArray &output)
    {
        expectEveryFileWritten(output);
        EXPECT_FALSE(QFileInfo::exists(SingleInstance::lockFilePath())) << "the lock file was left behind";
    }

protected:
    void SetUp() override
    {
        if (QFileInfo::exists(QStringLiteral("/dev/snd/seq")))
            GTEST_SKIP() << "the ALSA sequencer is there: the program would have a MIDI system";
        // No JACK server answers to this name, and none is started for it.
        program.setEnvironment(QStringLiteral("JACK_DEFAULT_SERVER"),
                               QStringLiteral("corvanel-none-%1").arg(QCoreApplication::applicationPid()));
        program.setEnvironment(QStringLiteral("JACK_NO_START_SERVER"), QStringLiteral("1"));
        useFolders(folders);
        program.setEnvironment(QString::fromLatin1(FirstPaintReport), QStringLiteral("1"));
    }

    // The program's next start reads and writes these folders.
    void useFolders(const TempFolders &data)
    {
        program.setEnvironment(QStringLiteral("XDG_DATA_HOME"), data.dataPath());
        program.setEnvironment(QStringLiteral("XDG_CONFIG_HOME"), data.configPath());
    }

    // Starts the program over a data folder on a full disk (that of data, the test's folders
    // when none): a small file system of its own, in a mount namespace of the program's own (no
    // privileges needed where user namespaces are allowed). Skips the test where no such file
    // system can be mounted.
    void startOnAFullDisk(const TempFolders *data = nullptr)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
            GTEST_SKIP() << "no unshare to give the program a full disk";
        constexpr int CannotMount = 77;
        program.setLauncher(
            QStringLiteral("unshare"),
            {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"), QStringLiteral("sh"),
             QStringLiteral("-c"),
             QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$1\" || exit %1; echo full-disk-ready; exec \"$2\"").arg(CannotMount),
             QStringLiteral("sh"), (data ? data : &folders)->dataPath()});
        QString error;
        ASSERT_TRUE(program.start(&error)) << qPrintable(error);
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.output().contains("full-disk-ready") || !program.isRunning(); },
                                    ProgramPatienceMs));
        if (!program.isRunning() && program.exitCode() == CannotMount)
            GTEST_SKIP() << "no small file system could be mounted: " << program.output().toStdString();
    }

    // Waits until the window has been painted and the program has then had more than the
    // start's patience (the MIDI connection opens within a second of the paint) to settle:
    // its main thread has used no processor time for a second.
    void waitUntilStarted()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.output().contains("first-paint") || !program.isRunning(); },
                                    ProgramPatienceMs))
            << program.output().toStdString();
        ASSERT_TRUE(program.isRunning()) << program.output().toStdString();
        ASSERT_TRUE(program.waitForMainThreadRest(1000, ProgramPatienceMs)) << "the program's main thread never came to rest";
    }

    // SIGTERM once the start-up is over: the program has ended soon after, normally and without a
    // sanitizer report. What it wrote goes to output.
    void endsSoonAfterSigterm(const char *what, QByteArray &output)
    {
        ASSERT_NO_FATAL_FAILURE(waitUntilStarted());
        endsSoonAfterSignals({SIGTERM}, "SIGTERM", what, output);
    }

    // The same for any signals, sent now back to back.
    void endsSoonAfterSignals(std::initializer_list<int> toSend, const char *signalName, const char *what,
                              QByteArray &output)
    {
        QElapsedTimer clock;
        clock.start();
        const bool sent = std::all_of(toSend.begin(), toSend.end(), [&](int signal) { return program.sendSignal(signal); });
        const bool ended = sent && program.waitForExit(ProgramPatienceMs);
        const qint64 took = clock.elapsed();
        output = program.output();
        ASSERT_TRUE(ended) << "the program went on after the signal\n" << output.toStdString();
        std::printf("%s %s: ended %lld ms after the signal\n", signalName, what, static_cast<long long>(took));
        EXPECT_LE(took, EndsWithinMs);
        EXPECT_TRUE(program.exitedNormally()) << output.toStdString();
        EXPECT_FALSE(hasSanitizerReport(output)) << output.toStdString();
    }

    static constexpr const char *FirstPaintReport = "CORVANEL_REPORT_FIRST_PAINT";

    TempFolders folders;
    ProgramProcess program;
};
