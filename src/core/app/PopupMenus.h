#pragma once

#include "core/app/MenuTree.h"

#include <QStringList>

// The data side of the shared pop-up menus: the list menu of Program_Module::PopMenu and the
// category menu of Declaration_Module::PopCatMenu (the Qt side is in controls/PopupMenus.h).
namespace Program_Module {

// One entry per text, tagged with its position + 1; "-" gives a separator, an empty text nothing.
MenuNode PopMenuTree(const QStringList &items);

// The position in the item list of the chosen entry's tag, or -1 for no choice (or tag 0).
qint64 PopMenuResult(std::optional<qint64> chosenTag);

} // namespace Program_Module

namespace Declaration_Module {

// The 26 program categories, in order, each tagged with its number; no separator.
MenuNode CategoryMenuTree(const QStringList &categoryNames);

} // namespace Declaration_Module
