#pragma once

#include <QtGlobal>

class Library_Class;

// The program library's category names offered as a plain menu.
namespace LibraryCategoryMenu {

// The 26 category names of the library as a menu at the mouse; the chosen category, or -1.
qint64 pop_Category(const Library_Class &library);

} // namespace LibraryCategoryMenu
