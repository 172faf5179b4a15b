// The program's window targets: installed while they live, each entry opening its window, the
// main window's entries doing nothing without a main window.
#include "app/AppCommandTargets.h"

#include "app/HookList.h"
#include "banks/BankPreview.h"
#include "banks/CatBankCont.h"
#include "controls/QlbBut.h"
#include "banks/renwin.h"
#include "editor/EditX.h"
#include "editor/IntroFixture.h"
#include "editor/MIDI_IO.h"
#include "core/midi/TimerService.h"
#include "tools/DebugSeq.h"
#include "tools/Layer_Lib_Win.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(AppCommandTargets, InstalledWhileTheyLive)
{
    // Starts with no windows object installed, so the checks in the scope show exactly what
    // constructing one installs.
    ASSERT_EQ(CommandTargets::windows(), nullptr);
    {
        AppCommandTargets targets(TimerService::qt());
        EXPECT_EQ(CommandTargets::windows(), &targets);
        EXPECT_TRUE(HookList::isInstalled(QStringLiteral("CommandTargets::ShowPiano")));
        // No main window: its entries are not there, and do nothing.
        ASSERT_EQ(EditX::existing(), nullptr);
        // With no EditX, the main window's two entries are not listed even though ShowPiano is,
        // and calling them below must neither fail nor create a main window.
        EXPECT_FALSE(HookList::isInstalled(QStringLiteral("CommandTargets::OrganizeEdit")));
        EXPECT_FALSE(HookList::isInstalled(QStringLiteral("CommandTargets::ShowMainWindow")));
        targets.ShowMainWindow();
        targets.OrganizeEdit(MainView::Voice);
        EXPECT_EQ(EditX::existing(), nullptr);
    }
    // Destruction must uninstall the object and its hooks, as the ShowPiano check confirms.
    EXPECT_EQ(CommandTargets::windows(), nullptr);
    EXPECT_FALSE(HookList::isInstalled(QStringLiteral("CommandTargets::ShowPiano")));
}

TEST(AppCommandTargets, EachEntryOpensItsWindow)
{
    AppCommandTargets targets(TimerService::qt());
    // Each case pairs an entry's call with a lookup of the window it should open; existing()
    // reports that window without creating one.
    const struct
    {
        const char *entry;
        std::function<void()> open;
        std::function<QWidget *()> window;
    } cases[] = {
        {"ShowBankNames", [&] { targets.ShowBankNames(); }, [] { return static_cast<QWidget *>(BankPreview::existing()); }},
        {"ShowLayerLibrary", [&] { targets.ShowLayerLibrary(); },
         [] { return static_cast<QWidget *>(Layer_Lib_Win::existing()); }},
        {"ShowSequencerData", [&] { targets.ShowSequencerData(); },
         [] { return static_cast<QWidget *>(DebugSeq::existing()); }},
        {"RenameLibraryItem", [&] { targets.RenameLibraryItem(2, 0); },
         [] { return static_cast<QWidget *>(renwin::existing()); }},
        {"ShowMidiSetup", [&] { targets.ShowMidiSetup(); }, [] { return static_cast<QWidget *>(MIDI_IO::existing()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        // No window of this kind may exist before its entry runs; otherwise the non-null check
        // after the call would prove nothing.
        ASSERT_EQ(c.window(), nullptr);
        c.open();
        // A QPointer is used, so if the window deletes itself the pointer becomes null instead of
        // dangling.
        QPointer<QWidget> window = c.window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        // Deleting the window leaves none open, so later cases and tests start without it.
        delete window;
    }
}

// About shows the About view on the main window's intro panel.
TEST(AppCommandTargets, AboutShowsOnTheIntroPanel)
{
    // IntroFixture provides the main window's intro panel that ShowAbout switches to its About
    // view.
    IntroFixture f;
    AppCommandTargets targets(TimerService::qt());
    ASSERT_FALSE(f.panel->aboutShowing());
    targets.ShowAbout();
    EXPECT_TRUE(f.panel->aboutShowing());
}

// A category's new name reaches the button of that category in every category view.
TEST(AppCommandTargets, ACategorysNewNameReachesEveryCategoryView)
{
    AppCommandTargets targets(TimerService::qt());
    CatBankCont first;
    CatBankCont second;
    // Two CatBankCont instances both receive the rename, so the entry must reach every existing
    // category view; button 4 checks that only index 3 changes.
    targets.RenameCategoryButton(3, QStringLiteral("Pianos"));
    EXPECT_EQ(first.ButC(3)->Caption, QStringLiteral("Pianos"));
    EXPECT_EQ(second.ButC(3)->Caption, QStringLiteral("Pianos"));
    EXPECT_NE(first.ButC(4)->Caption, QStringLiteral("Pianos"));
}

} // namespace
