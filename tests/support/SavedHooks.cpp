#include "SavedHooks.h"

namespace {

// Copies every target one way or the other: from the installed ones into the saved ones, or back.
template <typename Saved, typename Installed>
void each(Saved &&saved, Installed &&installed)
{
    namespace T = CommandTargets;
    installed(saved.organizeEdit, T::OrganizeEdit);
    installed(saved.showMainWindow, T::ShowMainWindow);
    installed(saved.showPiano, T::ShowPiano);
    installed(saved.showXYPad, T::ShowXYPad);
    installed(saved.showBankManager, T::ShowBankManager);
    installed(saved.showSnapshots, T::ShowSnapshots);
    installed(saved.showPhantomBanks, T::ShowPhantomBanks);
    installed(saved.showSequencer, T::ShowSequencer);
    installed(saved.splitWindowWidth, T::SplitWindowWidth);
    installed(saved.showSplitWindow, T::ShowSplitWindow);
    installed(saved.showSequencerNoteList, T::ShowSequencerNoteList);
    installed(saved.copyOneProgram, T::CopyOneProgram);
    installed(saved.copyEditProgram, T::CopyEditProgram);
    installed(saved.pasteToEdit, T::PasteToEdit);
    installed(saved.pasteToBank, T::PasteToBank);
    installed(saved.renameBankProgram, T::RenameBankProgram);
    installed(saved.showBankNames, T::ShowBankNames);
    installed(saved.transmitBank, T::TransmitBank);
    installed(saved.transmitAllUser, T::TransmitAllUser);
    installed(saved.transmitAllFactoryCategorized, T::TransmitAllFactoryCategorized);
    installed(saved.receiveBank, T::ReceiveBank);
    installed(saved.showZ08Importer, T::ShowZ08Importer);
    installed(saved.showPatchMaker, T::ShowPatchMaker);
    installed(saved.showTemplateWindow, T::ShowTemplateWindow);
    installed(saved.showLayerLibrary, T::ShowLayerLibrary);
    installed(saved.showOSUpdater, T::ShowOSUpdater);
    installed(saved.addToLibrarian, T::AddToLibrarian);
}

} // namespace

SavedHooks::SavedHooks()
    : m_displays(ParameterDisplays::hooks()), m_playing(Key_Play_Module::hooks()), m_receive(MIDI_Module::receiveHooks()), m_routes(ZUZ_MIDI_Module::routes())
{
    each(m_targets, [](auto &saved, const auto &installed) { saved = installed; });
}

void SavedHooks::restore() const
{
    each(m_targets, [](const auto &saved, auto &installed) { installed = saved; });
    ParameterDisplays::hooks() = m_displays;
    Key_Play_Module::hooks() = m_playing;
    MIDI_Module::receiveHooks() = m_receive;
    ZUZ_MIDI_Module::routes() = m_routes;
    BankListHooks::ProgBankMenu = m_bankLists.progBankMenu;
    BankListHooks::drag_row_PRG = m_bankLists.dragRow;
    BankListHooks::Source_B = m_bankLists.source;
    BankListHooks::drop_toBanks = m_bankLists.drop;
    BankListHooks::ShowProgSearch = m_bankLists.showProgSearch;
    V2_FunctionsModule::GlbWarning = m_globalsHint;
}
