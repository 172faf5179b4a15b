/*
 * Stores the installed Send window in the running session; install returns the window it replaces.
 */
#include "core/app/SendWindow.h"

#include "core/app/Session.h"

#include <utility>

SendWindow *SendWindow::installed() { return session().sendWindow; }

SendWindow *SendWindow::install(SendWindow *window) { return std::exchange(session().sendWindow, window); }
