#pragma once

#include <QString>

#include <vector>

// The items of the application's default menu bar, as data: menus left to right, items top to
// bottom. The key is written the portable Qt way ("Ctrl+Z", "F8"); empty for none.
namespace MenuBarApp_Items {

struct Item
{
    QString name;    // finds the handler; separators are named too
    QString caption; // "-" for a separator
    QString key;
    bool isSeparator() const { return caption == QLatin1String("-"); }
};

struct Menu
{
    QString name;
    QString caption;
    std::vector<Item> items;
};

const std::vector<Menu> &menus();

} // namespace MenuBarApp_Items
