#include "core/app/OpenWindows.h"

#include "core/app/Session.h"

#include <algorithm>

QObject *OpenWindows::held(Kind kind) const
{
    for (const Entry &entry : m_entries)
        if (entry.kind == kind)
            return entry.window.data();
    return nullptr;
}

void OpenWindows::hold(Kind kind, QObject *window)
{
    std::erase_if(m_entries, [kind](const Entry &entry) { return entry.kind == kind; });
    if (window)
        m_entries.push_back({kind, window});
}

void OpenWindows::deleteAll()
{
    // Taken out first: a destructor that forgets its window, or makes another one, changes
    // the list under the loop.
    std::vector<Entry> entries;
    entries.swap(m_entries);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        delete it->window.data();
}

OpenWindows *OpenWindows::ofSession()
{
    return hasSession() ? &session().openWindows : nullptr;
}
