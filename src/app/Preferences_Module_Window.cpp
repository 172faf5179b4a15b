/*
 * Fits a window onto the available area of its screen, or of the primary screen when it has none;
 * EditXBounds computes the new geometry from the old.
 */
#include "app/Preferences_Module_Window.h"

#include "app/core/Preferences_Module_Editor.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Preferences_Module {

void set_EditXposition(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->setGeometry(EditXBounds(window->geometry(), screen->availableGeometry().size()));
}

} // namespace Preferences_Module
