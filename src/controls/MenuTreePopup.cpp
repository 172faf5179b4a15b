/*
 * Builds a QMenu from a tree of MenuNode values and runs it, returning the tag of the chosen item.
 * The session holds an optional chooser; when one is set it picks the action instead of a real
 * popup, otherwise the menu runs at the given global position.
 */
#include "controls/MenuTreePopup.h"

#include "core/app/Session.h"

#include <QAction>
#include <QMenu>

namespace MenuTreePopup {

// The session's choosing: the chooser a test set, none in the program.
struct Choosing
{
    Chooser chooser;
};

namespace {

// Created on first use in the session, so each session starts with no chooser.
Chooser &chooser()
{
    std::shared_ptr<Choosing> &held = session().menuChoosing;
    if (!held)
        held = std::make_shared<Choosing>();
    return held->chooser;
}

} // namespace

// Builds the menu recursively: separators and submenus as found, and each leaf as an action whose
// data is its tag when it has one.
void fill(QMenu &menu, const MenuNode &root)
{
    for (const MenuNode &node : root.children) {
        if (node.separator) {
            menu.addSeparator();
        } else if (node.isSubmenu()) {
            fill(*menu.addMenu(node.text), node);
        } else {
            QAction *action = menu.addAction(node.text);
            if (node.tag)
                action->setData(QVariant::fromValue<qint64>(*node.tag));
            action->setEnabled(node.enabled);
            if (node.checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
    }
}

std::optional<qint64> exec(const MenuNode &root, const QPoint &globalPos,
                           const std::function<void(QMenu &menu)> &opened)
{
    // Nothing to choose: no menu at all, rather than an empty frame to click away.
    if (root.choosableCount() == 0)
        return std::nullopt;
    QMenu menu;
    fill(menu, root);
    if (opened)
        opened(menu);
    const Chooser choose = chooser();
    // A chooser set with setChooser replaces the real popup and picks the action itself.
    QAction *chosen = choose ? choose(menu) : menu.exec(globalPos);
    // A separator, a disabled item or an item without a tag gives no result, just as cancelling
    // the menu does.
    if (!chosen || chosen->isSeparator() || !chosen->isEnabled() || !chosen->data().isValid())
        return std::nullopt;
    return chosen->data().value<qint64>();
}

// An empty function brings back the real popup.
void setChooser(Chooser c)
{
    chooser() = std::move(c);
}

} // namespace MenuTreePopup
