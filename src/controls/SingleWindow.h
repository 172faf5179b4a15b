#pragma once

#include "core/app/OpenWindows.h"

#include <QObject>
#include <QWidget>

// Whether SingleWindow::instance() shows the window it makes (it never shows one that exists).
enum class WhenMade { Hidden, Shown };

// What a window of which there is at most one gets by deriving from SingleWindow<T>: its one
// instance, its opening and its bringing to front. The session in use holds the window (its
// OpenWindows), so a session made afresh has none yet. The window is held weakly, so a
// destroyed one leaves no pointer behind; a window that must be gone for the program before
// its destructor ends (its children are deleted after that, and their code may ask for it)
// forgets itself there. A T with a private constructor befriends its SingleWindow. A T that
// needs more than these (a window that may not be reused once closed, one made with arguments)
// declares its own instance() or existing() over these, using adopt() and held().
template <typename T, WhenMade Made = WhenMade::Hidden>
class SingleWindow
{
public:
    // The window while it exists, else null.
    static T *existing() { return held(); }

    // The one window, made when none exists (and then shown when Made is Shown).
    static T *instance()
    {
        if (!held()) {
            T *window = new T;
            adopt(window);
            if constexpr (Made == WhenMade::Shown)
                window->show();
        }
        return held();
    }

    // Opens the window: made when absent (through T's own instance()), shown, raised and activated.
    static T *openWindow()
    {
        T *window = T::instance();
        bringToFront(window);
        return window;
    }

    // Shows the window, raises it above the others and gives it the keyboard.
    static void bringToFront(QWidget *window)
    {
        window->show();
        window->raise();
        window->activateWindow();
    }

protected:
    // The window held now, whatever state it is in; none while no session is in use (for a
    // window that goes after the program's session).
    static T *held()
    {
        const OpenWindows *open = OpenWindows::ofSession();
        return open ? static_cast<T *>(open->held(&s_kind)) : nullptr;
    }
    // Makes this window the one (a window made with arguments, or one that names itself while
    // it is being built).
    static void adopt(T *window)
    {
        OpenWindows *open = OpenWindows::ofSession();
        Q_ASSERT_X(open, "SingleWindow::adopt", "a window made with no session in use");
        if (open)
            open->hold(&s_kind, window);
    }
    // Forgets the window when it is the one held (from its destructor or its accepted close).
    static void forget(const QObject *window)
    {
        OpenWindows *open = OpenWindows::ofSession();
        if (open && open->held(&s_kind) == window)
            open->hold(&s_kind, nullptr);
    }

private:
    // Names T's windows among the session's open windows: its address is one per window class.
    static constexpr char s_kind = 0;
};
