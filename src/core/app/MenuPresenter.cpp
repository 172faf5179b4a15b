/*
 * Keeps the menu presenter in the running session and forwards popUp to it, returning -1 when none
 * is installed.
 */
#include "core/app/MenuPresenter.h"

#include "core/app/Session.h"

#include <utility>

namespace MenuPresenter {

Presenter *Presenter::installed() { return session().menuPresenter; }

Presenter *Presenter::install(Presenter *presenter) { return std::exchange(session().menuPresenter, presenter); }

qint64 popUp(const MenuNode &root, int xOffset)
{
    Presenter *presenter = Presenter::installed();
    return presenter ? presenter->popUp(root, xOffset) : -1;
}

} // namespace MenuPresenter
