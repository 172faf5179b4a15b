/*
 * Keeps the registered bank-list redraws in a map keyed by id. UpdateProgramBanks hands the bank
 * number to each redraw in id order.
 */
#include "app/core/NewLibrary_Module.h"

#include <map>

namespace NewLibrary_Module {

namespace {
struct Refreshers
{
    std::map<int, BankListRefresher> byId;
    int nextId = 1;
};

Refreshers &refreshers()
{
    static Refreshers r;
    return r;
}
} // namespace

void UpdateProgramBanks(int bank)
{
    // Copy first: a list may close (and unregister) while it redraws.
    const auto all = refreshers().byId;
    for (const auto &[id, refresh] : all) {
        if (refresh)
            refresh(bank);
    }
}

int addBankListRefresher(BankListRefresher refresher)
{
    auto &r = refreshers();
    // Ids start at 1 and only grow, so they are never reused: the first two lists get 1 and 2.
    const int id = r.nextId++;
    r.byId.emplace(id, std::move(refresher));
    return id;
}

// Erasing an id that is not registered does nothing.
void removeBankListRefresher(int id) { refreshers().byId.erase(id); }

} // namespace NewLibrary_Module
