#pragma once

// Watches the X server for the first map of a program's top-level window, as a user sees a
// window appear: from outside the program, on the root window's structure events. Works where
// DISPLAY names an X server (Xvfb for the benchmarks) and the benchmark was built with xcb;
// isValid() is false elsewhere.
#include <QElapsedTimer>
#include <QString>

#if defined(CORVANEL_BENCH_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <poll.h>

class WindowMapWatch
{
public:
    WindowMapWatch()
    {
        if (!std::getenv("DISPLAY"))
            return;
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return;
        }
        m_connection = connection;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr),
            &std::free);
        m_pidAtom = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        xcb_flush(m_connection);
    }

    ~WindowMapWatch()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    WindowMapWatch(const WindowMapWatch &) = delete;
    WindowMapWatch &operator=(const WindowMapWatch &) = delete;

    bool isValid() const { return m_connection && m_pidAtom != XCB_ATOM_NONE; }

    // Drops the events of earlier runs.
    void discard()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // Waits for the first map of a managed top-level window (not a popup) of the process; the
    // clock's reading when the event arrived, or -1 when none came within the patience or the
    // process ended (`alive`).
    template <typename Alive>
    double waitForMap(qint64 pid, const QElapsedTimer &clock, int patienceMs, Alive alive)
    {
        QElapsedTimer patience;
        patience.start();
        while (patience.elapsed() < patienceMs) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const double at = double(clock.nsecsElapsed()) / 1e6;
                std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
                if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY)
                    continue;
                const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
                if (!map->override_redirect && pidOf(map->window) == pid)
                    return at;
            }
            if (xcb_connection_has_error(m_connection) || !alive())
                return -1;
            pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&fd, 1, 20);
        }
        return -1;
    }

private:
    qint64 pidOf(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                                   nullptr),
            &std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) < 4)
            return -1;
        uint32_t pid = 0;
        std::memcpy(&pid, xcb_get_property_value(reply.get()), sizeof pid);
        return qint64(pid);
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
};

#else

class WindowMapWatch
{
public:
    bool isValid() const { return false; }
    void discard() {}
    template <typename Alive>
    double waitForMap(qint64, const QElapsedTimer &, int, Alive)
    {
        return -1;
    }
};

#endif
