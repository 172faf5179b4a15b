#pragma once

#include "core/app/Additions_Module.h"
#include "core/app/App_DoubleClick.h"
#include "core/app/Bank_Module.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_MW_Kid.h"
#include "core/app/Declaration_Module_Sequencers.h"
#include "core/app/Declaration_Module_TopKids.h"
#include "core/app/Declarations.h"
#include "core/app/Gate_Module.h"
#include "core/app/Global_Module_Values.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Key_Play_Module.h"
#include "core/app/MainViewState.h"
#include "core/app/MenuPresenter.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/OpenWindows.h"
#include "core/app/PolyEditorState.h"
#include "core/app/Prefer_Module.h"
#include "core/app/Preferences_Module_Editor.h"
#include "core/app/Seq_Module.h"
#include "core/app/Seqen_Module.h"
#include "core/app/SplachSupportState.h"
#include "core/app/Templates_Module.h"
#include "core/app/Ticks.h"
#include "core/app/UserMessage.h"
#include "core/files/FileDialogs.h"
#include "core/files/FileServices.h"
#include "core/files/Files_Module.h"
#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"
#include "core/midi/MIDI_Module_Options.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/MidiService.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/Program_Module.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/ReceivedNotices.h"
#include "core/midi/RequestState.h"
#include "core/midi/ZUZ_Format.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/Clipboards.h"
#include "core/model/LayerState.h"
#include "core/model/ProgramDisplayViews.h"
#include "core/model/SeqGateClass.h"
#include "core/model/UndoClass.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module_GroupLefts.h"
#include "core/model/Ver_2_Module_Switches.h"

#include <memory>

// State of window folders that the session holds without knowing its type: each is made by
// its own code on first use (a shared_ptr deletes it as its maker made it).
namespace FileH {
struct Store;
}
namespace MorpherModule {
struct Steps;
}
namespace Z8_Module {
struct Importer;
}
namespace Transmit_Support {
struct Staging;
}
namespace WinPrgSend_supportModule {
struct Spooling;
}
namespace NewLibrary_Module {
struct LibraryState;
}
class drag_Class_Prg;
namespace BankTransmits {
class Transmits;
}
struct SharedControls;
namespace HookProbe {
class Hooks;
}
namespace BankListHooks {
class Targets;
}
class SendWindow;
namespace MenuTreePopup {
struct Choosing;
}
class QlbVirContServices;
class MainWindowViews;
namespace DragTargets {
class Targets;
}
class SequencerWindows;
namespace ParameterDisplays {
class Panels;
}

