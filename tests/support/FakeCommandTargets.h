#pragma once

#include "core/app/CommandDispatch.h"

#include <functional>

// Window targets for tests, installed for as long as the object lives (the ones before are put
// back after): each entry runs the function of the same name in lower case when one is set, and
// does nothing (or answers 0) when not.
class FakeCommandTargets final : public CommandTargets::Windows
{
public:
    FakeCommandTargets() = default;
    FakeCommandTargets(const FakeCommandTargets &) = delete;
    FakeCommandTargets &operator=(const FakeCommandTargets &) = delete;

    std::function<void(MainView)> organizeEdit;
    std::function<void()> showMainWindow;
    std::function<void()> showPiano;
    std::function<void()> showXYPad;
    std::function<void()> showBankManager;
    std::function<void()> showSnapshots;
    std::function<void()> showPhantomBanks;
    std::function<void(Layer)> showSequencer;
    std::function<qint64()> splitWindowWidth;
    std::function<void(qint64, qint64)> showSplitWindow;
    std::function<void()> showSequencerNoteList;
    std::function<void()> showSequencerData;
    std::function<void(const V2_program &)> copyOneProgram;
    std::function<void()> copyEditProgram;
    std::function<void()> pasteToEdit;
    std::function<void(qint64, qint64)> pasteToBank;
    std::function<void(qint64, qint64)> renameBankProgram;
    std::function<void(V2_program &, qint64, qint64, const QString &)> renameProgram;
    std::function<void(qint64, qint64)> renameLibraryItem;
    std::function<void()> showBankNames;
    std::function<void(int)> transmitBank;
    std::function<void()> transmitAllUser;
    std::function<void()> transmitAllFactoryCategorized;
    std::function<void(ReceiveKind)> receiveBank;
    std::function<void()> showZ08Importer;
    std::function<void()> showPatchMaker;
    std::function<void(TemplateKind)> showTemplateWindow;
    std::function<void()> showLayerLibrary;
    std::function<void()> showOSUpdater;
    std::function<void(const V2_program &)> addToLibrarian;
    std::function<void()> showPreferences;
    std::function<void()> showMidiSetup;
    std::function<void()> showAbout;
    std::function<void(const QByteArray &, qint64)> fileInLibrary;
    std::function<void(int, const QString &)> renameCategoryButton;
    std::function<void()> waitForEditCopy;

    void OrganizeEdit(MainView view) override { run(organizeEdit, view); }
    void ShowMainWindow() override { run(showMainWindow); }
    void ShowPiano() override { run(showPiano); }
    void ShowXYPad() override { run(showXYPad); }
    void ShowBankManager() override { run(showBankManager); }
    void ShowSnapshots() override { run(showSnapshots); }
    void ShowPhantomBanks() override { run(showPhantomBanks); }
    void ShowSequencer(Layer layer) override { run(showSequencer, layer); }
    qint64 SplitWindowWidth() override { return splitWindowWidth ? splitWindowWidth() : 0; }
    void ShowSplitWindow(qint64 left, qint64 top) override { run(showSplitWindow, left, top); }
    void ShowSequencerNoteList() override { run(showSequencerNoteList); }
    void ShowSequencerData() override { run(showSequencerData); }
    void CopyOneProgram(const V2_program &program) override { run(copyOneProgram, program); }
    void CopyEditProgram() override { run(copyEditProgram); }
    void PasteToEdit() override { run(pasteToEdit); }
    void PasteToBank(qint64 bank, qint64 program) override { run(pasteToBank, bank, program); }
    void RenameBankProgram(qint64 bank, qint64 program) override { run(renameBankProgram, bank, program); }
    void RenameProgram(V2_program &program, qint64 bank, qint64 number, const QString &kind) override
    {
        if (renameProgram)
            renameProgram(program, bank, number, kind);
    }
    void RenameLibraryItem(qint64 category, qint64 item) override { run(renameLibraryItem, category, item); }
    void ShowBankNames() override { run(showBankNames); }
    void TransmitBank(int bank0to7) override { run(transmitBank, bank0to7); }
    void TransmitAllUser() override { run(transmitAllUser); }
    void TransmitAllFactoryCategorized() override { run(transmitAllFactoryCategorized); }
    void ReceiveBank(ReceiveKind receiveType) override { run(receiveBank, receiveType); }
    void ShowZ08Importer() override { run(showZ08Importer); }
    void ShowPatchMaker() override { run(showPatchMaker); }
    void ShowTemplateWindow(TemplateKind kind) override { run(showTemplateWindow, kind); }
    void ShowLayerLibrary() override { run(showLayerLibrary); }
    void ShowOSUpdater() override { run(showOSUpdater); }
    void AddToLibrarian(const V2_program &program) override { run(addToLibrarian, program); }
    void ShowPreferences() override { run(showPreferences); }
    void ShowMidiSetup() override { run(showMidiSetup); }
    void ShowAbout() override { run(showAbout); }
    void FileInLibrary(const QByteArray &record, qint64 category) override { run(fileInLibrary, record, category); }
    void RenameCategoryButton(int index, const QString &name) override { run(renameCategoryButton, index, name); }
    void WaitForEditCopy() override { run(waitForEditCopy); }

private:
    template <typename F, typename... Args>
    static void run(const F &work, const Args &...args)
    {
        if (work)
            work(args...);
    }

    CommandTargets::Installation m_installed{this};
};
