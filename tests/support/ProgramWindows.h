#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct xcb_connection_t;

// The top-level windows a program shows on an X server, seen from outside as a window manager
// sees them (the server has none of its own): found by the process id Qt puts on each
// (_NET_WM_PID), and closed as a window manager's close button closes one.
class ProgramWindows
{
public:
    // Connects to the display (":N"); connected() says whether that worked.
    explicit ProgramWindows(const QString &display);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    bool connected() const;
    // The process's windows on screen (mapped), in the server's stacking order, bottom first.
    std::vector<std::uint32_t> shown(qint64 processId) const;
    // The window's width; 0 when unknown.
    int width(std::uint32_t window) const;
    // Asks the window to close (WM_DELETE_WINDOW); false when it takes no such request.
    bool requestClose(std::uint32_t window) const;
    // The modifier keys a key press may hold down (X's state bits).
    enum Modifier : std::uint16_t { NoModifier = 0, Alt = 0x0008 /* Mod1 */ };

    // Whether the window has the keyboard's input focus.
    bool hasFocus(std::uint32_t window) const;
    // Presses and lets go of the key with this key symbol (XK_Return: 0xff0d), with the
    // modifiers held, in the window once it has the input focus (the test's event loop turns
    // meanwhile); false when the focus did not come within patienceMs or the keyboard has no
    // such key. Qt hands a key to the window its program last saw take the focus: a new box is
    // on screen a moment before it takes it (Qt asks for the focus only once it has seen the box
    // mapped), and a key sent in that moment goes to the window behind, which the box blocks.
    bool pressKey(std::uint32_t window, std::uint32_t keySymbol, int patienceMs, Modifier modifiers = NoModifier) const;

private:
    std::uint32_t atom(const char *name) const;
    bool send(std::uint32_t window, std::uint32_t eventMask, const void *event) const;

    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_root = 0;
};
