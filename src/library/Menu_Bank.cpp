/*
 * Builds the bank manager's one menu bar from MenuBank_Items, the first time instance is given a
 * window.
 */
#include "library/Menu_Bank.h"

#include "core/app/MenuBank_Items.h"

Menu_Bank *Menu_Bank::instance(QWidget *window)
{
    if (!existing() && window)
        adopt(new Menu_Bank(window));
    return existing();
}

Menu_Bank::Menu_Bank(QWidget *window) : MenuEdit(window, MenuBank_Items::menus())
{
    setObjectName(QStringLiteral("Menu_Bank"));
}
