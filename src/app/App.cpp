#include "app/App.h"

#include "app/AppBankTransmits.h"
#include "app/AppCommandTargets.h"
#include "app/AppProgramDisplayWindows.h"
#include "app/AppReceiveTargets.h"
#include "app/AppSequencerWindows.h"
#include "app/AppSwitchHooks.h"
#include "app/AppPlayingHooks.h"
#include "app/AppBankListHooks.h"
#include "app/AppDragTargets.h"
#include "app/AppEditBufferTargets.h"
#include "app/AppSysexRoutes.h"
#include "app/AppCategoryNames.h"
#include "app/AppFileServices.h"
#include "app/AppHookProbe.h"
#include "app/AppQuit.h"
#include "app/AppMainWindowViews.h"
#include "app/AppParameterDisplays.h"
#include "app/AppSendWindow.h"
#include "app/App_MenuHandlers.h"
#include "app/FirstPaintReport.h"
#include "controls/KeyboardKeys.h"
#include "controls/ValueMenuPopup.h"
#include "tools/SplitW.h"
#include "controls/MenuBarApp.h"
#include "app/ModPop_ProgBankMenu.h"
#include "app/QuitApp.h"
#include "app/SaveBeforeExit.h"
#include "app/SingleInstance.h"
#include "app/SessionManagerClient.h"
#include "app/Startup.h"
#include "app/ParameterModelServices.h"
#include "app/QtFileDialogs.h"
#include "app/TerminationSignals.h"
#include "app/UserMessageBox.h"
#include "app/WindowSession.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "generator/SndMutCont.h"
#include "library/P_BANK.h"
#include "banks/PstLoader.h"
#include "banks/renwin.h"
#include "editor/EditX.h"
#include "editor/GlbWarning.h"
#include "editor/Global_Module_Panel.h"
#include "editor/MIDI_IO.h"
#include "core/files/File_Manager.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/app/NewLibrary_Module.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/ClientCloser.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/model/V2_program.h"
#include "sequencer/SeqGATE.h"
#include "tools/DebugSeq.h"
#include "tools/DebugWin.h"
#include "tools/TemplateWindow.h"
#include "phantom/writesnd.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QtDebug>

#include <cstdio>
#include <memory>

#include <unistd.h>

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

// If the window is never painted (it starts minimised, say), the connection opens after this.
constexpr int MidiStartPatienceMs = 1000;

// Sees the first paint of the main window or a widget in it, and opens the MIDI connection
// once that paint pass is over.
class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(QWidget *window)
        : QObject(qApp)
        , m_window(window)
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(MidiStartPatienceMs, this, [this] { done(); });
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType() && m_window
            && static_cast<QWidget *>(object)->window() == m_window) {
            qApp->removeEventFilter(this);
            // Two turns of the event loop: what the paint pass itself queued (the flush, a
            // first-paint report) runs before the connection holds the thread.
            QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { done(); }); });
        }
        return false;
    }

private:
    // Runs once: the connection may show a box whose event loop runs the patience timer (or
    // the paint's turns) meanwhile, and that second call must not delete the watch under
    // the first.
    void done()
    {
        if (m_done)
            return;
        m_done = true;
        qApp->removeEventFilter(this);
        finishStartUp();
        deleteLater();
    }

    QPointer<QWidget> m_window;
    bool m_done = false;
};

} // namespace

bool finishStartUp()
{
    if (!windowSession().midiPending)
        return true;
    windowSession().midiPending = false;
    if (!Event_Open(Steps::Midi)) {
        windowSession().startUpFailed = true;
        QCoreApplication::exit(1);
        return false;
    }
    // Made hidden right after the MIDI connection: its status line serves the port search.
    MIDI_IO::instance();
    return true;
}

