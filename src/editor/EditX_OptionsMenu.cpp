#include "editor/EditX.h"
#include "editor/Splach_Support.h"

#include "core/app/CommandDispatch.h"

#include <QMenuBar>
#include <QUrl>

namespace {

// The help page's address, when one is set and it is a web page.
QUrl helpPageUrl()
{
    return Splach_Support::WebPageUrl(Splach_Support::HelpPage());
}

} // namespace

// Options and Help menus: full screen, the V-Piano and X-Y Pad windows (each waits for its
// window), About, and the on-line help page (greyed while no address is set).
void EditX::AddMenuHandlers_Options()
{
    bindCommand(QStringLiteral("DisplayFullScreen"), [this] { return _DisplayFullScreen_Action(); });
    bindWhenInstalled(QStringLiteral("OptionsVPiano"), QStringLiteral("CommandTargets::ShowPiano"),
                      [this] { return _OptionsVPiano_Action(); });
    bindWhenInstalled(QStringLiteral("OptionsMousePad"), QStringLiteral("CommandTargets::ShowXYPad"),
                      [this] { return _OptionsMousePad_Action(); });
    bindCommand(QStringLiteral("AppleAbout"), [this] { return _AppleAbout_Action(); });
    bindWhenReady(QStringLiteral("HelpHelpOnLine"), QStringLiteral("setting About/HelpPage"),
                  [] { return helpPageUrl().isValid(); }, [this] { return _HelpHelpOnLine_Action(); });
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

// The window is centred on its first showing only; afterwards it comes back where it was.
bool EditX::_OptionsVPiano_Action()
{
    ModPop::EditorsListMenu(QStringLiteral("Piano"));
    return false;
}

bool EditX::_OptionsMousePad_Action()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowXYPad();
    return true;
}

bool EditX::_HelpHelpOnLine_Action()
{
    // Read again: the address may have been removed since the item was bound.
    Splach_Support::OpenWebPage(helpPageUrl());
    return false;
}
