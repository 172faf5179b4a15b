#pragma once

#include <QString>

// SIGTERM, SIGINT and SIGHUP (a logout, a shut-down, Ctrl+C in a terminal) save everything
// without asking and then end the process, so no data is lost and nothing keeps it alive.
namespace App {

// Installs the handlers; the work itself runs on the UI thread, from whichever event loop
// runs (the main one or a box's). Signals that come within about 2 s of the first are part of
// the same end (a desktop session that ends sends SIGTERM and SIGHUP together, a closed terminal
// two SIGHUPs) and change nothing. A signal that comes later ends the process at once, in the
// handler, with status 1, also while the first one's save is still going on; the lock file at
// lockFile (empty: none) goes with it. False when they could not be installed.
bool installTerminationHandlers(const QString &lockFile = QString());

// What a termination signal does once it reaches an event loop: the save-all without asking.
// Returns the exit status the process ends with: 0 when everything was saved, 1 when
// something could not be (each reason has been written to standard error).
int onTerminationSignal();

// onTerminationSignal's save, then the lock goes (and what the program wrote is flushed): what
// every end that asks nothing does before the process ends. Returns the save's status.
int saveAndLetGoOfLock();

// A session that ends: saveAndLetGoOfLock, then the process ends at once with its status,
// whatever box or event loop runs. For every end that asks nothing (a
// termination signal, a session manager's end of the session).
[[noreturn]] void endWithoutAsking();

} // namespace App
