#pragma once

#include "controls/BankListHooks.h"

#include <functional>

// Bank list targets for tests, installed for as long as the object lives (the ones before are
// put back after): each entry runs the function of the same name in lower case when one is set,
// and does nothing (or answers false) when not.
class FakeBankListHooks final : public BankListHooks::Targets
{
public:
    FakeBankListHooks() : m_before(BankListHooks::install(this)) {}
    ~FakeBankListHooks() override
    {
        if (BankListHooks::targets() == this)
            BankListHooks::install(m_before);
    }
    FakeBankListHooks(const FakeBankListHooks &) = delete;
    FakeBankListHooks &operator=(const FakeBankListHooks &) = delete;

    std::function<void(const QString &, int, int)> progBankMenu;
    std::function<bool(DragList &, QDrag &, const QString &, int, int)> dragRow;
    std::function<void(DragList &, int, int)> sourceB;
    std::function<void(DragList &, const QMimeData &, int, const QString &)> dropToBanks;
    std::function<void()> showProgSearch;

    void ProgBankMenu(const QString &name, int bank, int program) override
    {
        if (progBankMenu)
            progBankMenu(name, bank, program);
    }
    bool drag_row_PRG(DragList &list, QDrag &drag, const QString &tag, int bank, int row) override
    {
        return dragRow && dragRow(list, drag, tag, bank, row);
    }
    void Source_B(DragList &list, int bank, int row) override
    {
        if (sourceB)
            sourceB(list, bank, row);
    }
    void drop_toBanks(DragList &list, const QMimeData &data, int bank, const QString &tag) override
    {
        if (dropToBanks)
            dropToBanks(list, data, bank, tag);
    }
    void ShowProgSearch() override
    {
        if (showProgSearch)
            showProgSearch();
    }

private:
    BankListHooks::Targets *m_before;
};
