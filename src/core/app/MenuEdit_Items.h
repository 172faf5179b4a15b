#pragma once

#include <QString>

#include <vector>

// The items of the main window's menu bar, as data: ten menus left to right, items top to
// bottom, submenus holding their own items. Keys are written the portable Qt way: the menu
// command key is "Ctrl", the option key "Alt" and the control key "Meta" (which Qt maps to the
// Control key on macOS, where "Ctrl" is the Command key); empty for none.
namespace MenuEdit_Items {

// Where the platform may put an item instead of its menu.
enum class Role { Normal, Preferences, About, Quit };

struct Item
{
    QString name;    // the handler is found by it; separators are named too
    QString caption; // "-" for a separator; "&" marks the access letter
    QString key;
    int index = -1;  // members of an item array: 0-7; every other item: -1
    Role role = Role::Normal;
    std::vector<Item> children; // a submenu's items

    bool isSeparator() const { return caption == QLatin1String("-"); }
    bool isSubmenu() const { return !children.empty(); }
    // An item that runs a command: neither a separator nor a submenu.
    bool isCommand() const { return !isSeparator() && !isSubmenu(); }
};

struct Menu
{
    QString name;
    QString caption;
    std::vector<Item> items;
};

// The makers the menus are written with: a command (its caption and key, and its index when it
// is a member of an item array), a named separator, and a submenu of items.
Item command(const char *name, const QString &caption, const char *key = "", int index = -1);
Item separator(const char *name);
Item submenu(const char *name, const QString &caption, std::vector<Item> children, int index = -1);

// File, Edit, MIDI, Voice, Sequencer, Snap Shots, Sound Generators, Templates, Options, Help.
const std::vector<Menu> &menus();

} // namespace MenuEdit_Items
