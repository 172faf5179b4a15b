/*
 * Drives the popup menus without user input: MenuTreePopup::setChooser installs a hook that
 * receives each built QMenu and returns the action to pick, or nullptr to close without a choice.
 * Program_Module::PopMenu builds a menu from a string list and gives the chosen entry's position
 * in that list. MenuTreePopup::exec does the same for a MenuNode tree and gives the chosen node's
 * value. Declaration_Module::PopCatMenu fills a menu from the installed category names and passes
 * a choice, with the given bank and program, to the handler registered for its mode. The hook is
 * static state shared by all tests, so PopMenuTest clears it in TearDown before the next test
 * runs.
 */
#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "controls/PopupMenus.h"
#include "core/app/Declaration_Module.h"
#include "controls/MenuTreePopup.h"

namespace {

// The menu's actions without separators, in order.
QList<QAction *> entries(QMenu &menu)
{
    // Separators are skipped, so an index into this list counts only choosable lines; the chooser
    // hooks below pick entries by these positions.
    QList<QAction *> list;
    for (QAction *a : menu.actions())
        if (!a->isSeparator())
            list << a;
    return list;
}

QAction *entryWithText(QMenu &menu, const QString &text)
{
    // Gives the first entry with that text, or nullptr when none has it; a chooser returning
    // nullptr closes the menu without a choice.
    for (QAction *a : entries(menu))
        if (a->text() == text)
            return a;
    return nullptr;
}

class PopMenuTest : public ::testing::Test
{
protected:
    void TearDown() override { MenuTreePopup::setChooser({}); }
};

TEST_F(PopMenuTest, ChoiceGivesPositionInItemList)
{
    // Of these four items, "-" becomes a separator and the empty string is dropped outright, so
    // only A and B are shown. Choosing B still gives 3, its index in items, not 1, its place among
    // the entries.
    const QStringList items = {"A", "-", "", "B"};
    struct Case
    {
        const char *choose; // nullptr: close without a choice
        qint64 result;
    };
    for (const Case c : {Case{"B", 3}, Case{"A", 0}, Case{nullptr, -1}}) {
        QStringList shown;
        int separators = 0;
        // The hook is set again for each case, so shown and separators count only what this call
        // put in the menu.
        MenuTreePopup::setChooser([&](QMenu &menu) -> QAction * {
            for (QAction *a : menu.actions()) {
                if (a->isSeparator())
                    ++separators;
                else
                    shown << a->text();
            }
            return c.choose ? entryWithText(menu, QString::fromLatin1(c.choose)) : nullptr;
        });
        EXPECT_EQ(Program_Module::PopMenu(items, 10, 20), c.result);
        EXPECT_EQ(shown, QStringList({"A", "B"}));
        EXPECT_EQ(separators, 1);
    }
}

TEST_F(PopMenuTest, SeparatorOrderIsKept)
{
    QStringList order;
    MenuTreePopup::setChooser([&](QMenu &menu) -> QAction * {
        for (QAction *a : menu.actions())
            order << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return entryWithText(menu, "Select All");
    });
    // An empty item adds no separator, so Paste and Delete sit side by side, while "-" does add
    // one; Select All is index 6 in items.
    const QStringList items = {"Copy", "Paste", "", "Delete", "Rename", "-", "Select All"};
    EXPECT_EQ(Program_Module::PopMenu(items, 0, 0), 6);
    EXPECT_EQ(order, QStringList({"Copy", "Paste", "Delete", "Rename", "-", "Select All"}));
}

TEST_F(PopMenuTest, ChoosingASeparatorIsNoChoice)
{
    // Hands back the separator action itself, which PopMenu answers with -1 rather than the
    // separator's index 1.
    MenuTreePopup::setChooser([](QMenu &menu) -> QAction * {
        for (QAction *a : menu.actions())
            if (a->isSeparator())
                return a;
        return nullptr;
    });
    EXPECT_EQ(Program_Module::PopMenu({"A", "-", "B"}, 0, 0), -1);
}

TEST_F(PopMenuTest, EmptyListsOfferNothing)
{
    // A list with no items and one holding only empty strings both leave nothing to show, so the
    // chooser is never called and the result is -1.
    for (const QStringList &items : {QStringList{}, QStringList{"", ""}}) {
        bool shown = false;
        MenuTreePopup::setChooser([&](QMenu &) -> QAction * {
            shown = true;
            return nullptr;
        });
        EXPECT_EQ(Program_Module::PopMenu(items, 0, 0), -1);
        EXPECT_FALSE(shown);
    }
}

TEST_F(PopMenuTest, SubmenusOfATreeAreShown)
{
    MenuNode root;
    // This node has no value of its own and one child, Deep, so it shows as a submenu, the third
    // action of the root menu after Top and the separator line.
    MenuNode sub{QStringLiteral("More"), std::nullopt, false, {MenuNode::entry("Deep", 42)}};
    root.children = {MenuNode::entry("Top", 1), MenuNode::separatorLine(), sub};
    MenuTreePopup::setChooser([](QMenu &menu) -> QAction * {
        QMenu *more = menu.actions().at(2)->menu();
        return more ? more->actions().value(0) : nullptr;
    });
    // exec also finds actions inside submenus: picking Deep yields its value 42.
    EXPECT_EQ(MenuTreePopup::exec(root, QPoint()), 42);
}

TEST_F(PopMenuTest, DisabledEntriesCannotBeChosenAndTickedOnesShowATick)
{
    MenuNode root;
    MenuNode off = MenuNode::entry("Paste", 2);
    off.enabled = false;
    MenuNode ticked = MenuNode::entry("Sync", 3);
    ticked.checked = true;
    // Among the entries, index 1 is the disabled Paste, since entries() skips the separator and
    // Sync is index 2.
    root.children = {MenuNode::entry("Copy", 1), off, MenuNode::separatorLine(), ticked};
    QAction *chosen = nullptr;
    MenuTreePopup::setChooser([&](QMenu &menu) -> QAction * {
        const QList<QAction *> list = entries(menu);
        EXPECT_TRUE(list.at(0)->isEnabled());
        EXPECT_FALSE(list.at(0)->isChecked());
        EXPECT_FALSE(list.at(1)->isEnabled());
        EXPECT_TRUE(list.at(2)->isCheckable());
        EXPECT_TRUE(list.at(2)->isChecked());
        return chosen = list.at(1);
    });
    // The chooser hands back the disabled action, and exec answers nullopt as for no choice.
    // choosableCount counts only enabled entries, Copy and Sync, so 2.
    EXPECT_EQ(MenuTreePopup::exec(root, QPoint()), std::nullopt);
    EXPECT_NE(chosen, nullptr);
    EXPECT_EQ(root.choosableCount(), 2);

    // Only disabled entries: nothing to choose, no menu.
    MenuNode none;
    none.children = {off};
    EXPECT_EQ(none.choosableCount(), 0);
}

// The category names as a library would give them, or none while there is no library.
class TestCategoryNames final : public Declaration_Module::CategoryNames
{
public:
    // An empty optional stands for no library; a list gives the names in category order.
    std::optional<QStringList> categoryNames() const override { return names; }
    std::optional<QStringList> names;
};

class PopCatMenuTest : public PopMenuTest
{
protected:
    void SetUp() override
    {
        QStringList list;
        // Categories 0 to 25, 26 names, so category indexes in these tests run up to 25.
        for (int c = 0; c <= 25; ++c)
            list << QStringLiteral("Category %1").arg(c);
        categories.names = list;
        Declaration_Module::installCategoryNames(&categories);
    }
    void TearDown() override
    {
        PopMenuTest::TearDown();
        // The handlers of all three modes and the names pointer are static, and the handlers
        // capture locals of the test that set them, so each is cleared here.
        for (const char *mode : {"WR", "RN", "BN"})
            Declaration_Module::setCategoryHandler(QString::fromLatin1(mode), {});
        Declaration_Module::installCategoryNames(nullptr);
    }

