#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace Program_Module {

// Shows the texts as a context menu at the screen position (x, y) and returns the position in
// items of the chosen text, or -1 when nothing was chosen. "-" is a separator line and an empty
// text leaves its place out, so callers can keep fixed positions for their commands.
qint64 PopMenu(const QStringList &items, qint64 x, qint64 y);

} // namespace Program_Module

namespace Declaration_Module {

// Offers the 26 program categories at the mouse and hands the chosen category to the handler
// of the mode: "WR" the Write Program dialog, "RN" the rename window, "BN" the bank slot
// (bank 0-7, prog 0-127). Closing without a choice, or a mode without a handler, changes nothing.
void PopCatMenu(const QString &mode, qint64 bank, qint64 prog);

// The windows that take a category from the menu register here: the Write Program dialog
// under "WR", the rename window under "RN", the bank lists' slot writer under "BN".
// An empty function removes the handler.
using CategoryHandler = std::function<void(qint64 category, qint64 bank, qint64 prog)>;
void setCategoryHandler(const QString &mode, CategoryHandler handler);
bool hasCategoryHandler(const QString &mode);

} // namespace Declaration_Module

namespace ModPop {

// Offers the 26 program categories at the mouse and returns the chosen one (0-25), or -1
// when the menu was closed without a choice (or there is no library to name them).
qint64 SetCategory();

// The context menu of a bank slot (bank 0-7, program 0-127) whose program is called name, at the
// mouse: "Copy ", "Paste " (with something to paste), the exchange with the first slot chosen
// (when one is ready), "Rename ", "Save ", "Load Program" and "Initialize ". Every opening makes
// this slot the exchange's second slot, whatever is chosen.
void ProgBankMenu(const QString &name, qint64 bank, qint64 program);

} // namespace ModPop
