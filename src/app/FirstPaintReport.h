#pragma once

class QApplication;
class QWidget;

// A measuring aid for the start-up benchmark, out of the user's way: with the environment
// variable CORVANEL_REPORT_FIRST_PAINT set, the program writes "first-paint <ms>" on its
// standard output once its main window has been painted for the first time (ms since main()
// began), and with the value "quit" it then ends at once, saving nothing. Without the variable
// nothing is installed.
namespace FirstPaintReport {

// The environment variable's name.
inline constexpr const char *Variable = "CORVANEL_REPORT_FIRST_PAINT";

// Starts the clock; the first thing main() does.
void startClock();

// When the variable is set, watches for the first paint of a main window (QMainWindow); call
// before the start-up opens it. Does nothing otherwise.
void watch(QApplication &app);

} // namespace FirstPaintReport
