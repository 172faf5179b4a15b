// The real start-up installs every hook across the core/window boundary, except those on the one
// list of hooks that wait for a later window; a hook its window installs is there once the window
// is made.
#include "ShellFixture.h"
#include "app/HookList.h"
#include "editor/EditX.h"
#include "controls/MenuEdit.h"
#include "app/UserMessageBox.h"
#include "core/files/FileDialogs.h"

#include <QAction>
#include <QPointer>
#include <QSet>
#include <QWidget>

using HookListTest = ShellFixture;

TEST_F(HookListTest, TheStartUpInstallsEveryHookNotWaitingForALaterWindow)
{
    startApp();
    // What run() installs besides startUp(): the message box and the file dialogs. Installed
    // after startUp() so that its "no MIDI client" message does not open a box here.
    struct Restore
    {
        std::unique_ptr<FileDialogs> dialogs = FileDialogs::install(nullptr);
        ~Restore() { FileDialogs::install(std::move(dialogs)); }
    } restore;
    const std::unique_ptr<UserMessageBox> messageBox = App::installWindowServices();
    std::vector<HookList::Hook> hooks = HookList::all();
    const QStringList &waiting = HookList::waiting();
    QStringList named;
    for (const HookList::Hook &hook : hooks) {
        named << hook.name;
        const std::string name = hook.name.toStdString();
        if (waiting.contains(hook.name)) {
            EXPECT_FALSE(hook.openWindow) << name << " waits for a window yet names one";
            EXPECT_FALSE(hook.installed()) << name << " is installed: take it off the waiting list";
        } else if (hook.openWindow) {
            EXPECT_FALSE(hook.installed()) << name << " is installed before its window is made";
        } else {
            EXPECT_TRUE(hook.installed()) << name << " is not installed by the start-up";
        }
    }
    for (const QString &name : waiting)
        EXPECT_TRUE(named.contains(name)) << name.toStdString() << " waits but is no hook";
    EXPECT_EQ(QSet<QString>(named.begin(), named.end()).size(), named.size()) << "a hook is named twice";

    // The menu items that reach a waiting hook are greyed.
    auto *main = qobject_cast<EditX *>(window.get());
    ASSERT_NE(main, nullptr);
    for (const HookList::WaitingItems &entry : HookList::waitingItems()) {
        EXPECT_TRUE(waiting.contains(entry.hook)) << entry.hook.toStdString() << " does not wait";
        for (const QString &name : entry.items) {
            QAction *item = main->menu()->item(name);
            ASSERT_NE(item, nullptr) << name.toStdString();
            EXPECT_FALSE(item->isEnabled()) << name.toStdString() << " reaches " << entry.hook.toStdString()
                                            << ", which waits";
        }
    }

    // Each window installs its hook when it is made, and takes it away when it goes.
    for (const HookList::Hook &hook : hooks) {
        if (!hook.openWindow)
            continue;
        const std::string name = hook.name.toStdString();
        QPointer<QWidget> window = hook.openWindow();
        ASSERT_TRUE(window) << name;
        EXPECT_TRUE(hook.installed()) << name << " is not installed by its window";
        delete window;
        EXPECT_FALSE(hook.installed()) << name << " outlives its window";
    }
}
