/*
 * Routes command codes, librarian codes and action names to their work. Work that belongs to
 * windows goes through the Windows targets installed in the session, and onWindows skips it while
 * none are installed, so a dispatch made before start-up installs them does nothing. Work without
 * a window, such as MIDI requests and sends, snapshots, file loads and saves, and the MIDI setup,
 * is called directly. Most command codes do not act themselves but forward to EditorsListMenu by
 * name or to AccessPRO by librarian code.
 */
#include "CommandDispatch.h"

#include "Declaration_Module.h"
#include "Session.h"
#include "core/files/Files_Module.h"
#include "core/files/QSnapShots.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/Ver_2_Module_Switches.h"

#include <utility>

namespace {

// Runs the work on the installed windows; does nothing while none are installed.
template <typename Work>
void onWindows(Work work)
{
    // The targets are looked up on every call, so an install or removal takes effect at the next
    // dispatch.
    if (CommandTargets::Windows *windows = CommandTargets::windows())
        work(*windows);
}

void OrganizeEdit(MainView view)
{
    onWindows([view](CommandTargets::Windows &w) { w.OrganizeEdit(view); });
}

} // namespace

namespace CommandTargets {

// The one set of window targets, installed by the start-up (or by a test in place of the
// windows): the open windows belong to the running session.
Windows *windows() { return session().commandTargets; }

// Returning the previous targets lets the caller put them back later, as the Installation type
// does.
Windows *install(Windows *targets)
{
    return std::exchange(session().commandTargets, targets);
}

} // namespace CommandTargets

namespace ModuleNew {

void SendCommandMessage(CommandCode code)
{
    // Every enumerator has a case; a value cast from outside the enumeration matches none and does
    // nothing.
    switch (code) {
    case CommandCode::ReceiveEditProgram: ModPop::EditorsListMenu(QStringLiteral("Receive")); return;
    case CommandCode::SendEditProgram: ModPop::EditorsListMenu(QStringLiteral("Send")); return;
    case CommandCode::Snapshot: ModPop::AccessPRO(LibrarianCode::SnapshotOfEditBuffer); return;
    case CommandCode::WriteProgram: ModPop::EditorsListMenu(QStringLiteral("Write")); return;
    case CommandCode::Genetics: ModPop::AccessPRO(LibrarianCode::Genetics); return;
    case CommandCode::GlobalSettings: ModPop::EditorsListMenu(QStringLiteral("Global")); return;
    case CommandCode::Morpher: ModPop::AccessPRO(LibrarianCode::Morpher); return;
    // Goes straight to the MIDI module, with the same effect as the "MIDI" name of
    // EditorsListMenu.
    case CommandCode::MidiSetup: MIDI_Module::Show_MIDI_Setup(); return;
    case CommandCode::Piano: ModPop::EditorsListMenu(QStringLiteral("Piano")); return;
    case CommandCode::PhantomBanks: ModPop::AccessPRO(LibrarianCode::PhantomBanks); return;
    case CommandCode::Banks: ModPop::EditorsListMenu(QStringLiteral("Banks")); return;
    // The sequencer opens on the layer that is current when the command is dispatched.
    case CommandCode::Sequencer: onWindows([](CommandTargets::Windows &w) { w.ShowSequencer(Ver_2_Module::Cur_Layer()); }); return;
    case CommandCode::SequencerNoteList: onWindows([](CommandTargets::Windows &w) { w.ShowSequencerNoteList(); }); return;
    // Every number from 1000 to 1020 arrives here as Voice, through commandOf.
    case CommandCode::Voice: OrganizeEdit(MainView::Voice); return;
    }
}

} // namespace ModuleNew

namespace ModPop {

void AccessPRO(LibrarianCode code)
{
    // Like SendCommandMessage, a value outside the enumeration matches no case and does nothing.
    switch (code) {
    case LibrarianCode::BankManager: onWindows([](CommandTargets::Windows &w) { w.ShowBankManager(); }); break;
    case LibrarianCode::Genetics: OrganizeEdit(MainView::Genetics); break;
    case LibrarianCode::Morpher: OrganizeEdit(MainView::Morpher); break;
    case LibrarianCode::Snapshots: onWindows([](CommandTargets::Windows &w) { w.ShowSnapshots(); }); break;
    case LibrarianCode::PhantomBanks: onWindows([](CommandTargets::Windows &w) { w.ShowPhantomBanks(); }); break;
    // The snapshot is added directly, so this entry needs no installed windows.
    case LibrarianCode::SnapshotOfEditBuffer: QSnapShots::AddSnapShot(Declaration_Module::EVL_EDIT()); break;
    }
}

void EditorsListMenu(const QString &name)
{
    // Names are compared exactly and with case; the first match wins, "Controls" returns without
    // doing anything, and a name that matches no test falls through them all to no effect.
    if (name == QLatin1String("Receive"))
        // A request that did not leave has been reported by the sender.
        (void)ZUZ_MIDI_Module::Dump_Request(6, 0, 0);
    else if (name == QLatin1String("Send"))
        // A send that failed, or a damaged program, has been reported by the sender.
        (void)ZZZZZ::Send_Edit_Program(Declaration_Module::EVL_EDIT(), true);
    else if (name == QLatin1String("Snap"))
        AccessPRO(LibrarianCode::SnapshotOfEditBuffer);
    else if (name == QLatin1String("Write"))
        ZUZ_MIDI_Module::req_DUMP_toWRITE();
    else if (name == QLatin1String("Layer A"))
        onWindows([](CommandTargets::Windows &w) { w.ShowMainWindow(); });
    else if (name == QLatin1String("Controls"))
        return;
    else if (name == QLatin1String("Global"))
        OrganizeEdit(MainView::Globals);
    else if (name == QLatin1String("Piano"))
        onWindows([](CommandTargets::Windows &w) { w.ShowPiano(); });
    else if (name == QLatin1String("MIDI"))
        MIDI_Module::Show_MIDI_Setup();
    else if (name == QLatin1String("Save All"))
        (void)Files_Module::F_SAVE(FileKind::AllBanks); // a failed write has been reported
    else if (name == QLatin1String("Load All"))
        Files_Module::F_LOAD(FileKind::AllBanks);
    else if (name == QLatin1String("Morpher"))
        AccessPRO(LibrarianCode::Morpher);
    else if (name == QLatin1String("Genetics"))
        AccessPRO(LibrarianCode::Genetics);
    else if (name == QLatin1String("Banks"))
        OrganizeEdit(MainView::Banks);
    else if (name == QLatin1String("Voice"))
        OrganizeEdit(MainView::Voice);
    else if (name == QLatin1String("Seq"))
        onWindows([](CommandTargets::Windows &w) { w.ShowSequencer(Ver_2_Module::Cur_Layer()); });
    else if (name == QLatin1String("Pad")) // the X-Y Pad menu item's name
        onWindows([](CommandTargets::Windows &w) { w.ShowXYPad(); });
}

} // namespace ModPop
