#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// A pop-up menu as plain data: a tree of entries, each with its text and an optional tag
// that identifies the choice. The Qt layer (controls/MenuTreePopup.h) shows such a tree as a
// QMenu; keeping the tree apart lets the menus be checked without opening one.
struct MenuNode
{
    QString text;
    std::optional<qint64> tag;      // no tag: a separator, a submenu, or the root
    bool separator = false;
    std::vector<MenuNode> children; // non-empty for a submenu (and for the root)
    bool enabled = true;            // a disabled entry is shown but cannot be chosen
    bool checked = false;           // shown with a tick

    static MenuNode entry(const QString &text, qint64 tag) { return MenuNode{text, tag, false, {}}; }
    static MenuNode separatorLine() { return MenuNode{QStringLiteral("-"), std::nullopt, true, {}}; }

    bool isSubmenu() const { return !separator && !children.empty(); }
    // Entries a user can choose (enabled ones), counted through every submenu.
    qsizetype choosableCount() const;
};
