/*
 * Describes the Phantom Banks menu bar as a fixed tree of named items and builds one shared bar
 * from it. The tree is made once on first use and passed to the MenuEdit base; instance creates
 * the bar on the first call and deletes it when the application quits. Windows that show the bar
 * hand it back with release so that their destruction leaves it alive.
 */
#include "phantom/Menu_Phantom.h"

#include <QAction>
#include <QCoreApplication>

namespace {

using MenuEdit_Items::Item;
using MenuEdit_Items::Menu;
using MenuEdit_Items::command;
using MenuEdit_Items::separator;
using MenuEdit_Items::submenu;

// Four items of an indexed name, indexes first to first + 3, with the captions they are made
// with (the window names them after their banks before it is shown).
std::vector<Item> family(const char *name, int first, std::initializer_list<const char *> captions)
{
    // Indexes rise by one per caption: first 4 with four captions gives 4, 5, 6 and 7.
    std::vector<Item> items;
    int index = first;
    for (const char *caption : captions)
        items.push_back(command(name, QString::fromLatin1(caption), "", index++));
    return items;
}

// Built on the first call and kept for the run; item names are the keys windows use to find items
// and their handlers, so renaming one here breaks that lookup.
const std::vector<Menu> &menus()
{
    // User Bank items take indexes 0-3 and Factory Bank items 4-7 of the same name, so one handler
    // serves all eight; a window replaces these captions with bank names when it opens.
    static const std::vector<Menu> bar{
        {QStringLiteral("FileMenu"),
         QStringLiteral("&File"),
         {
             command("EditNewCollection", QStringLiteral("New Collection")),
             command("FileLoadBankCollectionFile", QStringLiteral("Load Bank Collection File"), "Ctrl+L"),
             command("FileSaveBankCollectionFile", QStringLiteral("Save Bank Collection File As"), "Ctrl+S"),
             separator("sepMenu0"),
             submenu("FileLoadBankFrom", "Load Banks From",
                     {
                         command("LoadBankFromFromFile", QStringLiteral("From File...")),
                         separator("UntitledSeparator0"),
                         submenu("LoadFromProgramBank", "User Bank",
                                 family("UserBankBank", 0, {"Bank 0", "Untitled", "Untitled", "Untitled"}), 1),
                         submenu("LoadBanksFromFactoryBank", "Factory Bank",
                                 family("UserBankBank", 4, {"Untitled", "Untitled", "Untitled", "Untitled"})),
                         separator("UntitledMenu1"),
                         command("LoadFromGeneticsTopOffSpring", QStringLiteral("Genetics Top OffSpring"), "Ctrl+G"),
                         command("UntitledMenu7", QString()),
                     }),
             submenu("FileExportBankasSysExFile", "Export Bank as SysEx File ",
                     {
                         submenu("ExportBankasSysExFileUserBank", "User Bank",
                                 family("ExportBankSyx", 0, {"Bank", "Untitled", "Untitled", "Untitled"})),
                         submenu("ExportBankasSysExFileFactoryBank", "Factory Bank",
                                 family("ExportBankSyx", 4, {"9", "Untitled", "Untitled", "Untitled"})),
                     }),
             separator("UntitledSeparator"),
             command("FileClose", QStringLiteral("Close"), "Ctrl+W"),
         }},
        {QStringLiteral("EditMenu"),
         QStringLiteral("&Edit"),
         {
             command("EditCopyX", QStringLiteral("Copy Program"), "Ctrl+C"),
             command("EditPaste", QStringLiteral("Paste Program"), "Ctrl+V"),
             command("EditAddCurrentProgram", QStringLiteral("Add Current Program"), "Ctrl+A"),
             command("EditInitialize", QStringLiteral("Initialize"), "Ctrl+I"),
             separator("sepMenu1"),
             command("EditClearBank", QStringLiteral("Remove Bank")),
             command("EditAddIntializedbank", QStringLiteral("Add Intialized bank")),
         }},
        {QStringLiteral("MIDIMenu"),
         QStringLiteral("MIDI"),
         {
             submenu("MIDIDumptoUser", "Dump to User",
                     family("DumptoUserBank", 0, {"Bank", "Untitled", "Untitled", "Untitled"})),
             submenu("MIDIDumptoFactory", "Dump to Factory",
                     family("DumptoUserBank", 4, {"Untitled", "Untitled", "Untitled", "Untitled"})),
         }},
    };
    return bar;
}

} // namespace

Menu_Phantom *Menu_Phantom::instance()
{
    if (!existing()) {
        // After adopt, existing returns this bar, so later calls skip this branch.
        auto *bar = new Menu_Phantom();
        adopt(bar);
        // Held by no window while none is open: it goes when the application quits.
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, bar, [] { delete existing(); });
    }
    return existing();
}

// setMenuBar makes a window the bar's parent, and Qt deletes children with their parent; clearing
// the parent keeps the bar for the next window. A bar without a parent, or no bar, is left as it
// is.
void Menu_Phantom::release()
{
    Menu_Phantom *bar = existing();
    if (bar && bar->parent())
        bar->setParent(nullptr);
}

const QStringList &Menu_Phantom::indexedNames()
{
    static const QStringList names{QStringLiteral("UserBankBank"), QStringLiteral("ExportBankSyx"),
                                   QStringLiteral("DumptoUserBank")};
    return names;
}

// The bar starts with no parent and is built from the menu tree.
Menu_Phantom::Menu_Phantom() : MenuEdit(nullptr, menus())
{
    setObjectName(QStringLiteral("Menu_Phantom"));
    // The item with no caption runs nothing.
    if (QAction *empty = item(QStringLiteral("UntitledMenu7")))
        empty->setEnabled(false);
}
