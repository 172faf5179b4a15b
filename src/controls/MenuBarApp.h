#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenuBar;
class QWidget;

// The application's default menu bar: Edit, Voice and Sequencer. Every window without a menu
// bar of its own carries one, made by create(); all of them share one set of actions, so a
// command and its key work the same from whichever of those windows is in front.
// An item is enabled while a handler is connected to its name.
class MenuBarApp : public QObject
{
    Q_OBJECT
public:
    // The name of the Quit item, which the application connects to its quit path.
    static inline const QString QuitItemName = QStringLiteral("AppQuit");

    // The running session's one instance, made on first use and kept as long as the session.
    static MenuBarApp &instance();

    // A new menu bar for the window. A QMainWindow gets it as its menu bar; any other window
    // places the returned bar itself (at its top, or through its layout's setMenuBar).
    QMenuBar *create(QWidget *window);

    // Connects the handler of an item by the item's name; an empty function disconnects it
    // and greys the item.
    void setHandler(const QString &itemName, std::function<void()> handler);

    // The shared action of an item, or nullptr for an unknown name or a separator.
    QAction *action(const QString &itemName) const;

private:
    MenuBarApp();

    QHash<QString, QAction *> m_actions;
    QHash<QString, std::function<void()>> m_handlers;
};
