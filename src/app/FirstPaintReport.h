#pragma once

#include <QElapsedTimer>

#include <functional>

class QApplication;

// A measuring aid for the start-up benchmark, out of the user's way: with the environment
// variable CORVANEL_REPORT_FIRST_PAINT set, the program writes "first-paint <ms>" on its
// standard output once its main window has been painted for the first time (ms since main()
// began), and with the value "quit" it then ends at once, saving nothing (the MIDI client is
// closed first, so a JACK server does not wait for it). Without the variable nothing is
// installed.
namespace FirstPaintReport {

// The environment variable's name.
inline constexpr const char *Variable = "CORVANEL_REPORT_FIRST_PAINT";

// A clock started now; the first thing main() does, handing it on to watch().
QElapsedTimer startClock();

// When the variable is set, watches for the first paint of a main window (QMainWindow) and
// reports the time on the started clock (one started now when it is not valid); call before
// the start-up opens the window. closeMidi closes the MIDI client before a "quit" ends the
// process. Does nothing without the variable.
void watch(QApplication &app, QElapsedTimer started, std::function<void()> closeMidi);

} // namespace FirstPaintReport
