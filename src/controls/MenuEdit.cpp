/*
 * A menu bar built from a table of menus whose items may be separators, submenus or commands.
 * Every command's trigger hands its name and index to the chosen callback, doing nothing while
 * chosen is unset. Items and menus are kept in hashes by lower-case name, so look-ups ignore
 * letter case, and items sharing a name are told apart by an "index" property.
 */
#include "controls/MenuEdit.h"

#include "controls/MenuEscape.h"
#include "core/app/MenuEdit_Items.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

// Roles let Qt move Preferences, About and Quit to the platform's application menu; Normal maps to
// no role.
QAction::MenuRole menuRole(MenuEdit_Items::Role role)
{
    switch (role) {
    case MenuEdit_Items::Role::Preferences: return QAction::PreferencesRole;
    case MenuEdit_Items::Role::About: return QAction::AboutRole;
    case MenuEdit_Items::Role::Quit: return QAction::QuitRole;
    case MenuEdit_Items::Role::Normal: break;
    }
    return QAction::NoRole;
}

} // namespace

MenuEdit::MenuEdit(QWidget *window)
    : MenuEdit(window, MenuEdit_Items::menus())
{
    setObjectName(QStringLiteral("MenuEdit"));
}

MenuEdit::MenuEdit(QWidget *window, const std::vector<MenuEdit_Items::Menu> &menus)
    : QMenuBar(window)
{
    Constructor(menus);
    MenuEscape::install(this);
}

MenuEdit::~MenuEdit() = default;

void MenuEdit::Constructor(const std::vector<MenuEdit_Items::Menu> &menus)
{
    // Items are appended in table order, so each menu lists them in the order of creation.
    std::function<void(QMenu *, const MenuEdit_Items::Item &)> add = [&](QMenu *menu, const MenuEdit_Items::Item &item) {
        QAction *action = nullptr;
        if (item.isSeparator()) {
            action = menu->addSeparator();
        } else if (item.isSubmenu()) {
            QMenu *sub = menu->addMenu(item.caption);
            sub->setObjectName(item.name);
            // Submenus are registered both as menus and, through their menu action, as items.
            m_menus.insert(item.name.toLower(), sub);
            action = sub->menuAction();
            for (const auto &child : item.children)
                add(sub, child);
        } else {
            action = menu->addAction(item.caption);
            if (!item.key.isEmpty())
                action->setShortcut(QKeySequence(item.key, QKeySequence::PortableText));
            action->setMenuRole(menuRole(item.role));
            const QString name = item.name;
            const int index = item.index;
            // chosen is read when the item fires, so it can be set after the bar is built.
            connect(action, &QAction::triggered, this, [this, name, index] {
                if (chosen)
                    chosen(name, index);
            });
            m_commands << action;
        }
        action->setObjectName(item.name);
        action->setProperty("index", item.index);
        // A multi-hash keeps every member of an item array under the same name; item() then picks
        // one by its index.
        m_items.insert(item.name.toLower(), action);
    };
    for (const auto &menu : menus) {
        QMenu *qmenu = addMenu(menu.caption);
        qmenu->setObjectName(menu.name);
        qmenu->menuAction()->setObjectName(menu.name);
        m_menus.insert(menu.name.toLower(), qmenu);
        m_items.insert(menu.name.toLower(), qmenu->menuAction());
        for (const auto &item : menu.items)
            add(qmenu, item);
    }
}

// Compares each same-named action's "index" property; for example item("x", 2) returns the action
// whose property is 2, and nullptr when none matches.
QAction *MenuEdit::item(const QString &name, int index) const
{
    const auto found = m_items.values(name.toLower());
    for (QAction *action : found) {
        if (action->property("index").toInt() == index)
            return action;
    }
    return nullptr;
}

QMenu *MenuEdit::menuNamed(const QString &name) const
{
    return m_menus.value(name.toLower());
}
