#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include <QtGlobal>

// The display going away ends the program from inside, without a quit. Qt's xcb platform ("The
// X11 connection broke") and Xlib's IO error handler ("X connection to :N broken") call exit(1)
// on the main thread; Qt's Wayland platform says "The Wayland connection broke" (or "... a fatal
// error") and calls _exit(1), on its event thread and on the main thread alike. While one of
// these lives, such an end first saves everything without asking and lets go of the lock, as a
// termination signal does: at exit(), whose handlers run with the program's state whole, and at
// the Wayland platform's message, which comes before its _exit. The run holds one from the
// moment its start-up has made the main window until its event loop has ended.
class SaveBeforeExit
{
public:
    SaveBeforeExit();
    ~SaveBeforeExit();
    SaveBeforeExit(const SaveBeforeExit &) = delete;
    SaveBeforeExit &operator=(const SaveBeforeExit &) = delete;

    // Whether a message is the Wayland platform's last before it ends the process.
    static bool isWaylandConnectionLost(const QString &message);

private:
    static void onExit();
    static void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

    // The save, once, on the main thread.
    void save();
    // From another thread: has the main thread save, and waits until it has (a moment at most).
    void saveFromOtherThread();

    // Only the main thread saves: the program's state is its.
    std::thread::id m_thread;
    QtMessageHandler m_previousHandler = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_saved;
    bool m_saveAsked = false;
    bool m_done = false;
};
