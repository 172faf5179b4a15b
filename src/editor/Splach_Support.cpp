/*
 * Keeps the main window's intro panel in the session and shows its intro or About view at the size
 * of the panel's parent widget, or at the panel's own size when it has no parent. With no
 * registered IntroCon panel, both show calls do nothing.
 */
#include "editor/Splach_Support.h"

#include "core/app/Session.h"
#include "editor/IntroCon.h"

namespace Splach_Support {

namespace {

IntroCon *Panel()
{
    return qobject_cast<IntroCon *>(session().splash.introPanel.data());
}

QSize HostSize(const IntroCon &panel)
{
    const QWidget *host = panel.parentWidget();
    return host ? host->size() : panel.size();
}

} // namespace

void setIntroPanel(IntroCon *panel) { session().splash.introPanel = panel; }

IntroCon *IntroPanel() { return Panel(); }

void ShowSplash()
{
    if (IntroCon *panel = Panel()) {
        const QSize size = HostSize(*panel);
        panel->ShowIntro(size.width(), size.height());
    }
}

void ShowAbout()
{
    if (IntroCon *panel = Panel()) {
        const QSize size = HostSize(*panel);
        panel->ShowAbout(size.width(), size.height());
    }
}

} // namespace Splach_Support
