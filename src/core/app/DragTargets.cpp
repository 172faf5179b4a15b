#include "core/app/DragTargets.h"

#include <utility>

namespace {

// The one set of drag targets, installed by the start-up (or by a test in place of the windows).
DragTargets::Targets *s_targets = nullptr;

} // namespace

namespace DragTargets {

Targets *targets() { return s_targets; }

Targets *install(Targets *targets) { return std::exchange(s_targets, targets); }

LibraryRecords *Library() { return s_targets ? s_targets->Library() : nullptr; }

LibraryView *BankManagerLibrary() { return s_targets ? s_targets->BankManagerLibrary() : nullptr; }

bool AddToTopOf(const V2_program &program) { return s_targets && s_targets->AddToTopOf(program); }

const V2_program *Kid(qint64 row) { return s_targets ? s_targets->Kid(row) : nullptr; }

const V2_program *TopKid(qint64 row) { return s_targets ? s_targets->TopKid(row) : nullptr; }

PhantomBanks *Phantom() { return s_targets ? s_targets->Phantom() : nullptr; }

} // namespace DragTargets