    struct Applied
    {
        qint64 category = -1, bank = -1, prog = -1;
        int calls = 0;
    };
    void record(const QString &mode, Applied &into)
    {
        Declaration_Module::setCategoryHandler(mode, [&into](qint64 c, qint64 b, qint64 p) {
            // Counts the calls and keeps the arguments of the last one.
            into = {c, b, p, into.calls + 1};
        });
    }
    void choose(int category) // -1: close without a choice
    {
        MenuTreePopup::setChooser([category](QMenu &menu) -> QAction * {
            // The index counts entries only; value() gives nullptr past the end, and a negative
            // category gives nullptr too, both meaning no choice.
            return category < 0 ? nullptr : entries(menu).value(category);
        });
    }

    TestCategoryNames categories;
};

TEST_F(PopCatMenuTest, ShowsTheInstalledNames)
{
    categories.names->replace(7, QStringLiteral("Sync Leads"));
    QStringList shown;
    MenuTreePopup::setChooser([&](QMenu &menu) -> QAction * {
        for (QAction *a : menu.actions())
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return nullptr;
    });
    Declaration_Module::PopCatMenu(QStringLiteral("WR"), 0, 0);
    // All 26 names and no separators; index 7 shows the replaced text, so the menu reads the
    // installed list on each call.
    ASSERT_EQ(shown.size(), 26);
    EXPECT_EQ(shown[0], "Category 0");
    EXPECT_EQ(shown[7], "Sync Leads");
    EXPECT_EQ(shown[25], "Category 25");
}

TEST_F(PopCatMenuTest, WithoutNamesNoMenuShowsAndNothingIsChosen)
{
    Applied wr;
    record(QStringLiteral("WR"), wr);
    int shown = 0;
    MenuTreePopup::setChooser([&](QMenu &menu) -> QAction * {
        ++shown;
        return entries(menu).value(3);
    });
    for (bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "names installed, no library" : "no names installed");
        // With names installed but empty, and with nothing installed, no menu is shown and
        // SetCategory gives -1, even though the chooser would pick index 3.
        categories.names.reset();
        Declaration_Module::installCategoryNames(installed ? &categories : nullptr);
        Declaration_Module::PopCatMenu(QStringLiteral("WR"), 0, 0);
        EXPECT_EQ(ModPop::SetCategory(), -1);
    }
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(wr.calls, 0);
}

