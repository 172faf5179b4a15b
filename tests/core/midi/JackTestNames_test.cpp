// The names that mark a test as a JACK test: ctest runs those one at a time, and only those may
// take the JACK tests' lock.
#include "support/JackServer.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase
{
    const char *name;
    bool isJackTest;
};

TEST(JackTestNames, TheJackTestsAndOnlyThemAreKnownByTheirNames)
{
    const NameCase cases[] = {
        {"ReceiveOverJack.ASlowInstrumentIsWaitedFor", true},
        {"Rows/PBankOverJack.Writes/3", true}, // a parameterised test
        {"JackPorts.OneClientHoldsEveryPortOfTheProgram", true},
        {"JackLeftovers.ProcessExistsUntilItEnds", true},
        {"NoMidiSystem.StartsAndReportsItOnce", false},
        {"SignalledProgram.SigtermWithNoMidiSystemEndsCleanly", false},
        {"SessionManagedProgram.ALogoutSavesEverythingAndEndsTheProgram", false},
        {"ProgBankMenuTest.ThePasteEntryNamesWhatTheCopyBufferHolds", false},
        {"SignalChild.WaitsInAQuestionBox", false},
        {"OldJackPorts.Anything", false},
        {"JackPortsList.Anything", false},
        {"", false},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(JackTestLock::isJackTestName(c.name), c.isJackTest) << c.name;
}

// Two test runs with temporary folders of their own share JACK's state all the same (its
// registry, sockets and metadata database): one lock file serves both, so that their test
// servers never run at once.
TEST(JackTestLockFile, IsTheSameWhateverTheTemporaryFolder)
{
    const std::string before = JackTestLock::path();
    const bool hadTmpdir = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray oldTmpdir = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&] {
        if (hadTmpdir)
            qputenv("TMPDIR", oldTmpdir);
        else
            qunsetenv("TMPDIR");
    });
    const QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    qputenv("TMPDIR", own.path().toLocal8Bit());
    ASSERT_EQ(QDir::tempPath(), own.path());
    EXPECT_EQ(std::string(JackTestLock::path()), before);
}

} // namespace
