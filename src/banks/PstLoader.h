#pragma once

#include "controls/SingleWindow.h"
#include "core/model/ProgramLayout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>

namespace ZUZ_FileL_Module {
struct SysexProgramDump;
}

class List_BoxClass;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableWidget;

// The Bank Loader: the banks found in an all-banks file, a SysEx file, a program bank file or
// the factory data, held in staging banks 0-7 (Transmit_Support::S5_Bank). A source bank is
// listed program by program; "SEND" writes it into a chosen destination bank, "Send to
// Oridinal Locations" writes every loaded bank into the bank of its own number, both through
// the Transmit window and after a question. Programs can be copied to the library's copy
// buffer or auditioned in the edit buffer. One window at a time; closing deletes it.
//
// The bank index k (0-3 U1-U4, 4-7 F1-F4) is the same for the source buttons PushL, the count
// labels NoP, the destination buttons PushA and the staging banks.
class PstLoader : public QWidget, public SingleWindow<PstLoader, WhenMade::Shown>
{
    Q_OBJECT
public:
    static constexpr int MinWidth = 710;
    static constexpr int MinHeight = 348;
    static constexpr int Banks = ProgramLayout::Banks;

    // instance() makes (and shows) the Bank Loader when none is open; a closed one is never
    // returned again, even before it is deleted.

    // Loads whole banks (262,144 bytes each, at most eight) into the staging banks and lists
    // them, under the name (file path or "Factory Presets"). With exactly one bank found and a
    // destination 0-7, bank 0 becomes the source and that bank the destination.
    void Load_BanksToBanks(const QByteArray &data, const QString &name, int destination);
    // Loads program dumps, each into the staging slot its bank and program name, and lists the
    // banks they fill. A destination 0-7 chooses source 0 and that destination.
    void Load_SysexToBanks(const QList<ZUZ_FileL_Module::SysexProgramDump> &dumps, const QString &name,
                           int destination);

    // "U-1" .. "U-4", "F-1" .. "F-4".
    static QString BankNameShort(int bank);

    // The selection: -1 for none.
    int source_Bank = -1;
    int destin_Bank = -1;

    void button_Source(int bank);
    void button_Destination(int bank);
    void reset_ALL();
    void display_Content(int bank);
    void CopyFrom_Bank(int bank);

    // One staging bank into one instrument bank, after the question; every loaded bank into
    // the bank of its own number, after the question.
    void Send_Bank(int source, int destination);
    void Send_All();

    // The question asked before banks are replaced: "This will replace User Bank 3. Are you
    // sure?", several banks joined by ", ".
    static QString replaceQuestion(const QList<int> &banks);

    // Menu commands of the window's own File menu; each reports the item handled.
    bool _FileLoadAllData_Action();
    bool _FileLoadProgramBank_Action();
    bool _FileLoadSysexFile_Action();
    bool _FileQuit_Action();

    // A key-down, by its text: Home does nothing, Escape closes the window, every other key
    // goes to the computer-keyboard player. True when the key was used.
    bool Event_KeyDown(const QString &key);

    // Places the controls that follow the size of the content area.
    void ResizeMe();

    // Controls, by bank index where they come in eights.
    QPushButton *PushL(int bank) const { return m_pushL[size_t(bank)]; }
    QLabel *NoP(int bank) const { return m_noP[size_t(bank)]; }
    QPushButton *PushA(int bank) const { return m_pushA[size_t(bank)]; }
    List_BoxClass *LDbank() const { return m_ldBank; }
    QTableWidget *ContList() const { return m_contList; }
    QLabel *StatC() const { return m_statC; }
    QLabel *StaticText1() const { return m_staticText1; }
    QLabel *StaticText2() const { return m_staticText2; }
    QLabel *StaticText3() const { return m_staticText3; }
    QPushButton *PushSend() const { return m_pushSend; }
    QPushButton *PushAll() const { return m_pushAll; }
    QPushButton *ButClose() const { return m_butClose; }
    QMenuBar *menuBar() const { return m_bar; }
    // The area below the menu bar, in which the controls stand.
    QWidget *content() const { return m_content; }

    ~PstLoader() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend SingleWindow;
    PstLoader();

    void CreateControls();
    void AddMenuHandlers();
    // The rows of the banks found, the source buttons and counts; false when none was found.
    bool listBanks();
    void chooseAtOnce(int destination);
    // The program list's column widths: every column beside the scroll bar.
    void setProgramColumnWidths();
    void showInFront();

    void PushSend_Action();
    void PushAll_Action();
    void ButClose_Action();
    void LDbank_OpenMe();
    // The context menu of a secondary click at (x, y) in the program list; true: consumed.
    bool LDbank_MouseDown(int x, int y);

    QMenuBar *m_bar = nullptr;
    int m_barHeight = 0;
    QWidget *m_content = nullptr;
    std::array<QPushButton *, Banks> m_pushL{};
    std::array<QLabel *, Banks> m_noP{};
    std::array<QPushButton *, Banks> m_pushA{};
    List_BoxClass *m_ldBank = nullptr;
    QTableWidget *m_contList = nullptr;
    QLabel *m_statC = nullptr;
    QLabel *m_staticText1 = nullptr;
    QLabel *m_staticText2 = nullptr;
    QLabel *m_staticText3 = nullptr;
    QPushButton *m_pushSend = nullptr;
    QPushButton *m_pushAll = nullptr;
    QPushButton *m_butClose = nullptr;
};
