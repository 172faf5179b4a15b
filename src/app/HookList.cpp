#include "app/HookList.h"

#include "app/core/Bank_Module.h"
#include "app/core/CommandDispatch.h"
#include "app/core/Key_Play_Module.h"
#include "banks/BankListHooks.h"
#include "banks/Transmit_Support.h"
#include "controls/ProgramRename.h"
#include "editor/Global_Module_Panel.h"
#include "editor/V2_FunctionsModule.h"
#include "midi/MIDI_Module_Receive.h"
#include "midi/MidiSenders.h"
#include "model/ParameterDisplays.h"
#include "model/Ver_2_Module_Switches.h"

namespace HookList {

namespace {

// A probe on a hook held in a std::function that lives for the whole run.
template <typename Signature>
Hook slot(const char *name, const std::function<Signature> &hook)
{
    const std::function<Signature> *at = &hook;
    return {QString::fromLatin1(name), [at] { return bool(*at); }};
}

} // namespace

std::vector<Hook> all()
{
    namespace T = CommandTargets;
    ParameterDisplays::Hooks &displays = ParameterDisplays::hooks();
    Key_Play_Module::Hooks &playing = Key_Play_Module::hooks();
    MIDI_Module::ReceiveHooks &receive = MIDI_Module::receiveHooks();
    Ver_2_Module::SwitchHooks &switches = Ver_2_Module::switchHooks();
    return {
        slot("CommandTargets::OrganizeEdit", T::OrganizeEdit),
        slot("CommandTargets::ShowMainWindow", T::ShowMainWindow),
        slot("CommandTargets::ShowPiano", T::ShowPiano),
        slot("CommandTargets::ShowXYPad", T::ShowXYPad),
        slot("CommandTargets::ShowBankManager", T::ShowBankManager),
        slot("CommandTargets::ShowSnapshots", T::ShowSnapshots),
        slot("CommandTargets::ShowPhantomBanks", T::ShowPhantomBanks),
        slot("CommandTargets::ShowSequencer", T::ShowSequencer),
        slot("CommandTargets::SplitWindowWidth", T::SplitWindowWidth),
        slot("CommandTargets::ShowSplitWindow", T::ShowSplitWindow),
        slot("CommandTargets::ShowSequencerNoteList", T::ShowSequencerNoteList),
        slot("CommandTargets::CopyOneProgram", T::CopyOneProgram),
        slot("CommandTargets::CopyEditProgram", T::CopyEditProgram),
        slot("CommandTargets::PasteToEdit", T::PasteToEdit),
        slot("CommandTargets::PasteToBank", T::PasteToBank),
        slot("CommandTargets::RenameBankProgram", T::RenameBankProgram),
        slot("CommandTargets::TransmitBank", T::TransmitBank),
        slot("CommandTargets::TransmitAllUser", T::TransmitAllUser),
        slot("CommandTargets::TransmitAllFactoryCategorized", T::TransmitAllFactoryCategorized),
        slot("CommandTargets::ReceiveBank", T::ReceiveBank),
        slot("Transmit_Support::PhantomShownProgram", Transmit_Support::PhantomShownProgram),
        slot("CommandTargets::ShowBankNames", T::ShowBankNames),
        {QStringLiteral("ProgramRename"), [] { return ProgramRename::installed(); }},
        {QStringLiteral("MIDI_Module::MidiSetupOpener"), [] { return MIDI_Module::hasMidiSetupOpener(); }},
        slot("ParameterDisplays::showRecord", displays.showRecord),
        slot("ParameterDisplays::groupSetValue", displays.groupSetValue),
        slot("ParameterDisplays::envelopeSetValue", displays.envelopeSetValue),
        slot("ParameterDisplays::keyZone", displays.keyZone),
        slot("ParameterDisplays::sequencerGroupRedraw", displays.sequencerGroupRedraw),
        slot("ParameterDisplays::arpEditSetValue", displays.arpEditSetValue),
        slot("ParameterDisplays::gatedWindowLayer", displays.gatedWindowLayer),
        slot("ParameterDisplays::gatedPanelSetValue", displays.gatedPanelSetValue),
        slot("ParameterDisplays::gatedSetSeqSlider", displays.gatedSetSeqSlider),
        slot("Key_Play_Module::showStatus", playing.showStatus),
        slot("Key_Play_Module::pianoNoteOn", playing.pianoNoteOn),
        slot("Key_Play_Module::pianoNoteOff", playing.pianoNoteOff),
        slot("MIDI_Module::Trigger_IN", receive.Trigger_IN),
        slot("MIDI_Module::Trigger_KBD", receive.Trigger_KBD),
        slot("MIDI_Module::NoteON", receive.NoteON),
        slot("MIDI_Module::NoteOFF", receive.NoteOFF),
        slot("MIDI_Module::NoteON_R", receive.NoteON_R),
        slot("MIDI_Module::NoteOFF_R", receive.NoteOFF_R),
        slot("MIDI_Module::ChangeByKey", receive.ChangeByKey),
        slot("MIDI_Module::Runner_RUN_A", receive.Runner_RUN_A),
        slot("MIDI_Module::Runner_RUN_B", receive.Runner_RUN_B),
        slot("MIDI_Module::SetOffLine", receive.SetOffLine),
        slot("MIDI_Module::Dump_Request", receive.Dump_Request),
        slot("Ver_2_Module::showCurrentLayer", switches.showCurrentLayer),
        slot("Ver_2_Module::showSequencerButton", switches.showSequencerButton),
        slot("Ver_2_Module::startRunner", switches.startRunner),
        slot("Ver_2_Module::stopRunner", switches.stopRunner),
        slot("Ver_2_Module::refreshSyncBoxes", switches.refreshSyncBoxes),
        slot("Bank_Module::StartExchangeTimer", Bank_Module::StartExchangeTimer),
        slot("V2_FunctionsModule::GlbWarning", V2_FunctionsModule::GlbWarning),
        slot("Global_Module::ShowSetupChannel", Global_Module::ShowSetupChannel),
        slot("BankListHooks::ProgBankMenu", BankListHooks::ProgBankMenu),
        slot("BankListHooks::drag_row_PRG", BankListHooks::drag_row_PRG),
        slot("BankListHooks::Source_B", BankListHooks::Source_B),
        slot("BankListHooks::drop_toBanks", BankListHooks::drop_toBanks),
        slot("BankListHooks::ShowProgSearch", BankListHooks::ShowProgSearch),
    };
}

const QStringList &waiting()
{
    static const QStringList list{
        // Windows not built yet: V-Piano, X-Y Pad, bank manager, phantom banks, sequencer,
        // split point, sequencer note list, the status popup.
        QStringLiteral("CommandTargets::ShowPiano"),
        QStringLiteral("CommandTargets::ShowXYPad"),
        QStringLiteral("CommandTargets::ShowBankManager"),
        QStringLiteral("CommandTargets::ShowPhantomBanks"),
        QStringLiteral("CommandTargets::ShowSequencer"),
        QStringLiteral("CommandTargets::SplitWindowWidth"),
        QStringLiteral("CommandTargets::ShowSplitWindow"),
        QStringLiteral("CommandTargets::ShowSequencerNoteList"),
        // The Receive window.
        QStringLiteral("CommandTargets::ReceiveBank"),
        // The phantom bank store's shown bank, read by its dump into an instrument bank.
        QStringLiteral("Transmit_Support::PhantomShownProgram"),
        QStringLiteral("Key_Play_Module::showStatus"),
        // The on-screen keyboard.
        QStringLiteral("Key_Play_Module::pianoNoteOn"),
        QStringLiteral("Key_Play_Module::pianoNoteOff"),
        QStringLiteral("MIDI_Module::NoteON"),
        QStringLiteral("MIDI_Module::NoteOFF"),
        QStringLiteral("MIDI_Module::NoteON_R"),
        QStringLiteral("MIDI_Module::NoteOFF_R"),
        // The arpeggiator editor and the gated sequencer window.
        QStringLiteral("ParameterDisplays::arpEditSetValue"),
        QStringLiteral("ParameterDisplays::gatedWindowLayer"),
        QStringLiteral("ParameterDisplays::gatedPanelSetValue"),
        QStringLiteral("ParameterDisplays::gatedSetSeqSlider"),
        QStringLiteral("MIDI_Module::ChangeByKey"),
        // The sequencer clock runners.
        QStringLiteral("MIDI_Module::Runner_RUN_A"),
        QStringLiteral("MIDI_Module::Runner_RUN_B"),
        QStringLiteral("Ver_2_Module::startRunner"),
        QStringLiteral("Ver_2_Module::stopRunner"),
        // The bank slot menu, the program drag manager and the program search.
        QStringLiteral("BankListHooks::ProgBankMenu"),
        QStringLiteral("BankListHooks::drag_row_PRG"),
        QStringLiteral("BankListHooks::Source_B"),
        QStringLiteral("BankListHooks::drop_toBanks"),
        QStringLiteral("BankListHooks::ShowProgSearch"),
        // The parameter controls' own display of a value shown without sending; the group
        // panels show it meanwhile through groupSetValue.
        QStringLiteral("ParameterDisplays::showRecord"),
    };
    return list;
}

} // namespace HookList
