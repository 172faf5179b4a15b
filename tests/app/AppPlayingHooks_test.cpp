// What the program shows of computer-keyboard playing: installed while it lives, the status popup
// on the given timers, and the V-Piano's keys only on a window that is there.
#include "app/AppPlayingHooks.h"

#include "app/HookList.h"
#include "support/ManualTimer.h"
#include "tools/StatWin.h"
#include "tools/VPiano.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(AppPlayingHooks, InstalledWhileTheyLive)
{
    ManualClock clock;
    ASSERT_EQ(Key_Play_Module::Hooks::installed(), nullptr);
    EXPECT_FALSE(HookList::isInstalled(QStringLiteral("Key_Play_Module::Hooks")));
    {
        AppPlayingHooks hooks(clock.timers());
        EXPECT_EQ(Key_Play_Module::Hooks::installed(), &hooks);
        EXPECT_TRUE(HookList::isInstalled(QStringLiteral("Key_Play_Module::Hooks")));
    }
    EXPECT_EQ(Key_Play_Module::Hooks::installed(), nullptr);
    EXPECT_FALSE(HookList::isInstalled(QStringLiteral("Key_Play_Module::Hooks")));
}

TEST(AppPlayingHooks, TheStatusPopupClosesOnItsTimersAndThePianoIsNeverMade)
{
    ManualClock clock;
    AppPlayingHooks hooks(clock.timers());
    hooks.showStatus(QStringLiteral("Octave 3"));
    StatWin *popup = StatWin::existing();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Stat()->text(), QStringLiteral("Octave 3"));
    clock.advance(StatWin::ClosePeriod);
    EXPECT_EQ(StatWin::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(VPiano::existing(), nullptr);
    hooks.pianoNoteOn(60);
    hooks.pianoNoteOff(60);
    EXPECT_EQ(VPiano::existing(), nullptr);
}

} // namespace
