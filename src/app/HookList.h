#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The hooks through which the core reaches the windows, each with a probe that says whether it
// is installed, and the one list of those that wait for a window built later. The real start-up
// installs every hook that is not on that list; the menu items that reach a waiting hook stay
// greyed.
namespace HookList {

struct Hook
{
    QString name;
    std::function<bool()> installed;
};

// Every hook across the core/window boundary.
std::vector<Hook> all();

// The hooks that wait for a later window (or are installed by their window when it opens).
const QStringList &waiting();

} // namespace HookList
