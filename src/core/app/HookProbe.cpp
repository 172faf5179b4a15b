/*
 * Holds the session's installed hook list and answers questions by hook name, treating a missing
 * session or missing list as not installed.
 */
#include "core/app/HookProbe.h"

#include "core/app/Session.h"

#include <utility>

namespace HookProbe {

const Hooks *hooks() { return hasSession() ? session().hookProbe : nullptr; }

// Swaps the session's pointer without testing hasSession(), returning the old one.
const Hooks *install(const Hooks *hooks) { return std::exchange(session().hookProbe, hooks); }

bool isInstalled(const QString &name)
{
    const Hooks *installed = hooks();
    return installed != nullptr && installed->isInstalled(name);
}

} // namespace HookProbe
