#pragma once

#include "core/app/DragTargets.h"

#include <functional>

// Drag targets for tests, installed for as long as the object lives (the ones before are put
// back after): each entry runs the function of the same name in lower case when one is set, and
// answers nullptr (or false) when not.
class FakeDragTargets final : public DragTargets::Targets
{
public:
    FakeDragTargets() = default;
    FakeDragTargets(const FakeDragTargets &) = delete;
    FakeDragTargets &operator=(const FakeDragTargets &) = delete;

    std::function<DragTargets::LibraryRecords *()> library;
    std::function<DragTargets::LibraryView *()> bankManagerLibrary;
    std::function<bool(const V2_program &)> addToTopOf;
    std::function<const V2_program *(qint64)> kid;
    std::function<const V2_program *(qint64)> topKid;
    std::function<DragTargets::PhantomBanks *()> phantom;

    DragTargets::LibraryRecords *Library() override { return library ? library() : nullptr; }
    DragTargets::LibraryView *BankManagerLibrary() override { return bankManagerLibrary ? bankManagerLibrary() : nullptr; }
    bool AddToTopOf(const V2_program &program) override { return addToTopOf && addToTopOf(program); }
    const V2_program *Kid(qint64 row) override { return kid ? kid(row) : nullptr; }
    const V2_program *TopKid(qint64 row) override { return topKid ? topKid(row) : nullptr; }
    DragTargets::PhantomBanks *Phantom() override { return phantom ? phantom() : nullptr; }

private:
    DragTargets::Installation m_installed{this};
};
