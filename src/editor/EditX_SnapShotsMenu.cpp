#include "editor/EditX.h"

#include "app/core/CommandDispatch.h"

// Snap Shots, Sound Generators and Templates menus: their commands are connected with the
// windows and views they open.
void EditX::AddMenuHandlers_SnapShots()
{
    bindCommand(QStringLiteral("SnapShotAddSnapshot"), [this] { return _SnapShotAddSnapshot_Action(); });
    bindCommand(QStringLiteral("SnapShotViewSnapShots"), [this] { return _SnapShotViewSnapShots_Action(); });
}

// Both go through the librarian dispatcher and then leave the choice to the application menu,
// which has no command of these names.
bool EditX::_SnapShotAddSnapshot_Action()
{
    ModPop::AccessPRO(800, 0, 0);
    return false;
}

bool EditX::_SnapShotViewSnapShots_Action()
{
    ModPop::AccessPRO(506, 0, 0);
    return false;
}
