/*
 * Pops a MenuNode tree up through MenuTreePopup at a point moved left by xOffset; AtMouse uses the
 * cursor position, and -1 means no choice.
 */
#include "controls/ValueMenuPopup.h"

#include "controls/MenuTreePopup.h"

#include <QCursor>

namespace ValueMenuPopup {

QPoint popUpPosition(QPoint mouse, int xOffset)
{
    return {mouse.x() - xOffset, mouse.y()};
}

qint64 show(const MenuNode &root, QPoint mouse, int xOffset)
{
    return MenuTreePopup::exec(root, popUpPosition(mouse, xOffset)).value_or(-1);
}

qint64 AtMouse::popUp(const MenuNode &root, int xOffset)
{
    return show(root, QCursor::pos(), xOffset);
}

} // namespace ValueMenuPopup
