/*
 * Hands the bank lists' slot menu, program drag and drop and program search on to the program's
 * windows. The program drag manager is looked up through Miscellinous::DRAG_P() at each call and
 * never held. The constructor installs the object as the bank lists' targets, and the destructor
 * takes it away only if it is still the installed one.
 */
#include "app/AppBankListHooks.h"

#include "controls/Miscellinous.h"
#include "app/ModPop_ProgBankMenu.h"
#include "controls/drag_Class_Prg.h"
#include "library/ProgSearch.h"

AppBankListHooks::AppBankListHooks() { BankListHooks::install(this); }

AppBankListHooks::~AppBankListHooks()
{
    // Clearing only when the installed targets are still this object means that destroying an
    // older instance leaves a newer installed one in place.
    if (BankListHooks::targets() == this)
        BankListHooks::install(nullptr);
}

void AppBankListHooks::ProgBankMenu(const QString &name, int bank, int program)
{
    ModPop::ProgBankMenu(name, bank, program);
}

bool AppBankListHooks::drag_row_PRG(DragList &list, QDrag &drag, const QString &tag, int bank, int row)
{
    drag_Class_Prg *manager = Miscellinous::DRAG_P().get();
    return manager && manager->drag_row_PRG(list, drag, tag, bank, row);
}

void AppBankListHooks::Source_B(DragList &list, int bank, int row)
{
    if (drag_Class_Prg *manager = Miscellinous::DRAG_P().get())
        manager->Source_B(bank, row, &list);
}

void AppBankListHooks::drop_toBanks(DragList &list, const QMimeData &data, int bank, const QString &tag)
{
    if (drag_Class_Prg *manager = Miscellinous::DRAG_P().get())
        manager->drop_toBanks(list, data, bank, tag);
}

void AppBankListHooks::ShowProgSearch() { ProgSearch::ShowMe(); }
