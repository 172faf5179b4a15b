#pragma once

class QApplication;
class QMainWindow;

namespace App {

// Builds the global state, opens the main window and runs the event loop. Returns 1 without
// opening a window when the start-up could not be completed.
int run(QApplication &qapp);

// The start-up up to the first shown main window, without the event loop: the window, or
// nullptr when the start-up failed (the user has been told why,
// through UserMessage). The caller owns the window.
QMainWindow *startUp();

// The windows through which the core talks to the user: the message box of UserMessage and the
// file dialogs. run() installs them before the start-up.
void installWindowServices();

} // namespace App
