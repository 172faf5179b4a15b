#pragma once

#include <thread>

// The display going away ends the program from inside its event loop, without a quit: Qt's xcb
// platform ("The X11 connection broke") and Xlib's IO error handler ("X connection to :N
// broken") call exit(1) on the main thread. While one of these lives, such an exit first saves
// everything without asking and lets go of the lock, as a termination signal does; exit()'s
// handlers run with the program's state whole. The run holds one from the moment its start-up
// has made the main window until its event loop has ended.
class SaveBeforeExit
{
public:
    SaveBeforeExit();
    ~SaveBeforeExit();
    SaveBeforeExit(const SaveBeforeExit &) = delete;
    SaveBeforeExit &operator=(const SaveBeforeExit &) = delete;

private:
    static void onExit();

    // Only an exit on this thread saves: the program's state is the main thread's.
    std::thread::id m_thread;
};
