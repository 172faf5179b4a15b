/*
 * Turns menu commands into actions. SendCommandMessage maps each CommandCode either to a name
 * handled by ModPop::EditorsListMenu or to a librarian code handled by ModPop::AccessPRO. Actions
 * that open windows go through the CommandTargets hooks. Each hook is called only when it is set,
 * so an unset hook makes its command do nothing. Sends, requests and file actions are called
 * directly; their failures have been reported by the callee, so their results are dropped here.
 */
#include "CommandDispatch.h"

#include "Declaration_Module.h"
#include "files/Files_Module.h"
#include "files/QSnapShots.h"
#include "midi/MidiSenders.h"
#include "midi/ZUZ_MIDI_Module_Requesters.h"
#include "midi/ZUZ_MIDI_Module_Requests.h"
#include "midi/ZZZZZ_ProgramSend.h"
#include "model/Ver_2_Module_Switches.h"

namespace {

// The arguments are taken by value and passed on unchanged. A target that tests false is skipped
// without any notice.
template <typename F, typename... Args>
void callIfSet(const F &target, Args... args)
{
    if (target)
        target(args...);
}

// Every switch to a main view passes through this one hook.
void OrganizeEdit(MainView view)
{
    callIfSet(CommandTargets::OrganizeEdit, view);
}

} // namespace

namespace ModuleNew {

void SendCommandMessage(CommandCode code)
{
    // A code without a case here does nothing. The Snapshot code goes straight to AccessPRO and
    // never uses the "Snap" name.
    switch (code) {
    case CommandCode::ReceiveEditProgram: ModPop::EditorsListMenu(QStringLiteral("Receive")); return;
    case CommandCode::SendEditProgram: ModPop::EditorsListMenu(QStringLiteral("Send")); return;
    case CommandCode::Snapshot: ModPop::AccessPRO(LibrarianCode::SnapshotOfEditBuffer); return;
    case CommandCode::WriteProgram: ModPop::EditorsListMenu(QStringLiteral("Write")); return;
    case CommandCode::Genetics: ModPop::AccessPRO(LibrarianCode::Genetics); return;
    case CommandCode::GlobalSettings: ModPop::EditorsListMenu(QStringLiteral("Global")); return;
    case CommandCode::Morpher: ModPop::AccessPRO(LibrarianCode::Morpher); return;
    case CommandCode::MidiSetup: MIDI_Module::Show_MIDI_Setup(); return;
    case CommandCode::Piano: ModPop::EditorsListMenu(QStringLiteral("Piano")); return;
    case CommandCode::PhantomBanks: ModPop::AccessPRO(LibrarianCode::PhantomBanks); return;
    case CommandCode::Banks: ModPop::EditorsListMenu(QStringLiteral("Banks")); return;
    // The sequencer opens on the layer that is current when the command runs.
    case CommandCode::Sequencer: callIfSet(CommandTargets::ShowSequencer, Ver_2_Module::Cur_Layer()); return;
    case CommandCode::SequencerNoteList: callIfSet(CommandTargets::ShowSequencerNoteList); return;
    case CommandCode::Voice: OrganizeEdit(MainView::Voice); return;
    }
}

} // namespace ModuleNew

namespace ModPop {

void AccessPRO(LibrarianCode code)
{
    // Only the edit-buffer snapshot works without a hook. It adds the snapshot at once from the
    // current edit buffer.
    switch (code) {
    case LibrarianCode::BankManager: callIfSet(CommandTargets::ShowBankManager); break;
    case LibrarianCode::Genetics: OrganizeEdit(MainView::Genetics); break;
    case LibrarianCode::Morpher: OrganizeEdit(MainView::Morpher); break;
    case LibrarianCode::Snapshots: callIfSet(CommandTargets::ShowSnapshots); break;
    case LibrarianCode::PhantomBanks: callIfSet(CommandTargets::ShowPhantomBanks); break;
    case LibrarianCode::SnapshotOfEditBuffer: QSnapShots::AddSnapShot(Declaration_Module::EVL_EDIT()); break;
    }
}

// Names are compared whole and case-sensitively, and the first match wins. "Controls" and any
// unknown name do nothing.
void EditorsListMenu(const QString &name)
{
    // "Receive" and "Send" act on the edit buffer directly instead of opening a window.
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
        callIfSet(CommandTargets::ShowMainWindow);
    else if (name == QLatin1String("Controls"))
        return;
    else if (name == QLatin1String("Global"))
        OrganizeEdit(MainView::Globals);
    else if (name == QLatin1String("Piano"))
        callIfSet(CommandTargets::ShowPiano);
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
        callIfSet(CommandTargets::ShowSequencer, Ver_2_Module::Cur_Layer());
    else if (name == QLatin1String("Pad")) // the X-Y Pad menu item's name
        callIfSet(CommandTargets::ShowXYPad);
}

} // namespace ModPop