TEST_F(PopCatMenuTest, SetCategoryGivesTheChosenCategory)
{
    choose(12);
    // SetCategory returns the index of the chosen entry, here category 12.
    EXPECT_EQ(ModPop::SetCategory(), 12);
    choose(-1);
    EXPECT_EQ(ModPop::SetCategory(), -1);
}

TEST_F(PopCatMenuTest, ChoiceGoesToTheModesHandler)
{
    Applied wr, rn, bn;
    record(QStringLiteral("WR"), wr);
    record(QStringLiteral("RN"), rn);
    record(QStringLiteral("BN"), bn);

    choose(7);
    Declaration_Module::PopCatMenu(QStringLiteral("WR"), 0, 0);
    EXPECT_EQ(wr.calls, 1);
    EXPECT_EQ(wr.category, 7);

    choose(3);
    Declaration_Module::PopCatMenu(QStringLiteral("RN"), 0, 0);
    EXPECT_EQ(rn.calls, 1);
    EXPECT_EQ(rn.category, 3);

    choose(25);
    // Only the handler of the named mode runs. It gets the category, with the bank and program
    // passed through unchanged.
    Declaration_Module::PopCatMenu(QStringLiteral("BN"), 5, 127);
    EXPECT_EQ(bn.calls, 1);
    EXPECT_EQ(bn.category, 25);
    EXPECT_EQ(bn.bank, 5);
    EXPECT_EQ(bn.prog, 127);

    EXPECT_EQ(wr.calls, 1);
    EXPECT_EQ(rn.calls, 1);
}

TEST_F(PopCatMenuTest, NoChoiceUnknownModeOrMissingSlotChangeNothing)
{
    Applied bn, wr;
    record(QStringLiteral("BN"), bn);
    record(QStringLiteral("WR"), wr);

    // None of these reach a handler: no choice, an unknown mode, bank 8 or -1, and program 128.
    // Bank 5 with program 127 in the test above does reach one.
    choose(-1);
    Declaration_Module::PopCatMenu(QStringLiteral("BN"), 1, 1);
    choose(4);
    Declaration_Module::PopCatMenu(QStringLiteral("XX"), 1, 1);
    Declaration_Module::PopCatMenu(QStringLiteral("BN"), 8, 0);
    Declaration_Module::PopCatMenu(QStringLiteral("BN"), -1, 0);
    Declaration_Module::PopCatMenu(QStringLiteral("BN"), 0, 128);
    EXPECT_EQ(bn.calls, 0);
    EXPECT_EQ(wr.calls, 0);
}

} // namespace
