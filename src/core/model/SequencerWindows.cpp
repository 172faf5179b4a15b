/*
 * The installed windows live in the session. install swaps them and returns the previous ones, so
 * an installation can put those back.
 */
#include "core/model/SequencerWindows.h"

#include "core/app/Session.h"

#include <utility>

SequencerWindows *SequencerWindows::installed() { return hasSession() ? session().installedSequencerWindows : nullptr; }

SequencerWindows *SequencerWindows::install(SequencerWindows *windows)
{
    return std::exchange(session().installedSequencerWindows, windows);
}