// The running state of the program: the edit buffer and the banks, the MIDI ports and options,
// what the receive path is assembling, each layer's sequencer, the preferences, the flags and
// windows of a run. The application makes one at start and drops it at quit; a test makes its
// own (SessionScope), so nothing one test leaves reaches the next.
struct Session
{
    MIDI_Module::ReceiveState receive;
    LayerStates layers;
    Bank_Module::Exchange exchange;
    MIDI_Module::Options midiOptions;
    MIDI_Module::PortState ports;
    Program_Module::CurrentSlot slot;
    Program_Module::BankReceive bankReceive;
    ZUZ_MIDI_Module::RequestState requests;
    N_o_t_e_s::OnLineState onLine;
    MIDI_Module::SetupWindowState setupWindow;
    ZUZ_Format::BankDumps bankDumps;
    MIDI_Module::OsUpdateFile osUpdate;
    Files_Module::LastFile lastFile;
    QSnapShots::Snapshots snapshots;
    ZUZ_FileL_Module::BankFilesHeld bankFiles;
    ZUZ_FileL_Module::SysexFile sysexFile;
    MidiService::Choice midiService = MidiService::Choice::AlsaThenJack;
    Declaration_Module::Programs programs;
    Declaration_Module::RunState run;
    Declaration_Module::Kids kids;
    Declaration_Module::TopOffspring topKids;
    Declaration_Module::SequencerState sequencers;
    Ver_2_Module::Switches switches;
    UndoClass undo;
    V2_FunctionsModule::MainViewState mainView;
    Key_Piano_Module::Keyboard keyboard;
    Prefer_Module::Options editorOptions;
    Declarations::Flags flags;
    App::DoubleClick doubleClick;
    Key_Play_Module::HeldKeys heldKeys;
    Preferences_Module::EditorPrefs editorPrefs;
    NewLibrary_Module::Lists lists;
    Global_Module::GlobalDump globalDump;
    Seq_Module::Functions gatedFunctions;
    Seqen_Module::Windows sequencerWindows;
    Gate_Module::StepEditor stepEditor;
    Templates_Module::Windows templateWindows;
    Additions_Module::Quitting quitting;
    Splach_Support::SupportState splash;
    CommandTargets::Windows *commandTargets = nullptr;
    UserMessage::Presenter *userMessage = nullptr; // the message box App::run installs (UserMessageBox)
    MenuPresenter::Presenter *menuPresenter = nullptr;
    Ticks::Source ticks;
    FileServices::Windows *fileServices = nullptr;
    Files_Module::KindHandlers kindHandlers;
    FileDialogsInUse fileDialogs;
    std::shared_ptr<void> windowSession; // the window layer's (App::WindowSession), made on first use
    Clipboards clipboards;
    Ver_2_Module::GroupLefts groupLefts;
    ProgramDisplayViews::Handlers displayHandlers;
    MidiConnection midiConnection;
    ReceivedNotices::Boxes receivedNotices;
    std::shared_ptr<Z8_Module::Importer> z8Importer; // the '08 importer's, made by its code on first use
    std::shared_ptr<FileH::Store> phantomStore;       // the phantom bank store's, likewise
    std::shared_ptr<MorpherModule::Steps> morphSteps; // the morpher's steps, likewise
    Sequen_Module::PolyEditorState polyEditor;
    std::unique_ptr<SeqGateClass> gate;
    Bank_Module::PickerDrag pickerDrag;
    std::shared_ptr<Transmit_Support::Staging> staging;
    std::shared_ptr<WinPrgSend_supportModule::Spooling> spooling;
    std::shared_ptr<NewLibrary_Module::LibraryState> library;
    std::shared_ptr<drag_Class_Prg> dragManager; // the program drag manager (Miscellinous::makeDragManager)
    BankTransmits::Transmits *bankTransmits = nullptr;
    std::shared_ptr<SharedControls> sharedControls; // the shared controls' (boxes' test hooks, menu bar), likewise
    const HookProbe::Hooks *hookProbe = nullptr;
    BankListHooks::Targets *bankListTargets = nullptr; // installed by the start-up (AppBankListHooks)
    SendWindow *sendWindow = nullptr;                  // installed by the start-up (AppSendWindow)
    V2_program::CategoryNames categoryNames; // the library's category names programs show, installed at start-up
    std::shared_ptr<MenuTreePopup::Choosing> menuChoosing; // the popup menus' chooser in tests, made by its code on first use
    const QlbVirContServices *recordServices = nullptr;    // the parameter records' drawing and redisplay (QlbVirCont::installServices)
    std::shared_ptr<NewLibrary_Module::ListRegistries> listRegistries; // the lists to redraw and their view modes, made on first use
    MainWindowViews *mainWindowViews = nullptr; // installed by the start-up (AppMainWindowViews)
    DragTargets::Targets *dragTargets = nullptr; // installed by the start-up (AppDragTargets)
    SequencerWindows *installedSequencerWindows = nullptr; // installed by the start-up (AppSequencerWindows)
    std::shared_ptr<ProgramDisplayViews::Registry> displayViews = std::make_shared<ProgramDisplayViews::Registry>();
    std::shared_ptr<Ver_2_Module::SwitchFollowers> switchFollowers = std::make_shared<Ver_2_Module::SwitchFollowers>();
    OpenWindows openWindows; // each single window's one (SingleWindow<T>), held weakly
    Ver_2_Module::SwitchHooks *switchHooks = nullptr; // installed by the start-up (AppSwitchHooks)
    Key_Play_Module::Hooks *playingHooks = nullptr;   // installed by the start-up (AppPlayingHooks)
    ProgramDisplayViews::Windows *programDisplayWindows = nullptr; // installed by the start-up (AppProgramDisplayWindows)
    ParameterDisplays::Panels *parameterDisplays = nullptr; // installed by the start-up (AppParameterDisplays)
};

// The session in use. The receive path is entered from the MIDI ports and the exchange from the
// bank lists, neither of which is handed the session: they reach it here. Only a SessionScope
// sets it; there is always one while the program or a test program runs.
Session &session();
// Whether a session is in use: false only before the first SessionScope and while the last one
// goes away (what its members do as they go must not reach for it then).
bool hasSession();

// Makes the session in use for as long as it lives and puts the one before it back after.
class SessionScope
{
public:
    SessionScope();
    ~SessionScope();
    SessionScope(const SessionScope &) = delete;
    SessionScope &operator=(const SessionScope &) = delete;

    Session &get() { return m_session; }

private:
    Session m_session;
    Session *m_before;
};
