#pragma once

#include <QString>

namespace Window_Menus {

// The name of a bank of the bank store: "VER 2 Bank U1" to "VER 2 Bank U4" for banks 0-3,
// "VER 2 Bank F1" to "VER 2 Bank F4" for banks 4-7.
QString GetSynthBankName(int bank);

} // namespace Window_Menus
