/*
 * Keeps the bank lists' targets in the running session: installing swaps them in, and each call
 * first checks that some are installed.
 */
#include "controls/BankListHooks.h"

#include "core/app/Session.h"

#include <utility>

namespace BankListHooks {

Targets *targets() { return session().bankListTargets; }

Targets *install(Targets *targets) { return std::exchange(session().bankListTargets, targets); }

void ShowProgSearch()
{
    if (Targets *installed = targets())
        installed->ShowProgSearch();
}

} // namespace BankListHooks