QMainWindow *startUp(MidiStart midi, const TimerService &mainWindowTimers)
{
    const TimerService &timers = TimerService::qt();
    bindMenuHandlers();
    // The windows behind the command, librarian and program-list dispatchers; the main window
    // holds them once it is made.
    auto commandTargets = std::make_unique<AppCommandTargets>(timers);
    // The gated and poly sequencer windows the Sequencer menus, received sequences and the
    // sequence model reach; the main window holds them too.
    auto sequencerWindows = std::make_unique<AppSequencerWindows>();
    // The sequencer and template windows a displayed program reloads while they are open; held
    // by the main window too.
    auto programDisplayWindows = std::make_unique<AppProgramDisplayWindows>();
    // The library, the bank manager, the genetics view and the phantom banks the program drags
    // reach; held by the main window too.
    auto dragTargets = std::make_unique<AppDragTargets>();
    // The Transmit window's bank transmissions the phantom banks and the '08 importer reach;
    // held by the main window too.
    auto bankTransmits = std::make_unique<AppBankTransmits>(timers);
    // What the files ask of the windows: banks loaded from files are redrawn in every list that
    // shows them, the Bank Loader takes the all-banks, SysEx and program bank files loaded into
    // the banks, the Snapshots window and the library take what the files add.
    auto fileServices = std::make_unique<AppFileServices>();
    // The menus' question which hooks are installed, answered from the hook list; the category
    // menu's names, the library's; the main window's close request, the quit's question and
    // save-all. Held by the main window too.
    auto hookProbe = std::make_unique<AppHookProbe>();
    auto categoryNames = std::make_unique<AppCategoryNames>();
    auto quit = std::make_unique<AppQuit>();
    // What the bank lists open: a slot's context menu, the program drags and drops, and the
    // program search (Edit > Search, the banks panel's SEARCH, the bank manager's Bank > Search).
    auto bankListHooks = std::make_unique<AppBankListHooks>();
    // The Send window the library and the bank lists write programs into the banks through.
    auto sendWindow = std::make_unique<AppSendWindow>(timers);
    // What a parameter change shows: the main window's layer panels, the arpeggiator editor and
    // the gated sequencer window; held by the main window too.
    auto parameterDisplays = std::make_unique<AppParameterDisplays>();
    // What follows the switches: the layer panels' layer selector and sequencer buttons, and the
    // layers' clock runners. Held by the main window too.
    auto switchHooks = std::make_unique<AppSwitchHooks>();
    // The keyboards: the status popup of computer-keyboard playing and the V-Piano window's keys.
    // Held by the main window too.
    auto playingHooks = std::make_unique<AppPlayingHooks>(timers);
    // What received MIDI drives: the header strip's lamps, the V-Piano window's keys, the step
    // editor, the sequencer runners, the displays of the connection and the poll's request.
    auto receiveTargets = std::make_unique<AppReceiveTargets>();
    KeyboardKeys::install();
    // The value menus and the other menu trees of the core pop up as real menus at the mouse;
    // held by the main window too.
    auto menuPresenter = std::make_unique<ValueMenuPopup::AtMouse>();
    installParameterModelServices();
    // Where served edit-buffer requests go: the bank manager's library, the phantom banks, the
    // Write Program dialog and a single-program file; held by the main window too.
    auto editBufferTargets = std::make_unique<AppEditBufferTargets>();
    // The six template windows: the Templates menu, their file kinds and their displays.
    TemplateWindow::install();
    // The global panel and the MIDI setup window, which take received global dumps and
    // identity replies; held by the main window too.
    auto sysexRoutes = std::make_unique<AppSysexRoutes>();
    MenuBarApp::instance().setHandler(MenuBarApp::QuitItemName, quitFromMenu);
    windowSession().midiPending = false;
    if (!Event_Open(midi == MidiStart::BeforeWindow ? Steps::All : Steps::BeforeMidi))
        return nullptr;
    // Made hidden right after the MIDI connection: its status line serves the port search.
    if (midi == MidiStart::BeforeWindow)
        MIDI_IO::instance();
    // From here a quit (a signal while a box of the start-up waits, say) opens the connection
    // before it saves, so the MIDI settings it writes are the ones read.
    else
        windowSession().midiPending = true;
    // The bank store is filled before the main window opens, from the data files or the
    // factory data.
    ZUZ_FileL_Module::PreLoad_Banks();
    auto views = std::make_unique<AppMainWindowViews>();
    EditX *window = EditX::instance(mainWindowTimers, views.get());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // The hint shown on leaving the global settings view.
    GlbWarning::install(*window);
    // The Split Point strip, opened from layer B's key-zone strip, closes when the window is
    // activated.
    SplitW::install(window->closeSplitWindow);
    commandTargets.release()->setParent(window);
    sequencerWindows.release()->setParent(window);
    programDisplayWindows.release()->setParent(window);
    dragTargets.release()->setParent(window);
    bankTransmits.release()->setParent(window);
    fileServices.release()->setParent(window);
    hookProbe.release()->setParent(window);
    categoryNames.release()->setParent(window);
    quit.release()->setParent(window);
    bankListHooks.release()->setParent(window);
    sendWindow.release()->setParent(window);
    parameterDisplays.release()->setParent(window);
    editBufferTargets.release()->setParent(window);
    sysexRoutes.release()->setParent(window);
    switchHooks.release()->setParent(window);
    playingHooks.release()->setParent(window);
    receiveTargets.release()->setParent(window);
    menuPresenter.release()->setParent(window);
    views.release()->setParent(window);
    // Developer commands no menu item carries: the debug log and the sequencer data.
    window->bindCommand(QStringLiteral("Debug_Window"), [] {
        DebugWin::showWindow();
        return true;
    });
    window->bindCommand(QStringLiteral("Debug_Seq_Data"), [&timers] {
        DebugSeq::showEditBuffer(timers);
        return true;
    });
    Additions_Module::setMainWindow(window);
    if (windowSession().midiPending)
        new FirstPaintWatch(window);
    return window;
}

