#pragma once

#include "core/app/DragTargets.h"

#include <QObject>

// The program's windows and stores behind the program drags: the library, the bank manager's
// library side, the genetics view of the main window and the phantom bank store. The start-up
// installs one, held by the main window; each entry finds its window or store at each use.
class AppDragTargets final : public QObject, public DragTargets::Targets
{
public:
    // Made installed; takes itself away when it goes (the ones before are put back).
    AppDragTargets() = default;
    AppDragTargets(const AppDragTargets &) = delete;
    AppDragTargets &operator=(const AppDragTargets &) = delete;

    DragTargets::LibraryRecords *Library() override;
    // Drops and renames only redraw a bank manager that exists; none is made for them.
    DragTargets::LibraryView *BankManagerLibrary() override;
    // False while the main window has no genetics view.
    bool AddToTopOf(const V2_program &program) override;
    const V2_program *Kid(qint64 row) override;
    const V2_program *TopKid(qint64 row) override;
    DragTargets::PhantomBanks *Phantom() override;

private:
    DragTargets::Installation m_installed{this};
};
