#pragma once

#include "core/app/MenuTree.h"

#include <QPoint>

#include <functional>
#include <optional>

class QAction;
class QMenu;

// Shows a MenuNode tree as a QMenu and waits for the choice.
namespace MenuTreePopup {

// Fills a QMenu from the tree; each entry's action carries its tag as data.
void fill(QMenu &menu, const MenuNode &root);

// Pops the tree up with its top-left corner at the global position and returns the tag of the
// chosen entry, or nothing when the menu closed without a choice. A tree with nothing to
// choose shows no menu. `opened`, when given, gets the filled menu just before it shows, and
// may keep it up to date while it is open.
std::optional<qint64> exec(const MenuNode &root, const QPoint &globalPos,
                           const std::function<void(QMenu &menu)> &opened = {});

// Tests choose in place of a person: the chooser gets the filled menu and returns the action to
// trigger (nullptr: the menu closes without a choice). An empty function restores the real popup.
// The chooser is the running session's, so a test's chooser ends with its session.
using Chooser = std::function<QAction *(QMenu &menu)>;
void setChooser(Chooser chooser);

} // namespace MenuTreePopup
