#pragma once

class QApplication;

namespace App {

// Builds the global state, opens the main window and runs the event loop.
int run(QApplication &qapp);

} // namespace App
