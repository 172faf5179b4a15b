/*
 * Tests the menu bar from MenuBarApp::instance(), which is one for the whole process. Each call to
 * create() builds a bar for a window from the MenuBarApp_Items table, and every bar holds the same
 * QAction objects. An item is enabled only while setHandler has bound a handler to its name, and
 * its shortcut works in any active window carrying a bar. Because the instance outlives each test,
 * the fixture unbinds every item before and after.
 */
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "controls/MenuBarApp.h"
#include "core/app/MenuBarApp_Items.h"

namespace {

// Every item starts and ends without a handler: a start-up run by an earlier test leaves its
// handlers connected.
class MenuBarAppTest : public ::testing::Test
{
protected:
    // The bar is one for the process: an application started by an earlier test has bound its
    // items, so each test begins, and ends, with none bound.
    void SetUp() override { unbindAll(); }
    void TearDown() override { unbindAll(); }

    // Walks every item of every menu in the table and binds an empty handler to it, which disables
    // the item.
    static void unbindAll()
    {
        for (const auto &menu : MenuBarApp_Items::menus())
            for (const auto &item : menu.items)
                MenuBarApp::instance().setHandler(item.name, {});
    }
};

TEST_F(MenuBarAppTest, BarShowsTheMenusWithSharedActions)
{
    QWidget window;
    QMenuBar *bar = MenuBarApp::instance().create(&window);
    ASSERT_EQ(bar->actions().size(), 3);
    QStringList captions;
    for (QAction *a : bar->actions())
        captions << a->text();
    EXPECT_EQ(captions, QStringList({"Edit", "Voice", "Sequencer"}));

    // The Sequencer menu's 9 actions include separators at 2 and 6. Action 3 shows its key in
    // brackets in the caption and has F8 as its shortcut.
    QMenu *seq = bar->actions().at(2)->menu();
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->objectName(), "SequencerMenu");
    ASSERT_EQ(seq->actions().size(), 9);
    EXPECT_TRUE(seq->actions().at(2)->isSeparator());
    EXPECT_TRUE(seq->actions().at(6)->isSeparator());
    EXPECT_EQ(seq->actions().at(3)->text(), "Sequencer A On/Off  [8]");
    EXPECT_EQ(seq->actions().at(3)->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(seq->actions().at(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_7));

    QWidget other;
    QMenuBar *second = MenuBarApp::instance().create(&other);
    // The second bar returns the very same QAction pointer, so binding a handler once serves the
    // menus of every window.
    EXPECT_EQ(second->actions().at(2)->menu()->actions().at(3), seq->actions().at(3));

    QMainWindow main;
    // For a QMainWindow, create() installs the bar as the window's own menuBar.
    QMenuBar *mainBar = MenuBarApp::instance().create(&main);
    EXPECT_EQ(main.menuBar(), mainBar);
}

TEST_F(MenuBarAppTest, ItemsAreEnabledWhileAHandlerIsConnected)
{
    MenuBarApp &bar = MenuBarApp::instance();
    QAction *undo = bar.action("EditUndo");
    ASSERT_NE(undo, nullptr);
    // A separator entry in the table has no action to look up.
    EXPECT_EQ(bar.action("UntitledSeparator"), nullptr);
    EXPECT_FALSE(undo->isEnabled());

    int calls = 0;
    bar.setHandler("EditUndo", [&] { ++calls; });
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(calls, 1);

    bar.setHandler("EditUndo", {});
    EXPECT_FALSE(undo->isEnabled());
    // Once unbound, a trigger reaches nothing and calls stays 1.
    undo->trigger();
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuBarAppTest, KeyWorksInAnyWindowCarryingTheBar)
{
    int page = -1;
    MenuBarApp::instance().setHandler("VoiceAMPLPF", [&] { page = 1; });

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // The bar sits in a plain QWidget through the layout's setMenuBar, not in a QMainWindow.
    layout->setMenuBar(MenuBarApp::instance().create(&window));
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    // The window must be active before the key press, or the Ctrl+2 shortcut would not fire.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(page, 1);
}

} // namespace
