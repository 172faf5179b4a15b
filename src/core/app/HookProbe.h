#pragma once

#include <QString>

// Whether a hook across the core/window boundary is installed now, asked by its name on the
// shell's hook list: the windows' menus keep the items that wait for one greyed until it is.
// The shell answers from that list and the start-up installs it.
namespace HookProbe {

class Hooks
{
public:
    virtual ~Hooks() = default;
    // Whether the hook of that name is installed now; false for a name that is no hook.
    virtual bool isInstalled(const QString &name) const = 0;
};

// The installed hooks, the running session's (session().hookProbe); nullptr while none are.
const Hooks *hooks();
// Installs them (nullptr: none) and returns the ones installed before.
const Hooks *install(const Hooks *hooks);

// Whether the hook of that name is installed now; false while no hooks are installed.
bool isInstalled(const QString &name);

} // namespace HookProbe
