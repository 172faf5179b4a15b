#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Whether SingleWindow::instance() shows the window it makes (it never shows one that exists).
enum class WhenMade { Hidden, Shown };

// What a window of which there is at most one gets by deriving from SingleWindow<T>: its one
// instance, its opening and its bringing to front. The window is held weakly, so a destroyed one
// leaves no pointer behind; a window that must be gone for the program before its destructor
// ends (its children are deleted after that, and their code may ask for it) forgets itself
// there. A T with a private constructor befriends its SingleWindow. A T that needs more than
// these (a window that may not be reused once closed, one made with arguments) declares its own
// instance() or existing() over these, using adopt() and held().
template <typename T, WhenMade Made = WhenMade::Hidden>
class SingleWindow
{
public:
    // The window while it exists, else null.
    static T *existing() { return s_window.data(); }

    // The one window, made when none exists (and then shown when Made is Shown).
    static T *instance()
    {
        if (!s_window) {
            s_window = new T;
            if constexpr (Made == WhenMade::Shown)
                s_window->show();
        }
        return s_window.data();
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
    // The window held now, whatever state it is in.
    static T *held() { return s_window.data(); }
    // Makes this window the one (a window made with arguments, or one that names itself while
    // it is being built).
    static void adopt(T *window) { s_window = window; }
    // Forgets the window when it is the one held (from its destructor or its accepted close).
    static void forget(const QObject *window)
    {
        if (s_window.data() == window)
            s_window = nullptr;
    }

private:
    // The one window per T, reachable from every caller as each window's own pointer was.
    static inline QPointer<T> s_window;
};
