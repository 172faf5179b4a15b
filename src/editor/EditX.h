#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "controls/SingleWindow.h"
#include "editor/EditACon.h"
#include "editor/Glob_Con.h"
#include "editor/Wood_Class.h"
#include "core/midi/TimerService.h"

#include <functional>
#include <memory>
#include <vector>

class IntroCon;
class MainWindowViews;
class MenuEdit;
class QAction;
class SingleShotTimer;
class StatusLabel;

// The main editor window: the application's default window for the whole run. Its content
// area (1024 x 746 at first) holds the header strip, the two layer panels of the voice view,
// the other views parked out of sight, a wood cheek at each side and the intro panel; it
// carries the menu bar MenuEdit, whose items run the window's commands.
class EditX : public QMainWindow, public SingleWindow<EditX>
{
    Q_OBJECT
public:
    // The one window, made and opened on first use, its timers and those of its header strip,
    // banks view and intro panel from timers (tests pass hand-driven ones), its banks, genetics
    // and morpher views from views (placeholders without them). It counts as existing from the
    // start of its making, so calls from its own opening return it.
    static EditX *instance(const TimerService &timers = TimerService::qt(), MainWindowViews *views = nullptr);

    ~EditX() override;

    // True until the first activation has passed: that one asks the instrument for nothing.
    bool BlockEd = true;

    // The content area, in which every control lies; its size is "the window's size" below.
    QWidget *area() const { return m_area; }

    // The controls, by name.
    QWidget *EdP_B() const { return m_EdP_B; }
    SingleShotTimer &Timer1() const { return *m_Timer1; }
    QWidget *EdP_A() const { return m_EdP_A; }
    // The two layer edit panels, typed.
    EditACon *edpA() const { return m_EdP_A; }
    EditACon *edpB() const { return m_EdP_B; }
    QWidget *DSPL() const { return m_DSPL; }
    QWidget *PRBK() const { return m_PRBK; }
    QWidget *SndMut() const { return m_SndMut; }
    QWidget *Morpher() const { return m_Morpher; }
    QWidget *WoodL() const { return m_WoodL; }
    QWidget *WoodR() const { return m_WoodR; }
    Wood_Class *woodL() const { return m_WoodL; }
    Wood_Class *woodR() const { return m_WoodR; }
    StatusLabel *StatT() const { return m_StatT; }
    StatusLabel *StatR() const { return m_StatR; }
    QWidget *GlbC() const { return m_GlbC; }
    // The global settings panel, typed.
    Glob_Con *glbC() const { return m_GlbC; }
    SingleShotTimer &TimerIntr() const { return *m_TimerIntr; }
    IntroCon *IntroPanel() const { return m_IntroPanel; }
    SingleShotTimer &TimerExpectCopy() const { return *m_TimerExpectCopy; }
    SingleShotTimer &TimerED() const { return *m_TimerED; }

    // Which wood picture a cheek paints and which edge it keeps to: 0 left, else right.
    int woodType(const QWidget *cheek) const;

    // Operations of the parts the window holds. A layer panel arranged while the window opens
    // leaves its values to the program display that follows.
    void arrangeLayerPanel(QWidget *panel);
    void scaleWood(QWidget *cheek);
    void hideIntro();
    bool introShowing() const;

    // Window events.
    void Event_Open();
    void Event_Activate();
    // True when the key was used; key is a Qt key code, text the key's text as the shortcuts
    // read it (KeyboardKeys::keyText). Home and Esc stay with the window; every other key goes
    // to the keyboard shortcuts (Key_Piano_Module::isShortcut, Command keys allowed).
    bool Event_KeyDown(int key, Qt::KeyboardModifiers modifiers, const QString &text);
    // Whether the key with these modifiers is the shortcut of a greyed menu item.
    bool isGreyedMenuKey(int key, Qt::KeyboardModifiers modifiers) const;
    bool Event_CancelClose();
    void Event_Close();

    // Control events.
    void Timer1_Action();
    void TimerIntr_Action();
    void TimerExpectCopy_Action();
    bool DSPL_MouseDown(int x, int y);
    void WoodR_Open();

    // The intro has ended (the intro panel's introFinished): the edit-buffer request follows
    // 100 ms later.
    void introEnded();
    // The header strip's indicator and the layers' large displays show the connection state
    // (session().onLine.ON_LINE) as it stands.
    void showOnLine();

    // Page selection of the voice view (0 OSC / CLOCK ... 5 CONTROLS): switches to the voice view
    // when another view shows, lays the groups out for the page and arranges both layer panels.
    void Group_Select(qint64 n);

    // The menu bar and its commands.
    MenuEdit *menu() const;
    QAction *EditUndo() const;
    QAction *EditRedo() const;
    void SetMenu_Undo(const QString &text);
    void SetMenu_Redo(const QString &text);

