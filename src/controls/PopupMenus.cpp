/*
 * Pops up the program and category menus and routes a chosen category to a handler stored per mode
 * string in the shared controls. The category names come from an installed CategoryNames object;
 * without one, or when it gives no names, no menu appears. PopCatMenu passes the choice with the
 * bank and program to the mode's handler, while SetCategory returns it to its caller.
 */
#include "controls/PopupMenus.h"

#include "controls/SharedControls.h"
#include "core/app/Declaration_Module.h"
#include "core/app/PopupMenus.h"
#include "controls/MenuTreePopup.h"
#include "core/model/ProgramLayout.h"

#include <QCursor>
#include <QHash>
#include <QPoint>

#include <utility>

namespace Program_Module {

qint64 PopMenu(const QStringList &items, qint64 x, qint64 y)
{
    // The item list becomes a menu tree, and PopMenuResult turns the popup's answer into the
    // returned number.
    const MenuNode root = PopMenuTree(items);
    return PopMenuResult(MenuTreePopup::exec(root, QPoint(int(x), int(y))));
}

} // namespace Program_Module

namespace Declaration_Module {
namespace {
QHash<QString, CategoryHandler> &handlers()
{
    return sharedControls().categoryHandlers;
}
} // namespace

const CategoryNames *installCategoryNames(const CategoryNames *names)
{
    // The previous names are returned, so a caller can put them back afterwards.
    return std::exchange(sharedControls().categoryNames, names);
}

const CategoryNames *installedCategoryNames() { return sharedControls().categoryNames; }

void setCategoryHandler(const QString &mode, CategoryHandler handler)
{
    // An empty handler removes the mode, after which hasCategoryHandler reports false for it.
    if (handler)
        handlers().insert(mode, std::move(handler));
    else
        handlers().remove(mode);
}

bool hasCategoryHandler(const QString &mode) { return handlers().contains(mode); }

namespace {
// The installed names, or nothing without them.
std::optional<QStringList> categoryNames()
{
    const CategoryNames *names = installedCategoryNames();
    return names ? names->categoryNames() : std::nullopt;
}
} // namespace

void PopCatMenu(const QString &mode, qint64 bank, qint64 prog)
{
    const std::optional<QStringList> names = categoryNames();
    if (!names)
        return;
    const std::optional<qint64> chosen = MenuTreePopup::exec(CategoryMenuTree(*names), QCursor::pos());
    // A cancelled menu, or a choice outside the categories 0 to 25, ends here without calling
    // anything.
    if (!chosen || *chosen < 0 || *chosen > 25)
        return;
    // A bank slot must exist: banks 0-7, programs 0-127.
    if (mode == QLatin1String("BN")
        && (bank < 0 || bank >= ProgramLayout::Banks || prog < 0 || prog >= ProgramLayout::ProgramsPerBank))
        return;
    // A handler may replace itself while it runs: call a copy.
    const CategoryHandler handler = handlers().value(mode);
    // A mode with no handler does nothing; modes other than "BN" pass bank and program on without
    // the slot check.
    if (handler)
        handler(*chosen, bank, prog);
}

} // namespace Declaration_Module

namespace ModPop {

qint64 SetCategory()
{
    const std::optional<QStringList> names = Declaration_Module::categoryNames();
    if (!names)
        return -1;
    const std::optional<qint64> chosen =
        MenuTreePopup::exec(Declaration_Module::CategoryMenuTree(*names), QCursor::pos());
    // -1 stands for no choice: no names, a cancelled menu or a number outside 0 to 25.
    if (!chosen || *chosen < 0 || *chosen > 25)
        return -1;
    return *chosen;
}

} // namespace ModPop
