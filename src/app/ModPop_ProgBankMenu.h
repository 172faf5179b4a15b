#pragma once

#include <QString>
#include <QtGlobal>

namespace ModPop {

// The context menu of a bank slot (bank 0-7, program 0-127) whose program is called name, at the
// mouse: "Copy ", "Paste " (with something to paste), the exchange with the first slot chosen
// (when one is ready), "Rename ", "Save ", "Load Program" and "Initialize ". Every opening makes
// this slot the exchange's second slot, whatever is chosen.
void ProgBankMenu(const QString &name, qint64 bank, qint64 program);

} // namespace ModPop