    // A command reports true when it handled the choice; an item array's command gets the
    // member's index. Names are compared without regard to letter case. Binding a name enables
    // its item; an item without a command is greyed.
    using Command = std::function<bool()>;
    using IndexedCommand = std::function<bool(int index)>;
    void bindCommand(const QString &name, Command command);
    void bindIndexedCommand(const QString &name, IndexedCommand command);
    bool isBound(const QString &name) const;
    // Items of windows and views built later wait: such an item is bound only once what it
    // waits for is there, a hook of the hook list (installed at start-up, before the window binds
    // its commands) or the view's real panel in place of its PlaceholderPanel. Until then it is
    // greyed and its key is used up. Each menu looks again before it opens.
    using Ready = std::function<bool()>;
    void bindWhenReady(const QString &name, const QString &waitsOn, Ready ready, Command command);
    void bindIndexedWhenReady(const QString &name, const QString &waitsOn, Ready ready, IndexedCommand command);
    // The same, waiting for the hook of that name in the hook list.
    void bindWhenInstalled(const QString &name, const QString &hook, Command command);
    void bindIndexedWhenInstalled(const QString &name, const QString &hook, IndexedCommand command);
    // The same, waiting for the real panel of a view ("SndMut", "Morpher", "PRBK", "GlbC").
    void bindWhenViewBuilt(const QString &name, const QString &view, Command command);
    // What a waiting item waits for: a hook's name, "view <panel>", or another need; empty for
    // an item that does not wait.
    QString waitsOn(const QString &name) const;
    // True when the view of that name ("SndMut", "Morpher", "PRBK", "GlbC") is built (not its
    // placeholder).
    bool isViewBuilt(const QString &name) const;
    // Binds every waiting item whose need is met now.
    void bindWaitingItems();
    // Commands of a container of the window, which run first while the container holds the
    // keyboard focus.
    void bindContainerCommand(QWidget *container, const QString &name, Command command);
    // Runs a choice: the focused container's command, then the window's, then (when the
    // window's reports not handled) the application menu bar's of the same name. True when the
    // container's or the window's command reported the choice handled.
    bool runMenuCommand(const QString &name, int index = -1);

    // Menu commands connected by this window.
    bool _EditUndo_Action();
    bool _EditRedo_Action();
    // Edit menu: program and layer commands. Copy, Paste and Rename Program act on the current
    // bank program while the banks view shows, else on the edit buffer.
    bool _EditPasteProgram_Action();
    bool _EditCopyProgram_Action();
    bool _EditWriteProgram_Action();
    bool _CopyLayerLayerA_Action();
    bool _CopyLayerLayerB_Action();
    bool _PasteLayerToLayerA_Action();
    bool _PasteLayerToLayerB_Action();
    bool _EditRenameProgram_Action();
    bool _EditInitializeProgram_Action();
    bool _FileQuit_Action();
    bool _FilePreferences_Action();
    bool _FileProgramBanks_Action();
    bool _FileProgramBankNames_Action();
    bool _FileLoadAllvr2Data_Action();
    bool _FileSaveAllvr2Data_Action();
    bool _FileLoadSysexFile_Action();
    bool _FileSaveAllDataasSysexfile_Action();
    bool _ProgramLoadSingleProgram_Action();
    bool _ProgramSaveSingleProgram_Action();
    bool _LoadProgramBankToProgramBank_Action(int index);
    bool _SaveProgramBankProgramBank_Action(int index);
    bool _MIDIReceiveCurrentProgram_Action();
    bool _MIDITransmitCurrentProgram_Action();
    bool _mueMainSet_Action();
    bool _ParametersOSCCLOCK_Action();
    bool _ParametersAMPLPF_Action();
    bool _ParametersEFFECTAUX_Action();
    bool _ParametersLFO_Action();
    bool _ParametersMODULATION_Action();
    bool _ParametersCONTROLS_Action();
    // Sequencer menu.
    bool _ParametersSequencerA_Action();
    bool _ParametersSequencerB_Action();
    bool _ParametersSequencerOnOff_A_Action();
    bool _ParametersSequencerBOnOff_B_Action();
    bool _ParametersSequencerABOnOff_Action();
    bool _ParametersArpAOnOff_Action();
    bool _ParametersArpBOnOff_Action();
    bool _DisplayFullScreen_Action();
    bool _SnapShotAddSnapshot_Action();
    bool _SnapShotViewSnapShots_Action();
    bool _AppleAbout_Action();
    // File menu: the windows of the banks and the importer.
    bool _FileVr208BankManagerLibrarian_Action();
    bool _FilePhantomBanks_Action();
    bool _FileZarezev08toVER2ProgramConverter_Action();
    // Edit menu: the layer copy window and the search.
    bool _TemplatesLayerTemplates_Action();
    bool _EditSearch_Action();
    // MIDI menu: the setup window and the bank transfers.
    bool _meuMIDISet_Action();
    bool _ReceiveBankProgramBankU1_Action();
    bool _ReceiveBankProgramBankU2_Action();
    bool _ReceiveBankProgramBankU3_Action();
    bool _ReceiveBankProgramBankU4_Action();
    bool _ReceiveBankAllBanks_Action();
    bool _ReceiveBankProgramBankF1_Action();
    bool _ReceiveBankProgramBankF2_Action();
    bool _ReceiveBankProgramBankF3_Action();
    bool _ReceiveBankProgramBankF4_Action();
    bool _ReceiveBankAllFactoryBanks_Action();
    bool _TransmitBankProgramBankU1_Action();
    bool _TransmitBankProgramBankU2_Action();
    bool _TransmitBankProgramBankU3_Action();
    bool _TransmitBankProgramBankU4_Action();
    bool _TransmitBankAllBanks_Action();
    bool _TransmitBankProgramBankF5_Action();
    bool _TransmitBankProgramBankF6_Action();
    bool _TransmitBankProgramBankF7_Action();
    bool _TransmitBankProgramBankF8_Action();
    bool _TransmitBankAllFactoryBanksCategorized_Action();
    // Sound Generators menu.
    bool _OptionsProgramGenetics_Action();
    bool _OptionsMorpher_Action();
    bool _SoundGeneratorsPatchMaker_Action();
    // Templates menu: each shows its template window.
    bool _FileArpTemplates_Action();
    bool _FileFilterTemplates_Action();
    bool _TemplatesGatedSequencerTemplates_Action();
    bool _TemplatesPolySequencerTemplates_Action();
    bool _TemplatesLayerTempl_Action();
    bool _TemplatesEffectTemplates_Action();
    // Options and Help menus.
    bool _OptionsVPiano_Action();
    bool _OptionsMousePad_Action();
    bool _HelpHelpOnLine_Action();

