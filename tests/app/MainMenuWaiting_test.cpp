// After the real start-up, a main-menu item is greyed exactly while what it waits for is missing:
// a hook on the list of hooks waiting for a later window, a view whose panel is still a
// placeholder, or the help page's address.
#include "ShellFixture.h"

#include "app/HookList.h"
#include "editor/EditX.h"
#include "controls/MenuEdit.h"
#include "editor/PlaceholderPanel.h"

#include <QAction>

using MainMenuWaiting = ShellFixture;

TEST_F(MainMenuWaiting, AnItemIsGreyedExactlyWhileItsWindowIsMissing)
{
    startApp();
    auto *main = qobject_cast<EditX *>(window.get());
    ASSERT_NE(main, nullptr);
    QStringList hookNames;
    for (const HookList::Hook &hook : HookList::all())
        hookNames << hook.name;
    const QHash<QString, QWidget *> views = {{"view SndMut", main->SndMut()},
                                             {"view Morpher", main->Morpher()},
                                             {"view PRBK", main->PRBK()},
                                             {"view GlbC", main->GlbC()}};
    int waiting = 0;
    for (QAction *item : main->menu()->commandItems()) {
        const QString name = item->objectName();
        const QString need = main->waitsOn(name);
        bool expected = true;
        if (need.isEmpty()) {
            expected = true;
        } else if (views.contains(need)) {
            expected = !qobject_cast<PlaceholderPanel *>(views.value(need));
        } else if (need == QLatin1String("setting About/HelpPage")) {
            expected = false; // no address is set in a fresh settings folder
        } else {
            ASSERT_TRUE(hookNames.contains(need)) << qPrintable(name) << " waits for " << qPrintable(need)
                                                  << ", which is no hook";
            expected = !HookList::waiting().contains(need);
        }
        waiting += !expected;
        EXPECT_EQ(item->isEnabled(), expected) << qPrintable(name) << " waits for " << qPrintable(need);
    }
    EXPECT_GT(waiting, 0);
}
