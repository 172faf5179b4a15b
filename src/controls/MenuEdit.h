#pragma once

#include <QHash>
#include <QMenuBar>
#include <QString>

#include "core/app/MenuEdit_Items.h"

#include <functional>
#include <vector>

class QAction;
class QMenu;

// The main window's menu bar: the ten menus of MenuEdit_Items, built once. An item does
// nothing by itself: choosing it (or pressing its key while the main window is in front) hands
// the item's name, and for a member of an item array its index, to `chosen`.
class MenuEdit : public QMenuBar
{
    Q_OBJECT
public:
    // The main window's bar, made for the given window, which owns it.
    explicit MenuEdit(QWidget *window);
    ~MenuEdit() override;

    // The item of that name (letter case not counted), and for an array member that index;
    // nullptr when there is none. Separators and submenu parents are found too.
    QAction *item(const QString &name, int index = -1) const;
    // A menu title's or a submenu parent's menu, by the item's name.
    QMenu *menuNamed(const QString &name) const;
    // Every item that runs a command, in bar order.
    const QList<QAction *> &commandItems() const { return m_commands; }

    // Where a choice goes: the item's name as the bar writes it, and the index (-1 outside the
    // item arrays).
    std::function<void(const QString &name, int index)> chosen;

protected:
    // A bar of other menus (another window's), built the same way.
    MenuEdit(QWidget *window, const std::vector<MenuEdit_Items::Menu> &menus);

private:
    void Constructor(const std::vector<MenuEdit_Items::Menu> &menus);

    QMultiHash<QString, QAction *> m_items; // by lower-case name
    QHash<QString, QMenu *> m_menus;        // by lower-case name
    QList<QAction *> m_commands;
};