    // Seams: tests may take the keys that go to this window's keyboard shortcuts (true = used);
    // the split-point window is closed when the window is activated (installed by the start-up,
    // SplitW::install).
    std::function<bool(int key, Qt::KeyboardModifiers modifiers, const QString &text)> isShortcut;
    std::function<void()> closeSplitWindow;
    // The hint shown (modally) when the global settings view is left; the start-up installs
    // it (GlbWarning::install). Not shown while V2_FunctionsModule::GlbNoShow is set.
    std::function<void()> GlbWarning;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Releases of playing keys send their note off.
    void closeEvent(QCloseEvent *event) override;
    // The window's own surface around the content area (below it when a full screen is
    // taller than the area may grow) has the content's background 0x202124.
    void paintEvent(QPaintEvent *event) override;

private:
    // True while the opening arranges the voice view; Display_Sound fills the panels after it.
    bool m_opening = false;
    EditX(const TimerService &timers, MainWindowViews *views);
    void Layout();
    void CreateControls(const TimerService &timers, MainWindowViews *views);
    void AddMenuHandlers();
    void AddMenuHandlers_File();
    void AddMenuHandlers_Edit();
    void AddMenuHandlers_MIDI();
    void AddMenuHandlers_Voice();
    void AddMenuHandlers_Sequencer();
    void AddMenuHandlers_SnapShots();
    void AddMenuHandlers_Options();
    void enableItems(const QString &name);

    QWidget *m_area = nullptr;
    // The menu bar, made by the layout; a child of the window.
    QPointer<MenuEdit> m_menuBar;
    EditACon *m_EdP_B = nullptr;
    EditACon *m_EdP_A = nullptr;
    QWidget *m_DSPL = nullptr;
    QWidget *m_PRBK = nullptr;
    QWidget *m_SndMut = nullptr;
    QWidget *m_Morpher = nullptr;
    Wood_Class *m_WoodL = nullptr;
    Wood_Class *m_WoodR = nullptr;
    StatusLabel *m_StatT = nullptr;
    StatusLabel *m_StatR = nullptr;
    Glob_Con *m_GlbC = nullptr;
    IntroCon *m_IntroPanel = nullptr;
    std::unique_ptr<SingleShotTimer> m_Timer1;
    std::unique_ptr<SingleShotTimer> m_TimerIntr;
    std::unique_ptr<SingleShotTimer> m_TimerExpectCopy;
    std::unique_ptr<SingleShotTimer> m_TimerED;
    int m_undoListener = 0;

    QHash<QString, Command> m_commands;               // by lower-case name
    QHash<QString, IndexedCommand> m_indexedCommands; // by lower-case name
    QHash<QWidget *, QHash<QString, Command>> m_containerCommands;
    struct WaitingItem
    {
        QString name;
        QString waitsOn;
        Ready ready;
        Command command;
        IndexedCommand indexed;
        bool bound = false;
    };
    std::vector<WaitingItem> m_waiting;
    QWidget *view(const QString &name) const;
};
