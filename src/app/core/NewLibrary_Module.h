#pragma once

#include <functional>

// The bank lists' refresh: every list that shows a bank (the main window's bank list, the bank
// manager's program list) registers here and is redrawn when that bank's data changed.
namespace NewLibrary_Module {

// Redraws every list that shows the bank (0-7). Sends nothing and changes no data.
void UpdateProgramBanks(int bank);

// A list registers its redraw; the id removes it again.
using BankListRefresher = std::function<void(int bank)>;
int addBankListRefresher(BankListRefresher refresher);
void removeBankListRefresher(int id);

} // namespace NewLibrary_Module
