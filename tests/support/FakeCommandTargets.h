/*
 * Each override hands its arguments to run(), in their order, together with the matching member
 * and the Windows entry it replaces. A test therefore sets only the members it wants to watch.
 * SplitWindowWidth is the one entry whose answer goes back to the caller; every other entry is
 * void.
 */
#pragma once

#include "core/app/CommandDispatch.h"
#include "support/InstalledFake.h"

#include <functional>

// Window targets for tests, installed while the object lives (InstalledFake): each entry runs the
// function of the same name in lower case when one is set, and does nothing (or answers 0) when
// not.
class FakeCommandTargets final
    : public InstalledFake<CommandTargets::Windows, CommandTargets::Installation, UnsetEntries::AnswerEmpty>
{
public:
    // Gets the MainView that OrganizeEdit was given, so a test can check which view was asked for.
    std::function<void(MainView)> organizeEdit;
    std::function<void()> showMainWindow;
    std::function<void()> showPiano;
    std::function<void()> showXYPad;
    std::function<void()> showBankManager;
    std::function<void()> showSnapshots;
    std::function<void()> showPhantomBanks;
    // Gets the Layer passed to ShowSequencer.
    std::function<void(Layer)> showSequencer;
    // Supplies SplitWindowWidth's answer; left unset, the caller gets 0, so a test that needs any
    // other width must set it.
    std::function<qint64()> splitWindowWidth;
    // Gets ShowSplitWindow's left, then top.
    std::function<void(qint64, qint64)> showSplitWindow;
    std::function<void()> showSequencerNoteList;
    std::function<void()> showSequencerData;
    // The program arrives as a const reference, so a test that needs it after the call should
    // store a copy.
    std::function<void(const V2_program &)> copyOneProgram;
    std::function<void()> copyEditProgram;
    std::function<void()> pasteToEdit;
    // Gets PasteToBank's bank, then program.
    std::function<void(qint64, qint64)> pasteToBank;
    // Gets RenameBankProgram's bank, then program.
    std::function<void(qint64, qint64)> renameBankProgram;
    // Gets the program by non-const reference, followed by bank, number and kind, in
    // RenameProgram's order.
    std::function<void(V2_program &, qint64, qint64, const QString &)> renameProgram;
    // Gets RenameLibraryItem's category, then item.
    std::function<void(qint64, qint64)> renameLibraryItem;
    std::function<void()> showBankNames;
    // Gets TransmitBank's bank0to7 exactly as passed; nothing here checks its range.
    std::function<void(int)> transmitBank;
    std::function<void()> transmitAllUser;
    std::function<void()> transmitAllFactoryCategorized;
    // Gets the ReceiveKind passed to ReceiveBank.
    std::function<void(ReceiveKind)> receiveBank;
    std::function<void()> showZ08Importer;
    std::function<void()> showPatchMaker;
    // Gets the TemplateKind passed to ShowTemplateWindow.
    std::function<void(TemplateKind)> showTemplateWindow;
    std::function<void()> showLayerLibrary;
    std::function<void()> showOSUpdater;
    std::function<void(const V2_program &)> addToLibrarian;
    std::function<void()> showPreferences;
    std::function<void()> showMidiSetup;
    std::function<void()> showAbout;
    // Gets FileInLibrary's record bytes, then category.
    std::function<void(const QByteArray &, qint64)> fileInLibrary;
    // Gets RenameCategoryButton's index, then name.
    std::function<void(int, const QString &)> renameCategoryButton;
    std::function<void()> waitForEditCopy;

    // The override keyword turns any signature change in Windows into a compile error here,
    // instead of leaving a method that is never called.
    void OrganizeEdit(MainView view) override { run(organizeEdit, &Windows::OrganizeEdit, view); }
    void ShowMainWindow() override { run(showMainWindow, &Windows::ShowMainWindow); }
    void ShowPiano() override { run(showPiano, &Windows::ShowPiano); }
    void ShowXYPad() override { run(showXYPad, &Windows::ShowXYPad); }
    void ShowBankManager() override { run(showBankManager, &Windows::ShowBankManager); }
    void ShowSnapshots() override { run(showSnapshots, &Windows::ShowSnapshots); }
    void ShowPhantomBanks() override { run(showPhantomBanks, &Windows::ShowPhantomBanks); }
    void ShowSequencer(Layer layer) override { run(showSequencer, &Windows::ShowSequencer, layer); }
    // Returns run()'s answer: the result of splitWindowWidth when it is set, else 0.
    qint64 SplitWindowWidth() override { return run(splitWindowWidth, &Windows::SplitWindowWidth); }
    void ShowSplitWindow(qint64 left, qint64 top) override
    {
        run(showSplitWindow, &Windows::ShowSplitWindow, left, top);
    }
    void ShowSequencerNoteList() override { run(showSequencerNoteList, &Windows::ShowSequencerNoteList); }
    void ShowSequencerData() override { run(showSequencerData, &Windows::ShowSequencerData); }
    void CopyOneProgram(const V2_program &program) override { run(copyOneProgram, &Windows::CopyOneProgram, program); }
    void CopyEditProgram() override { run(copyEditProgram, &Windows::CopyEditProgram); }
    void PasteToEdit() override { run(pasteToEdit, &Windows::PasteToEdit); }
    void PasteToBank(qint64 bank, qint64 program) override { run(pasteToBank, &Windows::PasteToBank, bank, program); }
    void RenameBankProgram(qint64 bank, qint64 program) override
    {
        run(renameBankProgram, &Windows::RenameBankProgram, bank, program);
    }
    // Passes the caller's program reference on, so a test function can change it.
    void RenameProgram(V2_program &program, qint64 bank, qint64 number, const QString &kind) override
    {
        run(renameProgram, &Windows::RenameProgram, program, bank, number, kind);
    }
    void RenameLibraryItem(qint64 category, qint64 item) override
    {
        run(renameLibraryItem, &Windows::RenameLibraryItem, category, item);
    }
    void ShowBankNames() override { run(showBankNames, &Windows::ShowBankNames); }
    void TransmitBank(int bank0to7) override { run(transmitBank, &Windows::TransmitBank, bank0to7); }
    void TransmitAllUser() override { run(transmitAllUser, &Windows::TransmitAllUser); }
    void TransmitAllFactoryCategorized() override
    {
        run(transmitAllFactoryCategorized, &Windows::TransmitAllFactoryCategorized);
    }
    void ReceiveBank(ReceiveKind receiveType) override { run(receiveBank, &Windows::ReceiveBank, receiveType); }
    void ShowZ08Importer() override { run(showZ08Importer, &Windows::ShowZ08Importer); }
    void ShowPatchMaker() override { run(showPatchMaker, &Windows::ShowPatchMaker); }
    void ShowTemplateWindow(TemplateKind kind) override { run(showTemplateWindow, &Windows::ShowTemplateWindow, kind); }
    void ShowLayerLibrary() override { run(showLayerLibrary, &Windows::ShowLayerLibrary); }
    void ShowOSUpdater() override { run(showOSUpdater, &Windows::ShowOSUpdater); }
    void AddToLibrarian(const V2_program &program) override { run(addToLibrarian, &Windows::AddToLibrarian, program); }
    void ShowPreferences() override { run(showPreferences, &Windows::ShowPreferences); }
    void ShowMidiSetup() override { run(showMidiSetup, &Windows::ShowMidiSetup); }
    void ShowAbout() override { run(showAbout, &Windows::ShowAbout); }
    void FileInLibrary(const QByteArray &record, qint64 category) override
    {
        run(fileInLibrary, &Windows::FileInLibrary, record, category);
    }
    // The index and name go on unchanged; any check on them is up to the test function.
    void RenameCategoryButton(int index, const QString &name) override
    {
        run(renameCategoryButton, &Windows::RenameCategoryButton, index, name);
    }
    // Left unset, WaitForEditCopy returns at once.
    void WaitForEditCopy() override { run(waitForEditCopy, &Windows::WaitForEditCopy); }
};
