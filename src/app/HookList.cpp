/*
 * Lists every hook the core uses to reach the windows, each as a Hook whose predicate checks, when
 * it is called, whether that hook is installed, sometimes with a function that opens the window
 * that installs it. all() builds the list afresh on each call from small factories: probe wraps
 * any predicate, entryOf tests an installed getter for non-null, and the aliases and
 * mainWindowTarget fix that test per group. isInstalled looks a name up in that list, while
 * waiting() and waitingItems() return lists that stay empty.
 */
#include "app/HookList.h"

#include "controls/PopupMenus.h"
#include "app/SNAP.h"
#include "core/app/Bank_Module.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/BankTransmits.h"
#include "core/app/DragTargets.h"
#include "core/app/HookProbe.h"
#include "core/app/Key_Play_Module.h"
#include "core/app/MenuPresenter.h"
#include "controls/BankListHooks.h"
#include "core/app/SendWindow.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "banks/renwin.h"
#include "editor/EditX.h"
#include "editor/Global_Module_Panel.h"
#include "editor/Splach_Support.h"
#include "editor/V2_FunctionsModule.h"
#include "core/files/FileDialogs.h"
#include "core/files/FileServices.h"
#include "core/files/Files_Module.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/ParameterDisplays.h"
#include "core/model/ProgramDisplayViews.h"
#include "core/model/QlbVirCont.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/Ver_2_Par_Module.h"
#include "core/model/newUpdateModule.h"
#include "core/model/SequencerWindows.h"
#include "sequencer/seqPOLY.h"
#include "phantom/writesnd.h"
#include "z08/Z8_Export.h"
#include "z08/Z8_Module.h"

