#include "editor/EditX.h"
#include "editor/Splach_Support.h"

#include <QMenuBar>

// Options and Help menus: full screen and About. V-Piano, X-Y Pad and the help page are
// connected with their windows.
void EditX::AddMenuHandlers_Options()
{
    bindCommand(QStringLiteral("DisplayFullScreen"), [this] { return _DisplayFullScreen_Action(); });
    bindCommand(QStringLiteral("AppleAbout"), [this] { return _AppleAbout_Action(); });
}

bool EditX::_AppleAbout_Action()
{
    Splach_Support::ShowAbout();
    return true;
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
