/*
 * Builds the main window's views on the area it is given, and reaches the existing main window to
 * mark a program in its bank lists or to tell whether a view is built.
 */
#include "app/AppMainWindowViews.h"

#include "banks/BankLista_cont.h"
#include "banks/PRBK_cont.h"
#include "controls/List_Box_Class.h"
#include "editor/EditX.h"
#include "generator/MorpherCont.h"
#include "generator/SndMutCont.h"

QWidget *AppMainWindowViews::makeBanksView(QWidget *area, const TimerService &timers)
{
    return new PRBK_cont(area, timers);
}

QWidget *AppMainWindowViews::makeGeneticsView(QWidget *area)
{
    auto *genetics = new SndMutCont(area);
    // The main window being made is the one asking (it is held from the start of its making).
    if (EditX *main = EditX::existing())
        main->bindContainerCommand(genetics, QStringLiteral("FileQuit"),
                                   [genetics] { return genetics->_FileQuit_Action(); });
    return genetics;
}

QWidget *AppMainWindowViews::makeMorpherView(QWidget *area)
{
    return new MorpherCont(area);
}

void AppMainWindowViews::showSelectedProgram(int bank, int program)
{
    EditX *window = EditX::existing();
    // Any of these steps may come up empty (no window, a banks view of another kind, no bank
    // panel), and then the call does nothing.
    auto *banks = window ? qobject_cast<PRBK_cont *>(window->PRBK()) : nullptr;
    BankLista_cont *panel = banks ? banks->BankHolder() : nullptr;
    if (!panel || bank < 0 || bank >= BankLista_cont::ListCount)
        return;
    // Clears every other list's selection so that at most one bank shows a selected program; for
    // example, bank 2, program 5 unselects the other lists and then marks row 5 of list 2.
    for (int i = 0; i < BankLista_cont::ListCount; ++i) {
        List_Box_Class *list = panel->PgGrid(i);
        if (i != bank && list->ListIndex() >= 0)
            list->setListindex(-1);
    }
    panel->PgGrid(bank)->setListindex(program);
}

bool AppMainWindowViews::isViewBuilt(const QString &name) const
{
    const EditX *window = EditX::existing();
    return window && window->isViewBuilt(name);
}
