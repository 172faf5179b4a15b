#include "editor/Splach_Support.h"

#include "editor/IntroCon.h"

#include <QPointer>

namespace Splach_Support {

namespace {

QPointer<IntroCon> &Panel()
{
    static QPointer<IntroCon> panel;
    return panel;
}

QSize HostSize(const IntroCon &panel)
{
    const QWidget *host = panel.parentWidget();
    return host ? host->size() : panel.size();
}

} // namespace

void setIntroPanel(IntroCon *panel) { Panel() = panel; }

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