namespace HookList {

namespace {

// No predicate runs here: installed and openWindow are only stored and called later, so an entry
// reflects the state at probe time; openWindow defaults to empty for hooks with no window to open.
Hook probe(const char *name, std::function<bool()> installed, std::function<QWidget *()> openWindow = {})
{
    return {QString::fromLatin1(name), std::move(installed), std::move(openWindow)};
}

// An entry of an installed interface: there while it is installed (its getter answers it).
template <auto installed>
Hook entryOf(const char *name)
{
    // The getter is a template argument, so the lambda captures nothing and each getter gets its
    // own instantiation; the entry reads true whenever the getter returns a non-null pointer.
    return probe(name, [] { return installed() != nullptr; });
}

// The entries of the window targets, the file services, the drag targets, the bank
// transmissions, the bank lists' targets and the Send window.
constexpr auto target = &entryOf<&CommandTargets::windows>;
// Each alias points at one instantiation of entryOf, so every entry made through the same alias
// tests the same getter: all fileServices(...) entries are true or false together, and the name
// passed only labels the entry.
constexpr auto fileServices = &entryOf<&FileServices::windows>;
constexpr auto dragTarget = &entryOf<&DragTargets::targets>;
constexpr auto bankTransmit = &entryOf<&BankTransmits::transmits>;
constexpr auto bankListTarget = &entryOf<&BankListHooks::targets>;
// The Send window's entries, including NewLibrary_Module::PasteWindow further down, all read
// SendWindow::installed.
constexpr auto sendWindow = &entryOf<&SendWindow::installed>;

// An entry of the window targets that works on the main window: there while both are.
Hook mainWindowTarget(const char *name)
{
    // This is stricter than target: it needs both the window targets and an existing EditX main
    // window, so with targets installed but no EditX yet these entries read false.
    return probe(name, [] { return CommandTargets::windows() && EditX::existing(); });
}

// The template windows' file kinds (poly and gated sequencer, arpeggiator, filter, layer, FX).
constexpr FileKind TemplateKinds[] = {FileKind::PolySequencerTemplates, FileKind::ArpTemplates, FileKind::FilterTemplates,
                                      FileKind::LayerTemplates, FileKind::GatedSequencerTemplates, FileKind::EffectTemplates};

} // namespace

// Returns a new vector by value on every call; the predicates are only stored here, so building
// the list does not touch the windows.
std::vector<Hook> all()
{
    // Only the rename, write and '08 importer entries carry an openWindow that can make their
    // window; every other entry only reports what is already installed.
    return {
        mainWindowTarget("CommandTargets::OrganizeEdit"),
        mainWindowTarget("CommandTargets::ShowMainWindow"),
        target("CommandTargets::ShowPiano"),
        target("CommandTargets::ShowXYPad"),
        target("CommandTargets::ShowBankManager"),
        target("CommandTargets::ShowSnapshots"),
        target("CommandTargets::ShowPhantomBanks"),
        target("CommandTargets::ShowSequencer"),
        probe("SequencerWindows", [] { return SequencerWindows::installed() != nullptr; }),
        target("CommandTargets::SplitWindowWidth"),
        target("CommandTargets::ShowSplitWindow"),
        target("CommandTargets::ShowSequencerNoteList"),
        target("CommandTargets::ShowSequencerData"),
        target("CommandTargets::CopyOneProgram"),
        target("CommandTargets::CopyEditProgram"),
        target("CommandTargets::PasteToEdit"),
        target("CommandTargets::PasteToBank"),
        target("CommandTargets::RenameBankProgram"),
        target("CommandTargets::RenameLibraryItem"),
        target("CommandTargets::TransmitBank"),
        target("CommandTargets::TransmitAllUser"),
        target("CommandTargets::TransmitAllFactoryCategorized"),
        target("CommandTargets::ReceiveBank"),
        target("CommandTargets::ShowBankNames"),
        target("CommandTargets::ShowZ08Importer"),
        target("CommandTargets::ShowPatchMaker"),
        target("CommandTargets::ShowTemplateWindow"),
        target("CommandTargets::ShowLayerLibrary"),
        target("CommandTargets::ShowOSUpdater"),
        target("CommandTargets::AddToLibrarian"),
        target("CommandTargets::ShowPreferences"),
        target("CommandTargets::ShowMidiSetup"),
        target("CommandTargets::ShowAbout"),
        target("CommandTargets::FileInLibrary"),
        target("CommandTargets::RenameCategoryButton"),
        mainWindowTarget("CommandTargets::WaitForEditCopy"),
        sendWindow("NewLibrary_Module::WriteFromLibWindow"),
        sendWindow("NewLibrary_Module::InitializeWindow"),
        entryOf<&ZUZ_MIDI_Module::EditBufferTargets::installed>("ZUZ_MIDI_Module::EditBufferTargets"),
        entryOf<&ParameterDisplays::Panels::installed>("ParameterDisplays::Panels"),
        entryOf<&Key_Play_Module::Hooks::installed>("Key_Play_Module::Hooks"),
        entryOf<&MIDI_Module::ReceiveTargets::installed>("MIDI_Module::ReceiveTargets"),
        entryOf<&Ver_2_Module::SwitchHooks::installed>("Ver_2_Module::SwitchHooks"),
        probe("Ver_2_Module::refreshSyncBoxes", [] { return Ver_2_Module::hasSyncBoxes(); }),
        probe("Bank_Module::exchangeTimer", [] { return session().exchange.exchangeTimer != nullptr; }),
        bankListTarget("BankListHooks::ProgBankMenu"),
        bankListTarget("BankListHooks::drag_row_PRG"),
        bankListTarget("BankListHooks::Source_B"),
        bankListTarget("BankListHooks::drop_toBanks"),
        bankListTarget("BankListHooks::ShowProgSearch"),
        // The windows the received SysEx router hands global dumps and identity replies to.
        entryOf<&ZUZ_MIDI_Module::SysexRoutes::installed>("ZUZ_MIDI_Module::SysexRoutes"),
        // What the files ask of the windows.
        fileServices("FileServices::updateProgramBanks"),
        fileServices("FileServices::loadBanksToBanks"),
        fileServices("FileServices::loadSysexToBanks"),
        fileServices("FileServices::snapshotAdded"),
        fileServices("FileServices::snapshotChanged"),
        probe("FileDialogs", FileDialogs::isInstalled),
        probe("Files_Module::TemplateKindHandlers",
              [] {
                  // All six template kinds need handlers for this single entry to be true: if,
                  // say, FilterTemplates lacks them, the loop returns false at once even though
                  // the other five have theirs.
                  for (FileKind kind : TemplateKinds)
                      if (!Files_Module::hasKindHandlers(kind))
                          return false;
                  return true;
              }),
        // Messages, menus and questions of the core.
        entryOf<&UserMessage::Presenter::installed>("UserMessage::Presenter"),
        entryOf<&MenuPresenter::Presenter::installed>("MenuPresenter"),
        probe("Declaration_Module::CategoryHandler BN", [] { return Declaration_Module::hasCategoryHandler(QStringLiteral("BN")); }),
        probe("Declaration_Module::CategoryHandler RN", [] { return Declaration_Module::hasCategoryHandler(QStringLiteral("RN")); },
              [] { return static_cast<QWidget *>(renwin::instance()); }),
        probe("Declaration_Module::CategoryHandler WR", [] { return Declaration_Module::hasCategoryHandler(QStringLiteral("WR")); },
              [] { return static_cast<QWidget *>(writesnd::instance()); }),
        probe("Declaration_Module::CategoryNames", [] { return Declaration_Module::installedCategoryNames() != nullptr; }),
        entryOf<&Key_Piano_Module::CommandKey::installed>("Key_Piano_Module::CommandKey"),
        // The main window's close request and its menus' question which hooks are installed.
        probe("Additions_Module::Quit", [] { return session().quitting.quit != nullptr; }),
        probe("HookProbe::Hooks", [] { return HookProbe::hooks() != nullptr; }),
        // The MIDI lamps.
        entryOf<&MIDI_OSX_Module::OutLamp::installed>("MIDI_OSX_Module::OutLamp"),
        // The program model's category names, drawing and displays.
        probe("V2_program::CategoryNameProvider", [] { return !V2_program::categoryName(0).isEmpty(); }),
        probe("QlbVirCont::services", [] { return QlbVirCont::services() != nullptr; }),
        probe("ProgramDisplayViews::LayerPanel A", [] { return ProgramDisplayViews::layerPanel(Layer::A) != nullptr; }),
        probe("ProgramDisplayViews::LayerPanel B", [] { return ProgramDisplayViews::layerPanel(Layer::B) != nullptr; }),
        entryOf<&ProgramDisplayViews::Windows::installed>("ProgramDisplayViews::Windows"),
        // The main window's intro panel, the split-point window and the library's paste window.
        probe("Splach_Support::IntroPanel", [] { return Splach_Support::IntroPanel() != nullptr; }),
        probe("EditX::closeSplitWindow", [] {
            // existing() may give null; the short-circuit then skips reading the member and the
            // entry is false.
            const EditX *main = EditX::existing();
            return main && main->closeSplitWindow;
        }),
        probe("EditX::GlbWarning", [] {
            const EditX *main = EditX::existing();
            return main && main->GlbWarning;
        }),
        sendWindow("NewLibrary_Module::PasteWindow"),
        dragTarget("DragTargets::Library"),
        fileServices("FileServices::importToLibrary"),
        dragTarget("DragTargets::BankManagerLibrary"),
        dragTarget("DragTargets::AddToTopOf"),
        dragTarget("DragTargets::Kid"),
        dragTarget("DragTargets::TopKid"),
        dragTarget("DragTargets::Phantom"),
        bankTransmit("BankTransmits::PhantomBank"),
        bankTransmit("BankTransmits::Programs"),
        // The Zarezev '08 importer's lists, refilled and selected by the '08 loads: its window
        // installs them when it is made.
        probe("Z8_Module::ImporterLists", [] { return Z8_Module::ImporterLists::installed() != nullptr; },
              [] { return static_cast<QWidget *>(Z8_Export::instance()); }),
    };
}

// A function-local static, made on first call and kept for the whole run, so the returned
// reference stays valid; being empty, it marks no hook as waiting.
const QStringList &waiting()
{
    // Every window is built: no hook waits.
    static const QStringList list;
    return list;
}

const std::vector<WaitingItems> &waitingItems()
{
    // Empty for the same reason, so no menu item is greyed on account of a waiting hook.
    static const std::vector<WaitingItems> list;
    return list;
}

// Each call builds the whole list with all its std::function objects, then runs only the predicate
// of the first entry whose name matches exactly, so every lookup pays for the full construction.
bool isInstalled(const QString &name)
{
    for (const Hook &hook : all()) {
        if (hook.name == name)
            return hook.installed();
    }
    // An unknown or misspelled name gives false, the same answer as a known hook that is not
    // installed.
    return false;
}

} // namespace HookList
