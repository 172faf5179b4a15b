#pragma once

#include <QString>

#include <functional>

// What the bank lists hand to windows that are not in the program yet: the context menu of a
// bank slot and the program search. Each does nothing until its window installs it.
namespace BankListHooks {

// The context menu of a bank slot (bank 0-7, program 0-127) with the program's trimmed name,
// popped up at the mouse.
inline std::function<void(const QString &name, int bank, int program)> ProgBankMenu;

// Shows the program search window.
inline std::function<void()> ShowProgSearch;

} // namespace BankListHooks
