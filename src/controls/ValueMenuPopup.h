#pragma once

#include "core/app/MenuPresenter.h"
#include "core/app/MenuTree.h"

#include <QObject>
#include <QPoint>
#include <QtGlobal>

// Shows the value menus of the parameter model as real pop-up menus at the mouse.
namespace ValueMenuPopup {

// Where the menu's top-left corner goes: the mouse position moved left by xOffset pixels.
QPoint popUpPosition(QPoint mouse, int xOffset);

// Pops the tree up at popUpPosition(mouse, xOffset) and waits; the chosen tag or -1.
qint64 show(const MenuNode &root, QPoint mouse, int xOffset);

// Makes MenuPresenter::popUp show real menus at the current mouse position while it lives (the
// presenter installed before is put back after). The start-up makes one; the main window holds
// it.
class AtMouse final : public QObject, public MenuPresenter::Presenter
{
public:
    AtMouse() = default;
    AtMouse(const AtMouse &) = delete;
    AtMouse &operator=(const AtMouse &) = delete;

    qint64 popUp(const MenuNode &root, int xOffset) override;

private:
    MenuPresenter::PresenterInstallation m_installed{this};
};

} // namespace ValueMenuPopup
