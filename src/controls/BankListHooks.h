#pragma once

#include <QString>

class DragList;
class QDrag;
class QMimeData;

// What the bank lists hand to windows that are not theirs: the context menu of a bank slot, the
// program drag manager and the program search. The start-up installs one set of them (Targets);
// while none is installed a menu does not open, a row drag does not start and a drop changes
// nothing.
namespace BankListHooks {

class Targets
{
public:
    virtual ~Targets() = default;

    // The context menu of a bank slot (bank 0-7, program 0-127) with the program's trimmed name,
    // popped up at the mouse.
    virtual void ProgBankMenu(const QString &name, int bank, int program) = 0;

    // The program drag manager: a row drag out of a list (true lets it start; it puts the tag on
    // the drag), the row under a drag in a list (the drop target), and a drop on a bank's list.
    virtual bool drag_row_PRG(DragList &list, QDrag &drag, const QString &tag, int bank, int row) = 0;
    virtual void Source_B(DragList &list, int bank, int row) = 0;
    virtual void drop_toBanks(DragList &list, const QMimeData &data, int bank, const QString &tag) = 0;

    // Shows the program search window.
    virtual void ShowProgSearch() = 0;
};

// The installed targets, the running session's (session().bankListTargets); nullptr while none are.
Targets *targets();
// Installs the targets (nullptr: none) and returns the ones installed before.
Targets *install(Targets *targets);

// The program search window, when targets are installed.
void ShowProgSearch();

} // namespace BankListHooks
