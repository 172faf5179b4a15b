#pragma once

#include "controls/SingleWindow.h"
#include "controls/MenuEdit.h"

// The Phantom Banks window's menu bar: File, Edit and MIDI, built once for the run and handed
// to every Phantom Banks window made later. Choosing an item (or pressing its key while the
// window is in front) hands the item's name and index to `chosen`. Three names stand for eight
// items each, told apart by the index (the instrument bank 0-7 they name): UserBankBank,
// ExportBankSyx and DumptoUserBank.
class Menu_Phantom : public MenuEdit, public SingleWindow<Menu_Phantom>
{
    Q_OBJECT
public:
    // The one bar of the run. The first call makes it; later calls return it. A window that
    // goes away hands it back (release) before it is destroyed.
    static Menu_Phantom *instance();
    // Takes the bar from the window that holds it, so the window's end does not destroy it.
    static void release();

    // The item names that stand for eight items each.
    static const QStringList &indexedNames();

private:
    Menu_Phantom();
};
