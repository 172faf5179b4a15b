/*
 * Checks that command numbers, librarian codes and editor menu names reach their window targets,
 * and that those without a target reach none. The fixture's FakeCommandTargets writes one text
 * into calls for each target it runs. A case's expected string is those texts joined by commas,
 * and empty means no target ran. With no targets installed, every entry does nothing. Installed
 * targets that lack a given target must not fall through to another one, and they are gone again
 * once the FakeCommandTargets object goes.
 */
#include "core/app/CommandDispatch.h"
#include "support/FakeCommandTargets.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Installs window targets that record each entry, and takes them away again.
class DispatchFixture : public ::testing::Test
{
protected:
    // One text per target call, in the order the calls came.
    QStringList calls;

    // Installed as the window targets for as long as the fixture lives.
    FakeCommandTargets targets;

    void SetUp() override
    {
        // Records the view as its number, so "view 2" is the MainView whose value is 2.
        targets.organizeEdit = [this](MainView v) { calls << QStringLiteral("view %1").arg(int(v)); };
        targets.showMainWindow = [this] { calls << "main"; };
        targets.showPiano = [this] { calls << "piano"; };
        targets.showXYPad = [this] { calls << "pad"; };
        targets.showBankManager = [this] { calls << "bank manager"; };
        targets.showSnapshots = [this] { calls << "snapshots"; };
        targets.showPhantomBanks = [this] { calls << "phantom"; };
        // Records layerNumber of the layer, so "seq 0" is the layer numbered 0.
        targets.showSequencer = [this](Layer l) { calls << QStringLiteral("seq %1").arg(layerNumber(l)); };
        targets.showSequencerNoteList = [this] { calls << "note list"; };
        targets.showMidiSetup = [this] { calls << "midi setup"; };
    }
};

// A drawn button's number becomes a command in one place; a number without a command does
// nothing at all.
TEST_F(DispatchFixture, CommandNumbersReachTheirTargets)
{
    // The numbers 1000, 1007 and 1020 all open view 2 while 1021 opens nothing, and 99 and 106
    // open views 1 and 6; the empty cases include 0, -1 and numbers near those with a command.
    const struct {
        qint64 number;
        QString expected;
    } cases[] = {
        {99, "view 1"},   {1000, "view 2"}, {1007, "view 2"}, {1020, "view 2"},
        {106, "view 6"},  {503, "view 4"},  {505, "view 3"},  {508, "phantom"},
        {200, "piano"},   {991, "seq 0"},   {5030, "note list"}, {1021, ""},
        {999, ""},        {500, ""},        {520, ""},        {776, ""},
        {74, ""},         {0, ""},          {-1, ""},         {1061, "midi setup"},
    };
    for (const auto &c : cases) {
        calls.clear();
        // commandOf gives no command for an unknown number, so nothing is sent and calls stays
        // empty.
        if (const std::optional<CommandCode> command = commandOf(c.number))
            ModuleNew::SendCommandMessage(*command);
        EXPECT_EQ(calls.join(','), c.expected) << "number " << c.number;
    }
}

TEST(CommandCodes, EveryCommandIsTheCommandOfItsOwnNumber)
{
    // There are 14 commands, and for each one commandOf undoes commandNumber.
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
    // Bank index 0 receives as U1, index 4 as F1 and index 7 as F4.
    EXPECT_EQ(receiveOfBank(0), ReceiveKind::U1);
    EXPECT_EQ(receiveOfBank(4), ReceiveKind::F1);
    EXPECT_EQ(receiveOfBank(7), ReceiveKind::F4);
}

TEST_F(DispatchFixture, LibrarianCodesAndNames)
{
    // A value cast to LibrarianCode that none of the listed codes has reaches no target.
    const struct {
        LibrarianCode code;
        QString expected;
    } codes[] = {{LibrarianCode::BankManager, "bank manager"},
                 {LibrarianCode::Genetics, "view 4"},
                 {LibrarianCode::Morpher, "view 3"},
                 {LibrarianCode::Snapshots, "snapshots"},
                 {LibrarianCode::PhantomBanks, "phantom"},
                 {static_cast<LibrarianCode>(502), ""}};
    for (const auto &c : codes) {
        calls.clear();
        // Genetics and Morpher open views 4 and 3, the same views that the numbers 503 and 505
        // open.
        ModPop::AccessPRO(c.code);
        EXPECT_EQ(calls.join(','), c.expected) << "code " << int(c.code);
    }

    // Names match exactly: "banks" in lower case, "Controls" and the empty name reach nothing.
    const struct {
        const char *name;
        QString expected;
    } names[] = {{"Layer A", "main"}, {"Global", "view 6"}, {"Piano", "piano"},
                 {"Morpher", "view 3"}, {"Genetics", "view 4"}, {"Banks", "view 1"},
                 {"Voice", "view 2"}, {"Seq", "seq 0"}, {"Pad", "pad"}, {"MIDI", "midi setup"},
                 {"Controls", ""}, {"banks", ""}, {"", ""}};
    for (const auto &n : names) {
        calls.clear();
        ModPop::EditorsListMenu(QString::fromLatin1(n.name));
        EXPECT_EQ(calls.join(','), n.expected) << "name " << n.name;
    }
}

TEST(CommandDispatch, EntriesWithoutTargetsDoNothing)
{
    const auto runEntries = [] {
        for (CommandCode code : {CommandCode::Banks, CommandCode::Voice, CommandCode::GlobalSettings,
                                 CommandCode::PhantomBanks, CommandCode::Sequencer, CommandCode::SequencerNoteList})
            ModuleNew::SendCommandMessage(code);
        for (LibrarianCode code : {LibrarianCode::BankManager, LibrarianCode::Snapshots, LibrarianCode::PhantomBanks})
            ModPop::AccessPRO(code);
        for (const char *name : {"Pad", "Piano", "Layer A", "Seq"})
            ModPop::EditorsListMenu(QString::fromLatin1(name));
    };
    // No window targets installed: nothing happens, and no entry installs any.
    ASSERT_EQ(CommandTargets::windows(), nullptr);
    runEntries();
    // Running the entries does not install targets of its own.
    EXPECT_EQ(CommandTargets::windows(), nullptr);
    // Only the main window's entry does something: none of the others may fall through to it.
    int mainWindowShown = 0;
    {
        FakeCommandTargets targets;
        targets.showMainWindow = [&mainWindowShown] { ++mainWindowShown; };
        // "Layer A" is left out here because it is the one entry meant to show the main window.
        for (CommandCode code : {CommandCode::Banks, CommandCode::Voice, CommandCode::GlobalSettings,
                                 CommandCode::PhantomBanks, CommandCode::Sequencer})
            ModuleNew::SendCommandMessage(code);
        for (LibrarianCode code : {LibrarianCode::BankManager, LibrarianCode::Snapshots, LibrarianCode::PhantomBanks})
            ModPop::AccessPRO(code);
        ModPop::EditorsListMenu(QStringLiteral("Pad"));
    }
    // None of the entries whose own target is missing fell through to the main window.
    EXPECT_EQ(mainWindowShown, 0);
    // The targets take themselves away when they go.
    EXPECT_EQ(CommandTargets::windows(), nullptr);
}

} // namespace
