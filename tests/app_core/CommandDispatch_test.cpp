/*
 * Checks that command numbers, librarian codes and editor names, as passed through commandOf,
 * ModuleNew::SendCommandMessage, ModPop::AccessPRO and ModPop::EditorsListMenu, reach the intended
 * CommandTargets callback, or none. The fixture installs every target as a lambda that appends a
 * short label to calls. Each case clears calls, dispatches, then compares the comma-joined labels
 * with its expected string. TearDown empties every target again, so the last test, which uses no
 * fixture, starts with empty targets.
 */
#include "app/core/CommandDispatch.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Installs every window target as a recorder and removes them again.
class DispatchFixture : public ::testing::Test
{
protected:
    // Each target that runs appends one label, so an empty join means nothing ran and a joined
    // pair like "a,b" would reveal a double dispatch.
    QStringList calls;

    void SetUp() override
    {
        // The view is recorded as its integer value, so an expected "view 2" names the MainView
        // whose value is 2.
        CommandTargets::OrganizeEdit = [this](MainView v) { calls << QStringLiteral("view %1").arg(int(v)); };
        CommandTargets::ShowMainWindow = [this] { calls << "main"; };
        CommandTargets::ShowPiano = [this] { calls << "piano"; };
        CommandTargets::ShowXYPad = [this] { calls << "pad"; };
        CommandTargets::ShowBankManager = [this] { calls << "bank manager"; };
        CommandTargets::ShowSnapshots = [this] { calls << "snapshots"; };
        CommandTargets::ShowPhantomBanks = [this] { calls << "phantom"; };
        // The sequencer target records the layer through layerNumber; "seq 0" therefore means the
        // layer whose number is 0.
        CommandTargets::ShowSequencer = [this](Layer l) { calls << QStringLiteral("seq %1").arg(layerNumber(l)); };
        CommandTargets::ShowSequencerNoteList = [this] { calls << "note list"; };
    }
    void TearDown() override
    {
        // Emptying every target keeps one test's recorders from reaching into another test, which
        // EntriesWithoutTargetsDoNothing depends on.
        CommandTargets::OrganizeEdit = nullptr;
        CommandTargets::ShowMainWindow = nullptr;
        CommandTargets::ShowPiano = nullptr;
        CommandTargets::ShowXYPad = nullptr;
        CommandTargets::ShowBankManager = nullptr;
        CommandTargets::ShowSnapshots = nullptr;
        CommandTargets::ShowPhantomBanks = nullptr;
        CommandTargets::ShowSequencer = nullptr;
        CommandTargets::ShowSequencerNoteList = nullptr;
    }
};

// A drawn button's number becomes a command in one place; a number without a command does
// nothing at all.
TEST_F(DispatchFixture, CommandNumbersReachTheirTargets)
{
    // In these rows 1000, 1007 and 1020 all reach view 2 while 1021 reaches nothing, so they pin
    // the upper edge of that run at 1020; 0, -1 and the other unmapped numbers must produce no
    // call.
    const struct {
        qint64 number;
        QString expected;
    } cases[] = {
        {99, "view 1"},   {1000, "view 2"}, {1007, "view 2"}, {1020, "view 2"},
        {106, "view 6"},  {503, "view 4"},  {505, "view 3"},  {508, "phantom"},
        {200, "piano"},   {991, "seq 0"},   {5030, "note list"}, {1021, ""},
        {999, ""},        {500, ""},        {520, ""},        {776, ""},
        {74, ""},         {0, ""},          {-1, ""},
    };
    for (const auto &c : cases) {
        calls.clear();
        // Only numbers that commandOf maps are dispatched; for an empty optional nothing is sent,
        // calls stays empty and the expected string is "".
        if (const std::optional<CommandCode> command = commandOf(c.number))
            ModuleNew::SendCommandMessage(*command);
        EXPECT_EQ(calls.join(','), c.expected) << "number " << c.number;
    }
}

