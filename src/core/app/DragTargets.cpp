/*
 * Keeps one installed Targets pointer in the session and forwards each drop entry to it. targets()
 * answers nullptr while there is no session, so the forwarders may be called at any time. install
 * swaps the pointer and returns the old one, which Installation uses to put it back. Each
 * forwarder reads the pointer afresh, so a new installation takes effect on the next call.
 */
#include "core/app/DragTargets.h"

#include "core/app/Session.h"

#include <utility>

namespace DragTargets {

Targets *targets() { return hasSession() ? session().dragTargets : nullptr; }

// Unlike targets(), this does not test hasSession() before reaching the session.
Targets *install(Targets *targets) { return std::exchange(session().dragTargets, targets); }

LibraryRecords *Library()
{
    Targets *installed = targets();
    return installed ? installed->Library() : nullptr;
}

LibraryView *BankManagerLibrary()
{
    Targets *installed = targets();
    return installed ? installed->BankManagerLibrary() : nullptr;
}

bool AddToTopOf(const V2_program &program)
{
    Targets *installed = targets();
    // Short-circuits to false without targets, so no genetics view is asked.
    return installed && installed->AddToTopOf(program);
}

const V2_program *Kid(qint64 row)
{
    Targets *installed = targets();
    return installed ? installed->Kid(row) : nullptr;
}

const V2_program *TopKid(qint64 row)
{
    Targets *installed = targets();
    return installed ? installed->TopKid(row) : nullptr;
}

PhantomBanks *Phantom()
{
    Targets *installed = targets();
    return installed ? installed->Phantom() : nullptr;
}

} // namespace DragTargets
