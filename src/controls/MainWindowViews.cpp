/*
 * The installed view set lives in the running session, so installing replaces it there and returns
 * the previous one.
 */
#include "controls/MainWindowViews.h"

#include "core/app/Session.h"

#include <utility>

MainWindowViews *MainWindowViews::installed() { return hasSession() ? session().mainWindowViews : nullptr; }

MainWindowViews *MainWindowViews::install(MainWindowViews *views)
{
    return std::exchange(session().mainWindowViews, views);
}