TEST(CommandCodes, EveryCommandIsTheCommandOfItsOwnNumber)
{
    // With exactly 14 commands listed, the loop checks that commandNumber followed by commandOf
    // gives back the same command for each one.
    EXPECT_EQ(std::size(AllCommands), 14u);
    for (CommandCode command : AllCommands)
        EXPECT_EQ(commandOf(commandNumber(command)), command) << commandNumber(command);
    // The numbers of the commands besides the voice view's range.
    EXPECT_EQ(commandOf(70), CommandCode::SendEditProgram);
    EXPECT_EQ(commandOf(71), CommandCode::ReceiveEditProgram);
    EXPECT_EQ(commandOf(104), CommandCode::WriteProgram);
    EXPECT_EQ(commandOf(800), CommandCode::Snapshot);
    // The numbers the program has always used.
    EXPECT_EQ(commandNumber(CommandCode::Banks), 99);
    EXPECT_EQ(commandNumber(CommandCode::Voice), 1000);
    EXPECT_EQ(commandNumber(CommandCode::MidiSetup), 1061);
    EXPECT_EQ(commandNumber(CommandCode::GlobalSettings), 106);
    // Bank 0 gives U1, bank 4 gives F1 and bank 7 gives F4, which fixes both ends of the range and
    // the point where U kinds give way to F kinds.
    EXPECT_EQ(receiveOfBank(0), ReceiveKind::U1);
    EXPECT_EQ(receiveOfBank(4), ReceiveKind::F1);
    EXPECT_EQ(receiveOfBank(7), ReceiveKind::F4);
}

TEST_F(DispatchFixture, LibrarianCodesAndNames)
{
    const struct {
        LibrarianCode code;
        QString expected;
    } codes[] = {{LibrarianCode::BankManager, "bank manager"},
                 {LibrarianCode::Genetics, "view 4"},
                 {LibrarianCode::Morpher, "view 3"},
                 {LibrarianCode::Snapshots, "snapshots"},
                 {LibrarianCode::PhantomBanks, "phantom"},
                 {static_cast<LibrarianCode>(502), ""}};
    // Code 502, cast from a bare number and absent from the named codes, must make AccessPRO call
    // no target.
    for (const auto &c : codes) {
        calls.clear();
        ModPop::AccessPRO(c.code);
        EXPECT_EQ(calls.join(','), c.expected) << "code " << int(c.code);
    }

    const struct {
        const char *name;
        QString expected;
    } names[] = {{"Layer A", "main"}, {"Global", "view 6"}, {"Piano", "piano"},
                 {"Morpher", "view 3"}, {"Genetics", "view 4"}, {"Banks", "view 1"},
                 {"Voice", "view 2"}, {"Seq", "seq 0"}, {"Pad", "pad"},
                 {"Controls", ""}, {"banks", ""}, {"", ""}};
    // "banks" in lowercase finds nothing while "Banks" opens view 1, so name matching is case
    // sensitive; "Controls" and the empty name reach no target either.
    for (const auto &n : names) {
        calls.clear();
        ModPop::EditorsListMenu(QString::fromLatin1(n.name));
        EXPECT_EQ(calls.join(','), n.expected) << "name " << n.name;
    }
}

TEST(CommandDispatch, EntriesWithoutTargetsDoNothing)
{
    // Only the main window's target is there: none of these entries may fall through to it, and
    // none installs a target of its own.
    int mainWindowShown = 0;
    CommandTargets::ShowMainWindow = [&mainWindowShown] { ++mainWindowShown; };
    for (CommandCode code : {CommandCode::Banks, CommandCode::Voice, CommandCode::GlobalSettings,
                             CommandCode::PhantomBanks, CommandCode::Sequencer})
        ModuleNew::SendCommandMessage(code);
    for (LibrarianCode code : {LibrarianCode::BankManager, LibrarianCode::Snapshots, LibrarianCode::PhantomBanks})
        ModPop::AccessPRO(code);
    ModPop::EditorsListMenu(QStringLiteral("Pad"));
    // This test has no fixture TearDown, so it clears its own target before the checks to keep it
    // from leaking into later tests.
    CommandTargets::ShowMainWindow = nullptr;
    EXPECT_EQ(mainWindowShown, 0);
    // An empty std::function tests false, so these lines check that dispatching never installed a
    // target of its own.
    EXPECT_FALSE(CommandTargets::OrganizeEdit);
    EXPECT_FALSE(CommandTargets::ShowBankManager);
    EXPECT_FALSE(CommandTargets::ShowSnapshots);
    EXPECT_FALSE(CommandTargets::ShowPhantomBanks);
    EXPECT_FALSE(CommandTargets::ShowSequencer);
    EXPECT_FALSE(CommandTargets::ShowXYPad);
}

} // namespace
