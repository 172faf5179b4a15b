#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

// The hooks through which the core reaches the windows, each with a probe that says whether it
// is installed, and the one list of those that wait for a window built later. The real start-up
// installs every hook that is not on that list; the menu items that reach a waiting hook stay
// greyed.
namespace HookList {

struct Hook
{
    QString name;
    std::function<bool()> installed;
    // For a hook that its window installs when it is made: makes (or shows) that window and
    // returns it. The hook is then not installed at start, and is once the window exists.
    std::function<QWidget *()> openWindow;
};

// Every hook across the core/window boundary.
std::vector<Hook> all();

// The hooks that wait for a later window. A hook installed by its window when it opens is not on
// this list: it names the window in Hook::openWindow.
const QStringList &waiting();

// Whether the hook of that name is installed now; false for a name that is no hook.
bool isInstalled(const QString &name);

// The main window's menu items (by name) that reach a waiting hook; they stay greyed until it is
// installed.
struct WaitingItems
{
    QString hook;
    QStringList items;
};
const std::vector<WaitingItems> &waitingItems();

} // namespace HookList
