#pragma once

#include "controls/BankListHooks.h"
#include "core/app/Installed.h"
#include "support/InstalledFake.h"

#include <functional>

// Installs bank list targets while the object holding it lives (BankListHooks::install, ::targets).
using BankListHooksInstallation =
    Installed<BankListHooks::Targets, &BankListHooks::install, &BankListHooks::targets>;

// Bank list targets for tests, installed while the object lives (InstalledFake): each entry runs
// the function of the same name in lower case when one is set, and does nothing (or answers
// false) when not.
class FakeBankListHooks final
    : public InstalledFake<BankListHooks::Targets, BankListHooksInstallation, UnsetEntries::AnswerEmpty>
{
public:
    std::function<void(const QString &, int, int)> progBankMenu;
    std::function<bool(DragList &, QDrag &, const QString &, int, int)> dragRow;
    std::function<void(DragList &, int, int)> sourceB;
    std::function<void(DragList &, const QMimeData &, int, const QString &)> dropToBanks;
    std::function<void()> showProgSearch;

    void ProgBankMenu(const QString &name, int bank, int program) override
    {
        run(progBankMenu, &Targets::ProgBankMenu, name, bank, program);
    }
    bool drag_row_PRG(DragList &list, QDrag &drag, const QString &tag, int bank, int row) override
    {
        return run(dragRow, &Targets::drag_row_PRG, list, drag, tag, bank, row);
    }
    void Source_B(DragList &list, int bank, int row) override { run(sourceB, &Targets::Source_B, list, bank, row); }
    void drop_toBanks(DragList &list, const QMimeData &data, int bank, const QString &tag) override
    {
        run(dropToBanks, &Targets::drop_toBanks, list, data, bank, tag);
    }
    void ShowProgSearch() override { run(showProgSearch, &Targets::ShowProgSearch); }
};
