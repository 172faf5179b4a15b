/*
 * Keeps the editor's menu commands in tables keyed by lower-cased name (plain, indexed and
 * per-container), plus a list of items waiting on a readiness check. AddMenuHandlers greys every
 * command item; then each menu's binder either binds at once, enabling the items of that name, or
 * queues a waiting item that bindWaitingItems retries after each queueing and whenever a menu is
 * about to show. runMenuCommand resolves a choice in three steps: a container on the focus path,
 * the window's own tables, then the application menu.
 */
#include "editor/EditX.h"

#include "app/HookList.h"
#include "app/MenuBarApp.h"
#include "controls/MenuEdit.h"
#include "editor/PlaceholderPanel.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

MenuEdit *EditX::menu() const
{
    return m_menuBar;
}

QAction *EditX::EditUndo() const
{
    return menu() ? menu()->item(QStringLiteral("EditUndo")) : nullptr;
}

QAction *EditX::EditRedo() const
{
    return menu() ? menu()->item(QStringLiteral("EditRedo")) : nullptr;
}

void EditX::SetMenu_Undo(const QString &text)
{
    if (QAction *item = EditUndo())
        item->setText(text);
}

void EditX::SetMenu_Redo(const QString &text)
{
    if (QAction *item = EditRedo())
        item->setText(text);
}

void EditX::AddMenuHandlers()
{
    // Every item starts greyed; binding its name enables it.
    if (MenuEdit *bar = menu()) {
        for (QAction *item : bar->commandItems())
            item->setEnabled(false);
    }
    AddMenuHandlers_File();
    AddMenuHandlers_Edit();
    AddMenuHandlers_MIDI();
    AddMenuHandlers_Voice();
    AddMenuHandlers_Sequencer();
    AddMenuHandlers_SnapShots();
    AddMenuHandlers_Options();
    // A window installed after the start-up frees its items when their menu next opens.
    if (MenuEdit *bar = menu()) {
        for (QAction *title : bar->actions()) {
            if (QMenu *m = title->menu())
                connect(m, &QMenu::aboutToShow, this, &EditX::bindWaitingItems);
        }
    }
}

void EditX::bindWhenReady(const QString &name, const QString &waitsOn, Ready ready, Command command)
{
    // Fields in order: name, what it waits on (a label for waitsOn), readiness check, plain
    // command, indexed command, and the bound flag.
    m_waiting.push_back({name, waitsOn, std::move(ready), std::move(command), {}, false});
    bindWaitingItems();
}

void EditX::bindIndexedWhenReady(const QString &name, const QString &waitsOn, Ready ready, IndexedCommand command)
{
    m_waiting.push_back({name, waitsOn, std::move(ready), {}, std::move(command), false});
    bindWaitingItems();
}

void EditX::bindWhenInstalled(const QString &name, const QString &hook, Command command)
{
    // The hook name is captured by value, so the installed check runs afresh on every retry.
    bindWhenReady(name, hook, [hook] { return HookList::isInstalled(hook); }, std::move(command));
}

void EditX::bindIndexedWhenInstalled(const QString &name, const QString &hook, IndexedCommand command)
{
    bindIndexedWhenReady(name, hook, [hook] { return HookList::isInstalled(hook); }, std::move(command));
}

void EditX::bindWhenViewBuilt(const QString &name, const QString &viewName, Command command)
{
    // The panel is looked up each time: the real one may take the placeholder's place later.
    bindWhenReady(name, QStringLiteral("view ") + viewName, [this, viewName] { return isViewBuilt(viewName); },
                  std::move(command));
}

bool EditX::isViewBuilt(const QString &name) const
{
    const QWidget *panel = view(name);
    return panel && !qobject_cast<const PlaceholderPanel *>(panel);
}

QWidget *EditX::view(const QString &name) const
{
    if (name == QLatin1String("SndMut"))
        return m_SndMut;
    if (name == QLatin1String("Morpher"))
        return m_Morpher;
    if (name == QLatin1String("PRBK"))
        return PRBK();
    if (name == QLatin1String("GlbC"))
        return m_GlbC;
    // Any other name gives null, so a bindWhenViewBuilt on it never becomes ready.
    return nullptr;
}

QString EditX::waitsOn(const QString &name) const
{
    for (const WaitingItem &item : m_waiting) {
        // The first case-insensitive match wins; the label can still be read after the item is
        // bound, and an empty string means the name never waited.
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return item.waitsOn;
    }
    return QString();
}

void EditX::bindWaitingItems()
{
    for (WaitingItem &item : m_waiting) {
        // The bound flag makes each waiting entry bind at most once; an entry without a readiness
        // check is never bound.
        if (item.bound || !item.ready || !item.ready())
            continue;
        item.bound = true;
        // A non-empty indexed command picks the indexed table; for such entries the plain command
        // is left empty.
        if (item.indexed)
            bindIndexedCommand(item.name, item.indexed);
        else
            bindCommand(item.name, item.command);
    }
}

void EditX::enableItems(const QString &name)
{
    MenuEdit *bar = menu();
    if (!bar)
        return;
    for (QAction *item : bar->commandItems()) {
        // Every item with this name is enabled, so duplicates in several menus turn on together.
        if (item->objectName().compare(name, Qt::CaseInsensitive) == 0)
            item->setEnabled(true);
    }
}

void EditX::bindCommand(const QString &name, Command command)
{
    // Binding the same name again, in any letter case, replaces the earlier command.
    m_commands.insert(name.toLower(), std::move(command));
    enableItems(name);
}

void EditX::bindIndexedCommand(const QString &name, IndexedCommand command)
{
    m_indexedCommands.insert(name.toLower(), std::move(command));
    enableItems(name);
}

bool EditX::isBound(const QString &name) const
{
    return m_commands.contains(name.toLower()) || m_indexedCommands.contains(name.toLower());
}

void EditX::bindContainerCommand(QWidget *container, const QString &name, Command command)
{
    // Container commands enable no menu item; they only take part in step 1 of runMenuCommand.
    m_containerCommands[container].insert(name.toLower(), std::move(command));
}

bool EditX::runMenuCommand(const QString &name, int index)
{
    const QString key = name.toLower();
    // 1. A container of the window that holds the focus and binds the name.
    for (QWidget *w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
        const auto found = m_containerCommands.constFind(w);
        if (found == m_containerCommands.constEnd())
            continue;
        const auto command = found->value(key);
        // The nearest container that has a table ends step 1 whether or not it handled the name;
        // outer containers are not asked.
        if (command && command())
            return true;
        break;
    }
    // 2. The window's command.
    bool handled = false;
    // An index of 0 or more reads only the indexed table, and a negative one reads only the plain
    // table.
    if (index >= 0) {
        if (const auto command = m_indexedCommands.value(key))
            handled = command(index);
    } else if (const auto command = m_commands.value(key)) {
        handled = command();
    }
    if (handled)
        return true;
    // 3. The application's command of the same name, when it has one.
    if (QAction *app = MenuBarApp::instance().action(name); app && app->isEnabled())
        app->trigger();
    return false;
}
