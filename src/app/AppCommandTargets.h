#pragma once

#include "core/app/CommandDispatch.h"

#include <QObject>

class TimerService;

// The program's windows behind the command, librarian and program-list dispatchers: each entry
// opens or drives its window. The start-up installs one, held by the main window; the windows
// that need timers take them from the timer service given here.
class AppCommandTargets final : public QObject, public CommandTargets::Windows
{
public:
    // Made installed; takes itself away when it goes (the ones before are put back).
    explicit AppCommandTargets(const TimerService &timers);
    AppCommandTargets(const AppCommandTargets &) = delete;
    AppCommandTargets &operator=(const AppCommandTargets &) = delete;

    // The main window's two entries do nothing while there is no main window.
    void OrganizeEdit(MainView view) override;
    void ShowMainWindow() override;
    void ShowPiano() override;
    void ShowXYPad() override;
    void ShowBankManager() override;
    void ShowSnapshots() override;
    void ShowPhantomBanks() override;
    void ShowSequencer(Layer layer) override;
    qint64 SplitWindowWidth() override;
    void ShowSplitWindow(qint64 left, qint64 top) override;
    void ShowSequencerNoteList() override;
    void ShowSequencerData() override;
    void CopyOneProgram(const V2_program &program) override;
    void CopyEditProgram() override;
    void PasteToEdit() override;
    void PasteToBank(qint64 bank, qint64 program) override;
    void RenameBankProgram(qint64 bank, qint64 program) override;
    void RenameProgram(V2_program &program, qint64 bank, qint64 number, const QString &kind) override;
    void RenameLibraryItem(qint64 category, qint64 item) override;
    void ShowBankNames() override;
    void TransmitBank(int bank0to7) override;
    void TransmitAllUser() override;
    void TransmitAllFactoryCategorized() override;
    void ReceiveBank(ReceiveKind receiveType) override;
    void ShowZ08Importer() override;
    void ShowPatchMaker() override;
    void ShowTemplateWindow(TemplateKind kind) override;
    void ShowLayerLibrary() override;
    void ShowOSUpdater() override;
    void AddToLibrarian(const V2_program &program) override;
    void ShowPreferences() override;
    void ShowMidiSetup() override;
    void ShowAbout() override;
    void FileInLibrary(const QByteArray &record, qint64 category) override;
    void RenameCategoryButton(int index, const QString &name) override;
    void WaitForEditCopy() override;

private:
    const TimerService &m_timers;
    CommandTargets::Installation m_installed{this};
};
