/*
 * Talks to an X server directly over xcb: the constructor connects and finds the root window of
 * the display's screen, and every public query checks connected() first. Each request is a cookie
 * followed by a blocking reply call, with replies held in Owned so they are freed on every return
 * path. Windows are found by listing the root's children and keeping the mapped ones whose
 * _NET_WM_PID matches; close requests and key presses are built as 32-byte core events and sent
 * through send(), which waits for the server's verdict.
 */
#include "ProgramWindows.h"

#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Every core event is 32 bytes long on the wire.
static_assert(sizeof(xcb_key_press_event_t) == 32 && sizeof(xcb_client_message_event_t) == 32);

// A reply libxcb allocated, freed when it goes.
template <typename Reply>
struct Owned
{
    Reply *reply;
    // A reply call gives null when its request failed; freeing null does nothing.
    ~Owned() { std::free(reply); }
    Reply *operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

} // namespace

ProgramWindows::ProgramWindows(const QString &display)
{
    const QByteArray name = display.toLocal8Bit();
    int screenNumber = 0;
    m_connection = xcb_connect(name.constData(), &screenNumber);
    // On error m_root stays 0, so connected() is false; the destructor still releases the
    // connection.
    if (xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // xcb_connect reports the screen number from the display name (":0.1" gives 1); the iterator
    // steps that many screens and stops early if the setup lists fewer.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem > 0)
        m_root = screens.data->root;
}

ProgramWindows::~ProgramWindows()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool ProgramWindows::connected() const
{
    return m_connection && !xcb_connection_has_error(m_connection) && m_root != 0;
}

std::uint32_t ProgramWindows::atom(const char *name) const
{
    const Owned<xcb_intern_atom_reply_t> reply{
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr)};
    return reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> ProgramWindows::shown(qint64 processId) const
{
    std::vector<std::uint32_t> windows;
    if (!connected())
        return windows;
    const xcb_atom_t pidAtom = atom("_NET_WM_PID");
    const Owned<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr)};
    if (!tree)
        return windows;
    const xcb_window_t *children = xcb_query_tree_children(tree.reply);
    // Children come in stacking order, bottom first, and the result keeps that order.
    for (int i = 0; i < xcb_query_tree_children_length(tree.reply); ++i) {
        const xcb_window_t window = children[i];
        const Owned<xcb_get_window_attributes_reply_t> attributes{
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr)};
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const Owned<xcb_get_property_reply_t> pid{xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr)};
        if (!pid || xcb_get_property_value_length(pid.reply) != 4)
            continue;
        std::uint32_t value = 0;
        std::memcpy(&value, xcb_get_property_value(pid.reply), sizeof value);
        if (qint64(value) == processId)
            windows.push_back(window);
    }
    return windows;
}

int ProgramWindows::width(std::uint32_t window) const
{
    if (!connected())
        return 0;
    const Owned<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr)};
    return geometry ? geometry->width : 0;
}

bool ProgramWindows::requestClose(std::uint32_t window) const
{
    if (!connected())
        return false;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // An empty event mask delivers the message to the client that created the window.
    return send(window, XCB_EVENT_MASK_NO_EVENT, &message);
}

bool ProgramWindows::hasFocus(std::uint32_t window) const
{
    if (!connected())
        return false;
    const Owned<xcb_get_input_focus_reply_t> focus{xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)};
    return focus && focus->focus == window;
}

bool ProgramWindows::pressKey(std::uint32_t window, std::uint32_t keySymbol, int patienceMs, Modifier modifiers) const
{
    if (!connected() || !QTest::qWaitFor([&] { return hasFocus(window); }, patienceMs))
        return false;
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    // Keycodes run from min to max inclusive, for example 8 to 255 gives 248 codes, with
    // keysyms_per_keycode symbols listed for each.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const Owned<xcb_get_keyboard_mapping_reply_t> mapping{xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, std::uint8_t(count)), nullptr)};
    if (!mapping)
        return false;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping.reply);
    const int perCode = mapping->keysyms_per_keycode;
    xcb_keycode_t code = 0;
    // The outer loop ends at the first keycode that carries the symbol in any column; X keycodes
    // start at 8 or above, so 0 can mark "not found".
    for (int i = 0; i < count && code == 0; ++i) {
        for (int j = 0; j < perCode; ++j) {
            if (symbols[i * perCode + j] == keySymbol)
                code = xcb_keycode_t(setup->min_keycode + i);
        }
    }
    if (code == 0)
        return false;
    xcb_key_press_event_t key = {};
    key.detail = code;
    key.time = XCB_CURRENT_TIME;
    key.root = m_root;
    key.event = window;
    key.same_screen = 1;
    // The same event goes out twice, as a press and then with only its type changed to a release;
    // the result is true only when both were accepted.
    key.state = modifiers;
    key.response_type = XCB_KEY_PRESS;
    const bool pressed = send(window, XCB_EVENT_MASK_KEY_PRESS, &key);
    key.response_type = XCB_KEY_RELEASE;
    return send(window, XCB_EVENT_MASK_KEY_RELEASE, &key) && pressed;
}

bool ProgramWindows::send(std::uint32_t window, std::uint32_t eventMask, const void *event) const
{
    // The event is copied into exactly 32 bytes, the size the static_assert checks, because
    // xcb_send_event always sends 32 bytes from its buffer.
    char wire[32] = {};
    std::memcpy(wire, event, sizeof wire);
    const xcb_void_cookie_t sent = xcb_send_event_checked(m_connection, 0, window, eventMask, wire);
    // The checked send plus xcb_request_check waits for the server's answer, so an error such as a
    // window that no longer exists turns into false; the error is freed, and afterwards its
    // pointer is only compared.
    xcb_generic_error_t *error = xcb_request_check(m_connection, sent);
    std::free(error);
    return error == nullptr;
}
