#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

// The windows of which there is at most one (SingleWindow<T> in the controls): each kind's one
// window while it exists. Held weakly, so a destroyed window leaves no pointer behind. A kind is
// named by the address of an object that is constant per window class.
class OpenWindows
{
public:
    using Kind = const void *;

    // The window held for the kind, else null.
    QObject *held(Kind kind) const;
    // Makes the window the one of its kind (null: none).
    void hold(Kind kind, QObject *window);
    // Deletes every window held, the one made last first; a window that goes with another one
    // (its child) is not deleted twice. Only a window a destructor makes meanwhile is held after.
    void deleteAll();

    // The running session's, or null when no session is in use: a window destroyed after the
    // last session went, or while it goes, reaches no freed session.
    static OpenWindows *ofSession();

private:
    struct Entry
    {
        Kind kind;
        QPointer<QObject> window;
    };
    // In the order the windows were made the one of their kind, the latest last.
    std::vector<Entry> m_entries;
};
