#include "app/App.h"

#include "app/App_MenuHandlers.h"
#include "app/FirstPaintReport.h"
#include "app/KeyboardKeys.h"
#include "app/MenuBarApp.h"
#include "app/PopupMenus.h"
#include "app/QuitApp.h"
#include "app/SNAP.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/ParameterModelServices.h"
#include "app/QtFileDialogs.h"
#include "app/TerminationSignals.h"
#include "app/UserMessageBox.h"
#include "app/core/UserMessage.h"
#include "banks/WinPrgSend.h"
#include "banks/M_REC.h"
#include "banks/Window_Menus_Transmit.h"
#include "banks/BankPreview.h"
#include "banks/renwin.h"
#include "editor/EditX.h"
#include "editor/GlbWarning.h"
#include "editor/Global_Module_Panel.h"
#include "editor/MIDI_IO.h"
#include "files/FileServices.h"
#include "files/ZUZ_FileL_Module_Banks.h"
#include "app/core/NewLibrary_Module.h"
#include "library/NewLibrary_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/Program_Module_Dumps.h"

#include <QApplication>

#include <memory>

namespace App {

namespace {

// The menu's Quit goes the way of closing the main window, so both ask once and save once.
void quitFromMenu()
{
    if (EditX *main = EditX::existing()) {
        main->close();
        return;
    }
    if (!Event_CancelClose())
        QCoreApplication::quit();
}

// A later start asked for us: the main window comes to the front, out of the dock if need be.
void bringToFront(QWidget *window)
{
    window->show();
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

} // namespace

QMainWindow *startUp()
{
    bindMenuHandlers();
    KeyboardKeys::install();
    installParameterModelServices();
    SNAP::installCommandTarget();
    NewLibrary_Module::installCommandTargets();
    renwin::installCommandTarget();
    Window_Menus::installTransmitTargets();
    BankPreview::installCommandTarget();
    // The bank lists' context menu of a slot.
    ModPop::installProgBankMenu();
    M_REC::installCommandTarget();
    WinPrgSend::installCommandTargets();
    // Banks loaded from files are redrawn in every list that shows them.
    FileServices::setProgramBanksUpdater([](int bank) { NewLibrary_Module::UpdateProgramBanks(bank); });
    // The dump handlers are in place before the MIDI connection opens, the last start-up step.
    ZUZ_MIDI_Module::installDumpHandlers();
    Global_Module::installDumpHandler();
    // The hint shown on leaving the global settings view.
    GlbWarning::install();
    // The MIDI setup window's status line and channel box, and the MIDI Setup item's opener.
    MIDI_IO::installHooks();
    MenuBarApp::instance().setHandler(MenuBarApp::QuitItemName, quitFromMenu);
    if (!Event_Open())
        return nullptr;
    // Made hidden right after the MIDI connection: its status line serves the port search.
    MIDI_IO::instance();
    // The bank store is filled before the main window opens, from the data files or the
    // factory data.
    ZUZ_FileL_Module::PreLoad_Banks();
    EditX *window = EditX::instance();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    Additions_Module::setMainWindow(window);
    return window;
}

void installWindowServices()
{
    installUserMessageBox();
    installQtFileDialogs();
}

int run(QApplication &qapp)
{
    installWindowServices();
    installTerminationHandlers();
    FirstPaintReport::watch(qapp, [] { MIDI_OSX_Module::client.reset(); });
    // One program per user: a second start reads and writes nothing, it only tells.
    SingleInstance instance;
    if (!instance.claim()) {
        UserMessage::show(SingleInstance::alreadyRunningText());
        return 0;
    }
    setStartingUp(true);
    std::unique_ptr<QMainWindow> window(startUp());
    setStartingUp(false);
    if (!window)
        return 1;
    instance.setRaiseHandler([w = window.get()] { bringToFront(w); });
    const int result = qapp.exec();
    MIDI_IO::closeInstance();
    return result;
}

} // namespace App
