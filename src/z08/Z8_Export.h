#pragma once

#include "controls/SingleWindow.h"
#include "z08/Z8_Module.h"

#include <QMainWindow>

#include <array>

class LedCheckClassLb;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QlbBut;

// The Zarezev '08 importer: the '08 bank in the left list beside a Ver2 user bank in the right
// one. Selecting a row auditions it (with "Send to Edit buffer" on); the arrow button moves the
// selected '08 programs into the Ver2 bank; Edit copies and pastes; MIDI transmits the '08 bank,
// converted, into the shown user bank of the instrument. One window; closing destroys it. The
// '08 loads refill and select its lists through it: it installs itself while it lives.
class Z8_Export : public QMainWindow, public SingleWindow<Z8_Export>, public Z8_Module::ImporterLists
{
    Q_OBJECT
public:
    // The one window, created (and opened: factory bank A, both lists) when none exists.
    static Z8_Export *instance();
    // Shows the window (creating it when needed) and brings it to the front.
    static void showWindow();

    ~Z8_Export() override;

    QTableWidget *Z8Grid() const { return m_z8Grid; }
    QTableWidget *V2Grid() const { return m_v2Grid; }
    QlbBut *ButV2(int index) const { return m_bankButtons.at(size_t(index)); }
    QPushButton *ButtEx() const { return m_move; }
    LedCheckClassLb *checkGSA() const { return m_gsa; }
    LedCheckClassLb *checkGSB() const { return m_gsb; }
    LedCheckClassLb *checkFXA() const { return m_fxa; }
    LedCheckClassLb *checkFXB() const { return m_fxb; }
    LedCheckClassLb *AutoBLD() const { return m_auto; }
    QLabel *StaticText1() const { return m_text1; }
    QLabel *StaticText2() const { return m_text2; }
    QLabel *StaticText3() const { return m_text3; }
    QMenuBar *menu() const { return m_menuBar; }
    // A menu item by its name (mnuTRNZ8, FileClose, ...), or null.
    QAction *menuItem(const QString &name) const;
    QAction *mnuTRNZ8() const { return menuItem(QStringLiteral("mnuTRNZ8")); }

    // The lowest selected row of a list, -1 when none is selected.
    static int listIndex(const QTableWidget *list);
    // The first and the last selected row, for the context menus (0 and 0 when none).
    static std::pair<int, int> selectedEnds(const QTableWidget *list);

    // The conversion flags the switches give, by their captions: keep a layer's effects with
    // "Effect Settings", leave its gated sequence with "VER2 Geted Seq".
    struct Flags
    {
        bool keepEffectsA, copyGatedA, keepEffectsB, copyGatedB;
    };
    Flags flags() const;

    // The handlers.
    void Z8Grid_Change();
    void V2Grid_Change();
    void ButV2_Changed(int index);
    void ButtEx_Action();
    void Z8_CopyFromBank();
    void V2_CopyFromBank();
    void Z8_PasteToBank();
    void V2_PasteCopyBuffer();
    void Z8Grid_ConstructContextualMenu(const QPoint &at);
    void V2Grid_ConstructContextualMenu(const QPoint &at);
    void FillZ8Grid();
    void FillV2Grid();
    void ResizeMe();

    // The lists the '08 loads reach: FillZ8Grid, a row selected as a click would (none outside
    // the list), FillV2Grid.
    void redrawZ8() override;
    void selectZ8Row(int row) override;
    void redrawV2() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The lists search no rows by typed letters: their letter keys go to the window's keys.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit Z8_Export(QWidget *parent = nullptr);
    void Event_Open();
    void AddMenuHandlers();
    QTableWidget *makeList(QWidget *parent, const char *name, const QRect &bounds, int numberWidth);
    LedCheckClassLb *makeSwitch(QWidget *parent, const char *name, const QRect &bounds, const QString &caption,
                                const QString &tip, int textSize);

    QMenuBar *m_menuBar = nullptr;
    QTableWidget *m_z8Grid = nullptr;
    QTableWidget *m_v2Grid = nullptr;
    std::array<QlbBut *, 4> m_bankButtons{};
    QPushButton *m_move = nullptr;
    LedCheckClassLb *m_gsa = nullptr;
    LedCheckClassLb *m_gsb = nullptr;
    LedCheckClassLb *m_fxa = nullptr;
    LedCheckClassLb *m_fxb = nullptr;
    LedCheckClassLb *m_auto = nullptr;
    QLabel *m_text1 = nullptr;
    QLabel *m_text2 = nullptr;
    QLabel *m_text3 = nullptr;
    // Last: installed before the constructor's body builds the lists (nothing in it reaches
    // them) and taken away before they go.
    Z8_Module::ImporterListsInstallation m_installed{this};
};
