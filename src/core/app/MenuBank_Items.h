#pragma once

#include "core/app/MenuEdit_Items.h"

#include <vector>

// The items of the Program Bank Manager's menu bar, as data: eight menus left to right (File,
// Bank, Librarian, MIDI, Sound Generators, Options, View, Help), items top to bottom. Keys are
// written the portable Qt way, as in the main window's table.
namespace MenuBank_Items {

const std::vector<MenuEdit_Items::Menu> &menus();

// The item that has no command: shown greyed, choosing it does nothing.
inline constexpr const char *NoCommandItem = "FileReplaceFactoryF1F4banks";

} // namespace MenuBank_Items
