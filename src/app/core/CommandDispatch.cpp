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

template <typename F, typename... Args>
void callIfSet(const F &target, Args... args)
{
    if (target)
        target(args...);
}

void OrganizeEdit(qint64 view, qint64 offset)
{
    callIfSet(CommandTargets::OrganizeEdit, view, offset);
}

} // namespace

namespace ModuleNew {

void SendCommandMessage(qint64 /*index*/, qint64 code, qint64 /*arg3*/, qint64 /*arg4*/)
{
    switch (code) {
    case 71: ModPop::EditorsListMenu(QStringLiteral("Receive")); return;
    case 70: ModPop::EditorsListMenu(QStringLiteral("Send")); return;
    case 800: ModPop::AccessPRO(800); return;
    case 104: ModPop::EditorsListMenu(QStringLiteral("Write")); return;
    case 503: ModPop::AccessPRO(503); return;
    case 106: ModPop::EditorsListMenu(QStringLiteral("Global")); return;
    case 505: ModPop::AccessPRO(505); return;
    case 1061: MIDI_Module::Show_MIDI_Setup(); return;
    case 74: return;
    case 200: ModPop::EditorsListMenu(QStringLiteral("Piano")); return;
    case 508: ModPop::AccessPRO(508); return;
    case 99: ModPop::EditorsListMenu(QStringLiteral("Banks")); return;
    case 991: callIfSet(CommandTargets::ShowSequencer, Ver_2_Module::Cur_Layer); return;
    case 5030: callIfSet(CommandTargets::ShowSequencerNoteList); return;
    default: break;
    }
    // Every code of 1000-1020 shows the voice view; the offset chooses no page.
    if (code >= 1000 && code <= 1020)
        OrganizeEdit(2, code - 1000);
    // 500-520 (other than the codes above), 776 and every other code: nothing.
}

void SendChangeMessage(qint64, qint64, qint64, qint64) {}

} // namespace ModuleNew

namespace ModPop {

void AccessPRO(qint64 code, qint64, qint64)
{
    switch (code) {
    case 501: callIfSet(CommandTargets::ShowBankManager); break;
    case 503: OrganizeEdit(4, 0); break;
    case 505: OrganizeEdit(3, 0); break;
    case 506: callIfSet(CommandTargets::ShowSnapshots); break;
    case 508: callIfSet(CommandTargets::ShowPhantomBanks); break;
    case 800: QSnapShots::AddSnapShot(Declaration_Module::EVL_EDIT); break;
    default: break;
    }
}

void EditorsListMenu(const QString &name)
{
    if (name == QLatin1String("Receive"))
        // A request that did not leave has been reported by the sender.
        (void)ZUZ_MIDI_Module::Dump_Request(6, 0, 0);
    else if (name == QLatin1String("Send"))
        // A send that failed, or a damaged program, has been reported by the sender.
        (void)ZZZZZ::Send_Edit_Program(Declaration_Module::EVL_EDIT, true);
    else if (name == QLatin1String("Snap"))
        AccessPRO(800);
    else if (name == QLatin1String("Write"))
        ZUZ_MIDI_Module::req_DUMP_toWRITE();
    else if (name == QLatin1String("Layer A"))
        callIfSet(CommandTargets::ShowMainWindow);
    else if (name == QLatin1String("Controls"))
        return;
    else if (name == QLatin1String("Global"))
        OrganizeEdit(6, 0);
    else if (name == QLatin1String("Piano"))
        callIfSet(CommandTargets::ShowPiano);
    else if (name == QLatin1String("MIDI"))
        MIDI_Module::Show_MIDI_Setup();
    else if (name == QLatin1String("Save All"))
        (void)Files_Module::F_SAVE(6); // a failed write has been reported
    else if (name == QLatin1String("Load All"))
        Files_Module::F_LOAD(6);
    else if (name == QLatin1String("Morpher"))
        AccessPRO(505);
    else if (name == QLatin1String("Genetics"))
        AccessPRO(503);
    else if (name == QLatin1String("Banks"))
        OrganizeEdit(1, 0);
    else if (name == QLatin1String("Voice"))
        OrganizeEdit(2, 0);
    else if (name == QLatin1String("Seq"))
        callIfSet(CommandTargets::ShowSequencer, Ver_2_Module::Cur_Layer);
    else if (name == QLatin1String("Pad")) // the X-Y Pad menu item's name
        callIfSet(CommandTargets::ShowXYPad);
}

} // namespace ModPop
