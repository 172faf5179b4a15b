#pragma once

#include "core/midi/TimerService.h"

#include <QElapsedTimer>

#include <memory>

class QApplication;
class QMainWindow;
class UserMessageBox;

namespace App {

// Builds the global state, opens the main window and runs the event loop. Returns 1 without
// opening a window when the start-up could not be completed. started is the clock main()
// started, for the first-paint report (not valid: the report's clock starts here).
int run(QApplication &qapp, const QElapsedTimer &started = {});

// When the start-up opens the MIDI connection (and makes the MIDI setup window, hidden):
// before the main window is made, or once the shown window has been painted for the first
// time, so the user does not wait for the MIDI service. The program itself starts the second
// way.
enum class MidiStart { BeforeWindow, AfterFirstPaint };

// The start-up up to the first shown main window, without the event loop: the window, or
// nullptr when the start-up failed (the user has been told why,
// through UserMessage). The caller owns the window. The main window's timers come from
// mainWindowTimers (tests pass hand-driven ones); the other windows' are Qt's.
QMainWindow *startUp(MidiStart midi = MidiStart::BeforeWindow,
                     const TimerService &mainWindowTimers = TimerService::qt());

// Opens the MIDI connection now when a start-up left it for after the first paint and it has
// not been opened yet; otherwise does nothing. The quit's save runs it first, so the MIDI
// settings it writes are the ones the connection read. False when the connection step failed:
// the user has been told, and the event loop has been asked to end with 1.
bool finishStartUp();

// The windows through which the core talks to the user: the message box of UserMessage and the
// file dialogs. run() installs them before the start-up. The message box is installed for as
// long as the caller holds it.
[[nodiscard]] std::unique_ptr<UserMessageBox> installWindowServices();

} // namespace App
