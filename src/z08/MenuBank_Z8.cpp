/*
 * Builds the importer window's own menu bar and looks items up in it by object name. create()
 * makes the three menus through two helpers that tag every action with a fixed object name. item()
 * later finds an action by that name, which is how the window binds its handlers without keeping
 * pointers to the actions. Create the bar before calling item(); on a null bar item() returns
 * null.
 */
#include "z08/MenuBank_Z8.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace MenuBank_Z8 {

namespace {

// Adds a captioned action to the menu and names it. An empty default shortcut leaves the item
// without keys.
QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // The keys work while the importer window is active, not in other windows.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

// Separators are named as well, so every action in the bar, separators included, carries an object
// name.
QAction *addSeparator(QMenu *menu, const char *name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

} // namespace

// The bar is parented to the window, so it is destroyed with it. The object names set here are the
// ones the window's AddMenuHandlers and item() look up, so renaming one here leaves that item
// unbound.
QMenuBar *create(QWidget *window)
{
    auto *bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MenuBank_Z8"));

    QMenu *file = bar->addMenu(QStringLiteral("File"));
    file->menuAction()->setObjectName(QStringLiteral("UntitledMenu8"));
    addItem(file, "FileLoadZarezev08BankData", QStringLiteral("Load Zarezev '08 Bank Data"));
    QMenu *factory = file->addMenu(QStringLiteral("Load Factory Presets"));
    factory->menuAction()->setObjectName(QStringLiteral("FileLoadFactoryPresets"));
    addItem(factory, "LoadFactoryPresetsZarezev08_A", QStringLiteral("Zarezev '08 Bank A"));
    addItem(factory, "LoadFactoryPresetsZarezev08_B", QStringLiteral("Zarezev '08 Bank B"));
    addSeparator(file, "UntitledSeparator0");
    addItem(file, "FileLoadaSingleZarezev08Program", QStringLiteral("Load Single Zarezev '08 Program"));
    addSeparator(file, "UntitledSeparator");
    addItem(file, "FileClose", QStringLiteral("Close"), QKeySequence(Qt::CTRL | Qt::Key_W));

    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->menuAction()->setObjectName(QStringLiteral("FileMenu"));
    addItem(edit, "mnuCopy", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    addItem(edit, "mnuPaste", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));

    QMenu *midi = bar->addMenu(QStringLiteral("MIDI"));
    midi->menuAction()->setObjectName(QStringLiteral("MidiMenu"));
    addItem(midi, "mnuTRNZ8", QStringLiteral("Transmit User Bank"), QKeySequence(Qt::CTRL | Qt::Key_T));
    return bar;
}

// findChildren searches recursively. Menus made by addMenu are children of the bar and their
// actions are children of the menus, so items in the Load Factory Presets submenu are found too.
// If two actions share a name, the first one the search reaches is returned.
QAction *item(QMenuBar *bar, const QString &name)
{
    if (!bar)
        return nullptr;
    for (QAction *action : bar->findChildren<QAction *>()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

} // namespace MenuBank_Z8
