#pragma once

#include <QString>

#include <functional>

class List_Box_Class;
class QDrag;
class QMimeData;

// What the bank lists hand to windows that are not in the program yet: the context menu of a
// bank slot, the program drag manager and the program search. Each does nothing (and a row
// drag does not start) until its window installs it.
namespace BankListHooks {

// The context menu of a bank slot (bank 0-7, program 0-127) with the program's trimmed name,
// popped up at the mouse.
inline std::function<void(const QString &name, int bank, int program)> ProgBankMenu;

// The program drag manager: a row drag out of a list (true lets it start; it puts the tag on
// the drag), the row under a drag in a list (the drop target), and a drop on a bank's list.
inline std::function<bool(List_Box_Class &list, QDrag &drag, const QString &tag, int bank, int row)> drag_row_PRG;
inline std::function<void(List_Box_Class &list, int bank, int row)> Source_B;
inline std::function<void(List_Box_Class &list, const QMimeData &data, int bank, const QString &tag)> drop_toBanks;

// Shows the program search window.
inline std::function<void()> ShowProgSearch;

} // namespace BankListHooks
