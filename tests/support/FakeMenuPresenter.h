#pragma once

#include "core/app/MenuPresenter.h"
#include "support/InstalledFake.h"

#include <functional>

// A menu presenter for tests, installed while the object lives (InstalledFake): popUp runs
// onPopUp when one is set, else answers -1 like a menu closed without a choice (what popUp
// answers while no presenter is installed), not run()'s empty 0, which would choose tag 0.
class FakeMenuPresenter final
    : public InstalledFake<MenuPresenter::Presenter, MenuPresenter::PresenterInstallation, UnsetEntries::AnswerEmpty>
{
public:
    std::function<qint64(const MenuNode &root, int xOffset)> onPopUp;

    qint64 popUp(const MenuNode &root, int xOffset) override { return onPopUp ? onPopUp(root, xOffset) : -1; }
};
