#pragma once

#include "core/app/MenuTree.h"

#include <QtGlobal>

#include <functional>

// Lets code without windows pop a menu tree up at the mouse. The window layer installs the real
// presenter at start; tests install their own. It is the running session's
// (session().menuPresenter).
namespace MenuPresenter {

// Shows the tree with its top-left corner at the mouse moved left by xOffset pixels, waits until
// it closes and returns the chosen entry's tag, or -1 when nothing was chosen.
using Presenter = std::function<qint64(const MenuNode &root, int xOffset)>;

void setPresenter(Presenter presenter);
bool hasPresenter();

// Through the installed presenter; -1 while none is installed.
qint64 popUp(const MenuNode &root, int xOffset);

} // namespace MenuPresenter
