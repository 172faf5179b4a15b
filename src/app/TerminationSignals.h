#pragma once

// SIGTERM, SIGINT and SIGHUP (a logout, a shut-down, Ctrl+C in a terminal) save everything
// without asking and then end the application, so no data is lost.
namespace App {

// Installs the handlers; the work itself runs on the UI thread, from the event loop.
// False when they could not be installed.
bool installTerminationHandlers();

// What a termination signal does once it reaches the event loop: the save-all without asking,
// then the event loop ends. During the start-up the main event loop is not running yet (a box
// of the start-up may be waiting for an answer): the program then ends right after the save.
void onTerminationSignal();

// Set by the program around its start-up, before the main event loop runs.
void setStartingUp(bool starting);

} // namespace App
