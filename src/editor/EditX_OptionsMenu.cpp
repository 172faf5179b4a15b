#include "editor/EditX.h"

#include <QMenuBar>

// Options and Help menus: full screen. V-Piano, X-Y Pad, About and the help page are connected
// with their windows.
void EditX::AddMenuHandlers_Options()
{
    bindCommand(QStringLiteral("DisplayFullScreen"), [this] { return _DisplayFullScreen_Action(); });
}

bool EditX::_DisplayFullScreen_Action()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
    // The menu bar hides in full screen; Esc (or this item again) brings it back.
    menuBar()->setVisible(!isFullScreen());
    return true;
}
