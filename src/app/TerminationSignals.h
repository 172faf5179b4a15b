#pragma once

// SIGTERM, SIGINT and SIGHUP (a logout, a shut-down, Ctrl+C in a terminal) save everything
// without asking and then end the application, so no data is lost.
namespace App {

// Installs the handlers; the work itself runs on the UI thread, from the event loop.
// False when they could not be installed.
bool installTerminationHandlers();

// What a termination signal does once it reaches the event loop: the save-all without asking,
// then the event loop ends.
void onTerminationSignal();

} // namespace App
