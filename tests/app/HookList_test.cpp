// The real start-up installs every hook across the core/window boundary, except those on the one
// list of hooks that wait for a later window.
#include "ShellFixture.h"
#include "app/HookList.h"

#include <QSet>

using HookListTest = ShellFixture;

TEST_F(HookListTest, TheStartUpInstallsEveryHookNotWaitingForALaterWindow)
{
    startApp();
    const QStringList &waiting = HookList::waiting();
    QStringList named;
    for (const HookList::Hook &hook : HookList::all()) {
        named << hook.name;
        if (waiting.contains(hook.name))
            EXPECT_FALSE(hook.installed()) << hook.name.toStdString() << " is installed: take it off the waiting list";
        else
            EXPECT_TRUE(hook.installed()) << hook.name.toStdString() << " is not installed by the start-up";
    }
    for (const QString &name : waiting)
        EXPECT_TRUE(named.contains(name)) << name.toStdString() << " waits but is no hook";
    EXPECT_EQ(QSet<QString>(named.begin(), named.end()).size(), named.size()) << "a hook is named twice";
}
