#pragma once

#include "core/app/Installed.h"
#include "core/app/MenuTree.h"

#include <QtGlobal>

// Lets code without windows pop a menu tree up at the mouse. The window layer installs the real
// presenter at start; tests install their own. It is the running session's
// (session().menuPresenter).
namespace MenuPresenter {

// What pops the menus up: the real one shows them at the mouse.
class Presenter
{
public:
    virtual ~Presenter() = default;

    // Shows the tree with its top-left corner at the mouse moved left by xOffset pixels, waits
    // until it closes and returns the chosen entry's tag, or -1 when nothing was chosen.
    virtual qint64 popUp(const MenuNode &root, int xOffset) = 0;

    // The installed presenter (session().menuPresenter), or nullptr.
    static Presenter *installed();
    // Installs a presenter (nullptr: none) and returns the one installed before.
    static Presenter *install(Presenter *presenter);
};

// A presenter installed for as long as it lives (the one before is put back after).
using PresenterInstallation = Installed<Presenter, &Presenter::install, &Presenter::installed>;

// Through the installed presenter; -1 while none is installed.
qint64 popUp(const MenuNode &root, int xOffset);

} // namespace MenuPresenter
