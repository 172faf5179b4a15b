#include "library/Menu_Bank.h"

#include "app/core/MenuBank_Items.h"

#include <QPointer>

namespace {
QPointer<Menu_Bank> s_bar;
} // namespace

Menu_Bank *Menu_Bank::instance(QWidget *window)
{
    if (!s_bar && window)
        s_bar = new Menu_Bank(window);
    return s_bar;
}

Menu_Bank::Menu_Bank(QWidget *window) : MenuEdit(window, MenuBank_Items::menus())
{
    setObjectName(QStringLiteral("Menu_Bank"));
}
