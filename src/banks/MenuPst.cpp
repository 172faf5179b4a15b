/*
 * Keeps one set of File-menu actions for the whole run and builds menu bars from them. Untitled0
 * makes the four actions, disabled and keyed by name. Each action looks up its handler by name
 * only when triggered, so setHandler can replace or remove a handler without reconnecting. create
 * puts those same action objects into each new bar, so enabling an item shows in every bar.
 */
#include "banks/MenuPst.h"

#include "controls/MenuEscape.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

MenuPst &MenuPst::instance()
{
    // adopt registers the new instance, so later calls find it through existing().
    if (!existing())
        adopt(new MenuPst); // lives until the application ends
    return *existing();
}

MenuPst::MenuPst()
{
    Untitled0();
}

void MenuPst::Untitled0()
{
    struct Item
    {
        const QString &name;
        const char *caption;
        const char *key;
    };
    // Each Item refers to one of the static name strings, which outlive the loop.
    for (const Item &i : {Item{FileLoadAllData, "Load All Zarezev VER2 Data", nullptr},
                          Item{FileLoadProgramBank, "Load Program Bank", nullptr},
                          Item{FileLoadSysexFile, "Load Sysex File", nullptr}, Item{FileQuit, "&Quit", "Ctrl+Q"}}) {
        auto *action = new QAction(QString::fromLatin1(i.caption), this);
        action->setObjectName(i.name);
        if (i.key)
            action->setShortcut(QKeySequence(QString::fromLatin1(i.key), QKeySequence::PortableText));
        // Never moved into an application menu: this Quit closes the Bank Loader only.
        action->setMenuRole(QAction::NoRole);
        action->setEnabled(false);
        // The lambda captures its own copy of the name.
        const QString name = i.name;
        connect(action, &QAction::triggered, this, [this, name] {
            const auto handler = m_handlers.value(name);
            // The handler's bool result is not used here.
            if (handler)
                handler();
        });
        m_items.insert(i.name, action);
    }
}

QMenuBar *MenuPst::create(QWidget *window)
{
    auto *bar = new QMenuBar(window);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addAction(m_items.value(FileLoadAllData));
    file->addAction(m_items.value(FileLoadProgramBank));
    file->addAction(m_items.value(FileLoadSysexFile));
    file->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator"));
    file->addAction(m_items.value(FileQuit));
    MenuEscape::install(bar);
    return bar;
}

void MenuPst::setHandler(const QString &itemName, std::function<bool()> handler)
{
    QAction *a = m_items.value(itemName);
    // An unknown item name is ignored.
    if (!a)
        return;
    a->setEnabled(bool(handler));
    if (handler)
        m_handlers.insert(itemName, std::move(handler));
    else
        m_handlers.remove(itemName);
}

QAction *MenuPst::item(const QString &itemName) const
{
    return m_items.value(itemName);
}
