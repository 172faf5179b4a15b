#pragma once

#include "controls/SingleWindow.h"
#include "controls/MenuEdit.h"

// The Program Bank Manager's menu bar: the eight menus of MenuBank_Items, built once for the
// run. Choosing an item (or pressing its key while the bank manager is in front) hands the
// item's name to `chosen`.
class Menu_Bank : public MenuEdit, public SingleWindow<Menu_Bank>
{
    Q_OBJECT
public:
    // The one bar of the run. The first call makes it for the given window; later calls return
    // it. nullptr before the first call.
    static Menu_Bank *instance(QWidget *window = nullptr);

private:
    explicit Menu_Bank(QWidget *window);
};
