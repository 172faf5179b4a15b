#include "core/app/MenuPresenter.h"

#include "core/app/Session.h"

#include <utility>

namespace MenuPresenter {

namespace {
Presenter &installed()
{
    return session().menuPresenter;
}
} // namespace

void setPresenter(Presenter presenter)
{
    installed() = std::move(presenter);
}

bool hasPresenter() { return bool(installed()); }

qint64 popUp(const MenuNode &root, int xOffset)
{
    return installed() ? installed()(root, xOffset) : -1;
}

} // namespace MenuPresenter
