/*
 * One shared set of disabled actions is built from MenuBarApp_Items and kept in the session; every
 * bar made by create reuses those actions. Triggering an action looks up its handler by item name
 * at that moment, so setHandler can connect, replace or drop a handler without reconnecting
 * signals. An action is enabled exactly while a handler is set for it.
 */
#include "controls/MenuBarApp.h"

#include "controls/MenuEscape.h"
#include "controls/SharedControls.h"
#include "core/app/MenuBarApp_Items.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

// Stored in the session's shared controls, so a new session gets a new instance.
MenuBarApp &MenuBarApp::instance()
{
    std::unique_ptr<MenuBarApp> &bar = sharedControls().menuBar;
    if (!bar)
        bar.reset(new MenuBarApp);
    return *bar;
}

MenuBarApp::MenuBarApp()
{
    for (const auto &menu : MenuBarApp_Items::menus()) {
        for (const auto &item : menu.items) {
            if (item.isSeparator())
                continue;
            auto *action = new QAction(item.caption, this);
            action->setObjectName(item.name);
            if (!item.key.isEmpty())
                action->setShortcut(QKeySequence(item.key, QKeySequence::PortableText));
            action->setEnabled(false);
            const QString name = item.name;
            // The handler is looked up on each trigger, not captured, so a later setHandler takes
            // effect at once.
            connect(action, &QAction::triggered, this, [this, name] {
                const auto handler = m_handlers.value(name);
                if (handler)
                    handler();
            });
            m_actions.insert(item.name, action);
        }
    }
    // Quit: at the end of the Edit menu here, in the application menu where the platform has one.
    auto *quit = new QAction(QStringLiteral("Quit"), this);
    quit->setObjectName(QuitItemName);
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    quit->setEnabled(false);
    connect(quit, &QAction::triggered, this, [this] {
        const auto handler = m_handlers.value(QuitItemName);
        if (handler)
            handler();
    });
    m_actions.insert(QuitItemName, quit);
}

QMenuBar *MenuBarApp::create(QWidget *window)
{
    auto *bar = new QMenuBar(window);
    for (const auto &menu : MenuBarApp_Items::menus()) {
        QMenu *qmenu = bar->addMenu(menu.caption);
        qmenu->setObjectName(menu.name);
        for (const auto &item : menu.items) {
            if (item.isSeparator())
                qmenu->addSeparator();
            else
                qmenu->addAction(m_actions.value(item.name));
        }
        // Only the menu named EditMenu gets the extra separator and Quit.
        if (menu.name == QLatin1String("EditMenu")) {
            qmenu->addSeparator();
            qmenu->addAction(m_actions.value(QuitItemName));
        }
    }
    // Escape handling is installed after all menus are added, since MenuEscape watches only the
    // menus present at that moment.
    MenuEscape::install(bar);
    if (auto *main = qobject_cast<QMainWindow *>(window))
        main->setMenuBar(bar);
    return bar;
}

void MenuBarApp::setHandler(const QString &itemName, std::function<void()> handler)
{
    // An unknown name is ignored, so no handler is stored for it.
    QAction *a = m_actions.value(itemName);
    if (!a)
        return;
    a->setEnabled(bool(handler));
    if (handler)
        m_handlers.insert(itemName, std::move(handler));
    else
        m_handlers.remove(itemName);
}

QAction *MenuBarApp::action(const QString &itemName) const
{
    return m_actions.value(itemName);
}
