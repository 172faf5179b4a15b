#pragma once

class QMenuBar;

// Closing a menu of a menu bar with Escape leaves Qt's menu bar in its keyboard mode: the bar
// keeps the keys, so the letter keys no longer play and the space bar opens the menu again.
// After such an Escape the keyboard goes back to the widget that had it before the menu
// opened (or to the bar's window), as the window's keys expect.
namespace MenuEscape {

// Watches every menu of the bar (menus added later are not watched).
void install(QMenuBar *bar);

} // namespace MenuEscape
