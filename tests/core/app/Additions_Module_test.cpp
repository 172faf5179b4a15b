/*
 * Checks the close hook and the added save steps of Additions_Module. With no Quit installed a
 * close request is not cancelled. An installed Quit is asked on each request and its answer
 * decides, and installing returns the Quit it replaced. Save steps are kept once per name, with
 * the first one winning, and each SessionScope starts with none of the steps added before it.
 */
#include <gtest/gtest.h>

#include "core/app/Additions_Module.h"
#include "core/app/Session.h"

#include <algorithm>

namespace {

class TestQuit final : public Additions_Module::Quit
{
public:
    // Counts each time it is asked, so the test can show that a Quit which has been taken away is
    // asked no more.
    bool cancelClose() override
    {
        ++asked;
        return keepOpen;
    }
    bool keepOpen = true;
    int asked = 0;
};

TEST(AdditionsModuleQuit, TheCloseRequestGoesToTheInstalledQuitAndPassesWithoutOne)
{
    EXPECT_FALSE(Additions_Module::cancelClose());

    TestQuit quit;
    // installQuit returns the Quit it replaces; nullptr here means no earlier test left one
    // installed.
    EXPECT_EQ(Additions_Module::installQuit(&quit), nullptr);
    EXPECT_TRUE(Additions_Module::cancelClose());
    quit.keepOpen = false;
    EXPECT_FALSE(Additions_Module::cancelClose());
    EXPECT_EQ(quit.asked, 2);

    // Installing nullptr hands back this Quit and removes it: the count stays at 2 and the request
    // passes again.
    EXPECT_EQ(Additions_Module::installQuit(nullptr), &quit);
    EXPECT_FALSE(Additions_Module::cancelClose());
    EXPECT_EQ(quit.asked, 2);
}

TEST(AdditionsModuleQuit, AStepNamedAsOneAddedBeforeIsNotAddedAgain)
{
    const QString name = QStringLiteral("added-step-test.ini");
    const auto count = [&name] {
        const std::vector<Additions_Module::SaveStep> &steps = Additions_Module::addedSaveSteps();
        return std::count_if(steps.begin(), steps.end(), [&name](const Additions_Module::SaveStep &s) { return s.name == name; });
    };
    // The second step of the same name returns false, so the true from run() below shows which of
    // the two was kept.
    Additions_Module::addSaveStep({name, [] { return true; }, {}});
    Additions_Module::addSaveStep({name, [] { return false; }, {}});
    EXPECT_EQ(count(), 1);
    const auto step = std::find_if(Additions_Module::addedSaveSteps().begin(), Additions_Module::addedSaveSteps().end(),
                                   [&name](const Additions_Module::SaveStep &s) { return s.name == name; });
    ASSERT_NE(step, Additions_Module::addedSaveSteps().end());
    EXPECT_TRUE(step->run()) << "the first step of the name is kept";
}

// A window made in one session (a test's) adds nothing to the quit of a later one: the quit of a
// run writes the files of the windows that run made, whatever ran in the process before.
TEST(AdditionsModuleQuit, TheStepsAreTheSessionsOwn)
{
    {
        // A new scope holds none of the steps added before it, including the one the previous test
        // added, so one add gives a size of one.
        SessionScope earlier;
        Additions_Module::addSaveStep({QStringLiteral("earlier-window.ini"), [] { return true; }, {}});
        EXPECT_EQ(Additions_Module::addedSaveSteps().size(), 1u);
    }
    SessionScope later;
    EXPECT_TRUE(Additions_Module::addedSaveSteps().empty());
}

} // namespace
