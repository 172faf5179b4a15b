#include "editor/EditX.h"

#include "app/MenuBarApp.h"
#include "editor/MenuEdit.h"

#include <QAction>
#include <QApplication>

MenuEdit *EditX::menu() const
{
    return MenuEdit::instance();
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
}

void EditX::enableItems(const QString &name)
{
    MenuEdit *bar = menu();
    if (!bar)
        return;
    for (QAction *item : bar->commandItems()) {
        if (item->objectName().compare(name, Qt::CaseInsensitive) == 0)
            item->setEnabled(true);
    }
}

void EditX::bindCommand(const QString &name, Command command)
{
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
    m_containerCommands[container].insert(name.toLower(), std::move(command));
}

void EditX::runMenuCommand(const QString &name, int index)
{
    const QString key = name.toLower();
    // 1. A container of the window that holds the focus and binds the name.
    for (QWidget *w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
        const auto found = m_containerCommands.constFind(w);
        if (found == m_containerCommands.constEnd())
            continue;
        const auto command = found->value(key);
        if (command && command())
            return;
        break;
    }
    // 2. The window's command.
    bool handled = false;
    if (index >= 0) {
        if (const auto command = m_indexedCommands.value(key))
            handled = command(index);
    } else if (const auto command = m_commands.value(key)) {
        handled = command();
    }
    if (handled)
        return;
    // 3. The application's command of the same name, when it has one.
    if (QAction *app = MenuBarApp::instance().action(name); app && app->isEnabled())
        app->trigger();
}
