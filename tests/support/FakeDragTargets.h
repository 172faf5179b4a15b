#pragma once

#include "core/app/DragTargets.h"
#include "support/InstalledFake.h"

#include <functional>

// Drag targets for tests, installed while the object lives (InstalledFake): each entry runs the
// function of the same name in lower case when one is set, and answers nullptr (or false) when
// not.
class FakeDragTargets final
    : public InstalledFake<DragTargets::Targets, DragTargets::Installation, UnsetEntries::AnswerEmpty>
{
public:
    std::function<DragTargets::LibraryRecords *()> library;
    std::function<DragTargets::LibraryView *()> bankManagerLibrary;
    std::function<bool(const V2_program &)> addToTopOf;
    std::function<const V2_program *(qint64)> kid;
    std::function<const V2_program *(qint64)> topKid;
    std::function<DragTargets::PhantomBanks *()> phantom;

    DragTargets::LibraryRecords *Library() override { return run(library, &Targets::Library); }
    DragTargets::LibraryView *BankManagerLibrary() override
    {
        return run(bankManagerLibrary, &Targets::BankManagerLibrary);
    }
    bool AddToTopOf(const V2_program &program) override { return run(addToTopOf, &Targets::AddToTopOf, program); }
    const V2_program *Kid(qint64 row) override { return run(kid, &Targets::Kid, row); }
    const V2_program *TopKid(qint64 row) override { return run(topKid, &Targets::TopKid, row); }
    DragTargets::PhantomBanks *Phantom() override { return run(phantom, &Targets::Phantom); }
};
