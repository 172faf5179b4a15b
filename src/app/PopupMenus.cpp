/*
 * Shows the program and category context menus and keeps the category handlers. PopMenu turns a
 * text list into a menu tree and maps the choice back to an index. PopCatMenu and SetCategory
 * offer the library's 26 category labels. Handlers per mode live in the window session's map, so
 * PopCatMenu can pass the chosen category on.
 */
#include "app/PopupMenus.h"

#include "app/WindowSession.h"

#include "core/app/Declaration_Module.h"
#include "core/app/PopupMenus.h"
#include "controls/MenuTreePopup.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/model/ProgramLayout.h"

#include <QCursor>
#include <QHash>
#include <QPoint>

namespace Program_Module {

qint64 PopMenu(const QStringList &items, qint64 x, qint64 y)
{
    const MenuNode root = PopMenuTree(items);
    return PopMenuResult(MenuTreePopup::exec(root, QPoint(int(x), int(y))));
}

} // namespace Program_Module

namespace Declaration_Module {
namespace {
QHash<QString, CategoryHandler> &handlers()
{
    return App::windowSession().categoryHandlers;
}
} // namespace

void setCategoryHandler(const QString &mode, CategoryHandler handler)
{
    // An empty handler removes the mode instead of storing a function that would fail when called.
    if (handler)
        handlers().insert(mode, std::move(handler));
    else
        handlers().remove(mode);
}

bool hasCategoryHandler(const QString &mode) { return handlers().contains(mode); }

namespace {
QStringList categoryNames()
{
    QStringList names;
    // Indices 0 to 25 inclusive give 26 labels, matching the range checked on the chosen entry.
    for (int c = 0; c <= 25; ++c)
        names << NewLibrary_Module::PLIB()->Cat_Label[size_t(c)];
    return names;
}
} // namespace

void PopCatMenu(const QString &mode, qint64 bank, qint64 prog)
{
    // categoryNames reads the labels through PLIB(), so without a library no menu is shown.
    if (!NewLibrary_Module::PLIB())
        return;
    const std::optional<qint64> chosen = MenuTreePopup::exec(CategoryMenuTree(categoryNames()), QCursor::pos());
    if (!chosen || *chosen < 0 || *chosen > 25)
        return;
    // A bank slot must exist: banks 0-7, programs 0-127.
    if (mode == QLatin1String("BN")
        && (bank < 0 || bank >= ProgramLayout::Banks || prog < 0 || prog >= ProgramLayout::ProgramsPerBank))
        return;
    // A handler may replace itself while it runs: call a copy.
    const CategoryHandler handler = handlers().value(mode);
    if (handler)
        handler(*chosen, bank, prog);
}

} // namespace Declaration_Module

namespace ModPop {

qint64 SetCategory()
{
    if (!NewLibrary_Module::PLIB())
        return -1;
    const std::optional<qint64> chosen =
        MenuTreePopup::exec(Declaration_Module::CategoryMenuTree(Declaration_Module::categoryNames()), QCursor::pos());
    if (!chosen || *chosen < 0 || *chosen > 25)
        return -1;
    return *chosen;
}

} // namespace ModPop
