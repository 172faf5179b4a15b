#pragma once

#include "controls/SingleWindow.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenuBar;
class QWidget;

// The Bank Loader's menu bar: a File menu with "Load All Zarezev VER2 Data", "Load Program
// Bank", "Load Sysex File" and "&Quit" (Ctrl+Q). One instance holds the items for the whole run;
// every Bank Loader shows a bar made from them and connects its handlers by item name. An item
// is enabled while a handler is connected.
class MenuPst : public QObject, public SingleWindow<MenuPst>
{
    Q_OBJECT
public:
    static inline const QString FileLoadAllData = QStringLiteral("FileLoadAllData");
    static inline const QString FileLoadProgramBank = QStringLiteral("FileLoadProgramBank");
    static inline const QString FileLoadSysexFile = QStringLiteral("FileLoadSysexFile");
    static inline const QString FileQuit = QStringLiteral("FileQuit");

    // The one instance, made on first use.
    static MenuPst &instance();

    // A new menu bar showing the items, for the window (its child).
    QMenuBar *create(QWidget *window);

    // Connects the handler of an item (an empty function greys it).
    void setHandler(const QString &itemName, std::function<bool()> handler);

    // The item of that name, or null.
    QAction *item(const QString &itemName) const;

private:
    MenuPst();
    void Untitled0();

    QHash<QString, QAction *> m_items;
    QHash<QString, std::function<bool()>> m_handlers;
};
