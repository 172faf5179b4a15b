#pragma once

#include "core/app/MenuTree.h"

#include <QtGlobal>

// Value menus: a value field's parameter is changed by picking its new value from a pop-up menu.
// The builders make the menu trees; the Menu_ functions pop the tree up at the mouse and return
// the chosen value, or -1 when nothing was chosen.
namespace Ver_2_Module {

// The tree for a value-text type: destinations (7 without, 77 with the slew item), sources (17),
// or a flat list of the value texts from 0 up to the first value without a text (at most 0-100).
MenuNode ParameterMenuTree(qint64 type);
MenuNode DestinationMenuTree(bool withSlew);
MenuNode SourcesMenuTree();

qint64 Menu_Parameter(qint64 type, qint64 xOffset);
qint64 Menu_Destination(qint64 xOffset, bool withSlew);
qint64 Menu_Sources(qint64 xOffset);

} // namespace Ver_2_Module
