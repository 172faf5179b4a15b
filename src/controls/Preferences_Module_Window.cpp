#include "controls/Preferences_Module_Window.h"

#include "core/app/Preferences_Module_Editor.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Preferences_Module {

void set_EditXposition(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect bounds = EditXBounds(window->geometry(), screen->availableGeometry().size());
    // Without a stored place the window only takes its size: the window system places it, frame
    // and title bar included. Setting the corner the window has before it is shown (0, 0) would
    // put the title bar above the screen under a window manager that honours it.
    if (bounds.topLeft() == window->geometry().topLeft())
        window->resize(bounds.size());
    else
        window->setGeometry(bounds);
}

} // namespace Preferences_Module
