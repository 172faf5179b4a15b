// The names that mark a test as a JACK test: ctest runs those one at a time, and only those may
// take the JACK tests' lock.
#include "support/JackServer.h"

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
        {"NoMidiSystem.StartsAndReportsItOnce", true},
        {"SignalledProgram.SigtermWithNoMidiSystemEndsCleanly", true},
        {"ProgBankMenuTest.ThePasteEntryNamesWhatTheCopyBufferHolds", false},
        {"SignalChild.WaitsInAQuestionBox", false},
        {"OldJackPorts.Anything", false},
        {"JackPortsList.Anything", false},
        {"", false},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(JackTestLock::isJackTestName(c.name), c.isJackTest) << c.name;
}

} // namespace
