/*
 * Tests the value menus by running Ver_2_Module::Menu_Parameter with MenuTreePopup's chooser
 * replaced. Instead of waiting for a user, the chooser finds the wanted entry by its text anywhere
 * in the menu tree and returns it, or returns null to act as closing the menu. The suite loads the
 * X6 parameter tables once. Each test's TearDown clears the chooser, so later tests see the
 * default again. A separate test checks the arithmetic for the popup corner.
 */
#include "controls/MenuTreePopup.h"
#include "controls/ValueMenuPopup.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_ValueMenus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

namespace {

// Depth-first search by exact text that also descends into submenus, returning the first match, or
// null when no action in the tree has that text.
QAction *actionNamed(QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == text)
            return action;
        if (action->menu())
            if (QAction *found = actionNamed(*action->menu(), text))
                return found;
    }
    return nullptr;
}

class ValueMenuPopupTest : public ::testing::Test {
protected:
    // Loaded once for the whole suite, before any test, because Menu_Parameter looks up the menus
    // for a type in these tables.
    static void SetUpTestSuite() { Ver_2_Module::Load_X6_Parameters(); }
    void TearDown() override { MenuTreePopup::setChooser({}); }

    // The real presenter, showing the menus at the mouse.
    ValueMenuPopup::AtMouse atMouse;
};

TEST_F(ValueMenuPopupTest, CornerMovesLeftByTheOffset)
{
    EXPECT_EQ(ValueMenuPopup::popUpPosition(QPoint(300, 200), 0), QPoint(300, 200));
    // Only x moves, by the offset: 300 - 40 = 260, and y stays 200. An offset of 0 leaves the
    // point as it was.
    EXPECT_EQ(ValueMenuPopup::popUpPosition(QPoint(300, 200), 40), QPoint(260, 200));
}

// The value menus pop up as real menus: submenus hold their entries, the chosen entry's value
// comes back, and closing without a choice gives -1.
TEST_F(ValueMenuPopupTest, MenusShowAndReturnTheChosenValue)
{
    struct Case {
        qint64 type;
        const char *pick;  // nullptr: close without a choice
        const char *submenu;
        qint64 expected;
    };
    const Case cases[] = {
        {7, "Osc Slop", "OSCILLATORS", 49},   {77, "Sequencer Slew", nullptr, 53}, {17, "Audio Out", nullptr, 22},
        {17, "Velocity", "CONTROLS", 18},     {40, "RING MOD", nullptr, 11},       {83, "C3", nullptr, 60},
        {7, nullptr, nullptr, -1},            {17, nullptr, nullptr, -1},          {40, nullptr, nullptr, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        QString underMenu;
        // Besides picking, the chooser notes the title of the submenu that holds the picked action
        // when its parent is not the top menu, so an entry at top level leaves underMenu empty.
        MenuTreePopup::setChooser([&](QMenu &menu) -> QAction * {
            if (!c.pick)
                return nullptr;
            QAction *action = actionNamed(menu, QString::fromLatin1(c.pick));
            if (action && action->parent() != &menu)
                underMenu = qobject_cast<QMenu *>(action->parent())->title();
            return action;
        });
        // Menu_Parameter with the chooser in place gives the chosen entry's value, or -1 when the
        // chooser returned null.
        EXPECT_EQ(Ver_2_Module::Menu_Parameter(c.type, 0), c.expected);
        EXPECT_EQ(underMenu, c.submenu ? QString::fromLatin1(c.submenu) : QString());
    }
}

} // namespace