std::unique_ptr<UserMessageBox> installWindowServices()
{
    auto messageBox = std::make_unique<UserMessageBox>();
    installQtFileDialogs();
    return messageBox;
}

int run(QApplication &qapp, const QElapsedTimer &started)
{
    // The running MIDI session's state, from before the first window to after the last.
    SessionScope running;
    const std::unique_ptr<UserMessageBox> messageBox = installWindowServices();
    FirstPaintReport::watch(qapp, started, [] { MIDI_OSX_Module::CloseMIDI_OSX(); });
    // One program per user: a second start reads and writes nothing, it only tells.
    SingleInstance instance;
    switch (instance.claim()) {
    case SingleInstance::Claim::Held:
        break;
    case SingleInstance::Claim::Running:
        UserMessage::show(SingleInstance::alreadyRunningText());
        return 0;
    case SingleInstance::Claim::NoLock:
        qWarning().noquote() << SingleInstance::noLockText();
        UserMessage::show(SingleInstance::noLockText());
        return 1;
    }
    // Only the copy that holds the lock saves at a signal; until here a signal just ends the
    // program, which has then written nothing. After the save the signal lets go of the lock.
    windowSession().instance = &instance;
    installTerminationHandlers(SingleInstance::lockFilePath());
    // A desktop's logout through a session manager saves as a signal does.
    new SessionManagerClient(qapp);
    std::unique_ptr<QMainWindow> window(startUp(MidiStart::AfterFirstPaint));
    if (!window)
        return 1;
    instance.setRaiseHandler([w = window.get()] { bringToFront(w); });
    int result = 0;
    {
        const SaveBeforeExit displayEnd;
        result = qapp.exec();
    }
    // Every end of the event loop saves: one that came some other way than the quit (which saved
    // before it let the loop end) saves now, without asking, unless the start-up itself failed.
    if (!Additions_Module::QUITED() && !windowSession().startUpFailed && onTerminationSignal() != 0)
        result = 1;
    // The bank manager lives until the program quits.
    P_BANK::destroy();
    MIDI_IO::closeInstance();
    // Everything is saved. A MIDI client whose close the service still holds is left to it: the
    // process ends here rather than run its library's clean-up beside that close.
    if (ClientCloser::stillClosing()) {
        instance.release();
        std::fflush(nullptr);
        ::_exit(result);
    }
    return result;
}

} // namespace App
