/*
 * Builds the placeholder main window with its title, dark filled background, a 1024 by 746 size
 * that the stored placement then replaces, the menu bar and the bank preload. Closing defers to
 * QuitApp.
 */
#include "app/MainWindowShell.h"

#include "app/MenuBarApp.h"
#include "app/QuitApp.h"
#include "app/core/Preferences_Module_Editor.h"
#include "files/ZUZ_FileL_Module_Banks.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

MainWindowShell::MainWindowShell(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Corvanel"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x20, 0x21, 0x24));
    setPalette(pal);
    setAutoFillBackground(true);
    resize(1024, 746);
    Preferences_Module::set_EditXposition(this);
    MenuBarApp::instance().create(this);
    // The bank store is filled as the window opens, from the data files or the factory data.
    ZUZ_FileL_Module::PreLoad_Banks();
}

void MainWindowShell::closeEvent(QCloseEvent *event)
{
    // true from QuitApp cancels the close; false lets the window close.
    if (Additions_Module::QuitApp())
        event->ignore();
    else
        event->accept();
}

namespace Preferences_Module {

void set_EditXposition(QWidget *window)
{
    // Prefers the window's own screen, then the primary one; with neither, the geometry stays
    // unchanged.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->setGeometry(EditXBounds(window->geometry(), screen->availableGeometry().size()));
}

} // namespace Preferences_Module
