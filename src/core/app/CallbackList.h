#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "core/app/Registration.h"

// The callbacks that registered with a registry of the session, each for as long as the
// Registration add returned lives. call runs them in the order they registered.
//
// A callback may add or remove callbacks while it runs: call works through the callbacks
// registered when it began, in their order, skipping any whose registration has gone meanwhile
// (a callback that closes a window takes the window's callbacks with it; they are not run with
// the window gone). One added during a call first runs in the next call.
//
// The callbacks are held apart from the list, which the registrations hold only weakly: a
// registration that outlives its list (a panel made in an earlier session, the program's windows
// as the session goes at quit) touches nothing when it goes.
template <typename... Args>
class CallbackList
{
public:
    using Callback = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList &) = delete;
    CallbackList &operator=(const CallbackList &) = delete;

    // Registers callback until the registration goes (or is reset).
    [[nodiscard]] Registration add(Callback callback)
    {
        const int id = m_held->nextId++;
        m_held->callbacks.emplace(id, std::move(callback));
        return Registration(m_held, [id](Held &held) { held.callbacks.erase(id); });
    }

    // Whether no callback is registered.
    bool empty() const { return m_held->callbacks.empty(); }

    // Runs every callback registered (an empty one is skipped) with args.
    void call(Args... args) const
    {
        // Held for the whole call: a callback may take the list away.
        const std::shared_ptr<Held> held = m_held;
        const std::map<int, Callback> registered = held->callbacks;
        for (const auto &[id, callback] : registered) {
            if (callback && held->callbacks.contains(id))
                callback(args...);
        }
    }

private:
    struct Held
    {
        std::map<int, Callback> callbacks;
        int nextId = 1;
    };
    std::shared_ptr<Held> m_held = std::make_shared<Held>();
};
