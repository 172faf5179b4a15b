#include "app/core/CommandDispatch.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Installs every window target as a recorder and removes them again.
class DispatchFixture : public ::testing::Test
{
protected:
    QStringList calls;

    void SetUp() override
    {
        CommandTargets::OrganizeEdit = [this](qint64 v, qint64 o) {
            calls << QStringLiteral("view %1/%2").arg(v).arg(o);
        };
        CommandTargets::ShowMainWindow = [this] { calls << "main"; };
        CommandTargets::ShowPiano = [this] { calls << "piano"; };
        CommandTargets::ShowXYPad = [this] { calls << "pad"; };
        CommandTargets::ShowBankManager = [this] { calls << "bank manager"; };
        CommandTargets::ShowSnapshots = [this] { calls << "snapshots"; };
        CommandTargets::ShowPhantomBanks = [this] { calls << "phantom"; };
        CommandTargets::ShowSequencer = [this](qint64 l) { calls << QStringLiteral("seq %1").arg(l); };
        CommandTargets::ShowSequencerNoteList = [this] { calls << "note list"; };
    }
    void TearDown() override
    {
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

TEST_F(DispatchFixture, CommandCodesReachTheirTargets)
{
    const struct {
        qint64 code;
        QString expected;
    } cases[] = {
        {99, "view 1/0"},   {1000, "view 2/0"}, {1007, "view 2/7"}, {1020, "view 2/20"},
        {106, "view 6/0"},  {503, "view 4/0"},  {505, "view 3/0"},  {508, "phantom"},
        {200, "piano"},     {991, "seq 0"},     {5030, "note list"}, {1021, ""},
        {999, ""},          {500, ""},          {520, ""},          {776, ""},
        {74, ""},           {0, ""},            {-1, ""},
    };
    for (const auto &c : cases) {
        calls.clear();
        ModuleNew::SendCommandMessage(0, c.code, 0, 0);
        EXPECT_EQ(calls.join(','), c.expected) << "code " << c.code;
    }
}

TEST_F(DispatchFixture, LibrarianCodesAndNames)
{
    const struct {
        qint64 code;
        QString expected;
    } codes[] = {{501, "bank manager"}, {503, "view 4/0"}, {505, "view 3/0"},
                 {506, "snapshots"},    {508, "phantom"},  {502, ""}};
    for (const auto &c : codes) {
        calls.clear();
        ModPop::AccessPRO(c.code, 0, 0);
        EXPECT_EQ(calls.join(','), c.expected) << "code " << c.code;
    }

    const struct {
        const char *name;
        QString expected;
    } names[] = {{"Layer A", "main"}, {"Global", "view 6/0"}, {"Piano", "piano"},
                 {"Morpher", "view 3/0"}, {"Genetics", "view 4/0"}, {"Banks", "view 1/0"},
                 {"Voice", "view 2/0"}, {"Seq", "seq 0"}, {"Pad", "pad"},
                 {"Controls", ""}, {"banks", ""}, {"", ""}};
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
    for (qint64 code : {99, 1000, 106, 501, 506, 508, 991})
        ModuleNew::SendCommandMessage(0, code, 0, 0);
    ModPop::EditorsListMenu(QStringLiteral("Pad"));
    CommandTargets::ShowMainWindow = nullptr;
    EXPECT_EQ(mainWindowShown, 0);
    EXPECT_FALSE(CommandTargets::OrganizeEdit);
    EXPECT_FALSE(CommandTargets::ShowBankManager);
    EXPECT_FALSE(CommandTargets::ShowSnapshots);
    EXPECT_FALSE(CommandTargets::ShowPhantomBanks);
    EXPECT_FALSE(CommandTargets::ShowSequencer);
    EXPECT_FALSE(CommandTargets::ShowXYPad);
}

} // namespace
