#pragma once

#include <QWidget>
#include "core/app/Templates_Module.h"
#include "core/model/Layer.h"

class LedCheckClass;
class QlbBut;
class SeqGrp_Class;
class TemplateGrid;

// The six template windows (gated sequencer 44, poly sequencer 55, arpeggiator 77, filter 66,
// whole layer 88, effects 99): one design, set up from the table of members by the kind. Each
// holds a template list (TemplateGrid) with its library, the buttons LOAD FROM..., ADD, EDIT,
// SAVE, SEND TO A and SEND TO B, the "Auto Dump" LED and, except for the layer window, a small
// panel (SeqGrp_Class) that shows and edits the target layer's clock, filter or effect mix.
//
// One window per kind, made on first use and then kept: its close box only hides it, so its
// templates, selection, target layer and Auto Dump survive. Its open flag
// (Templates_Module::Tmpl_*_ON) is set from its making on; the program display then refreshes
// its panel. The quit's save-all writes its library.
class TemplateWindow : public QWidget
{
    Q_OBJECT

public:
    // What the six windows differ in.
    struct Member
    {
        int kind;
        bool Templates_Module::Windows::*openFlag; // its flag in the session's template windows
        int width;             // at creation, and the least the window can be made
        int panelCode;         // the panel's group code: 11 clock, 70 filter, 5 effect; 0 none
        int panelWidth;
        const char *panelName;
        int sendLeft;
        int sendATop;          // the send buttons' designed tops (the resize step moves them)
        int sendBTop;
        const char *addTooltip; // or null
        bool polyLoadEntries;  // "-" and "Active Sequencers from All Banks" after the banks
        const char *saveName;  // the name SAVE suggests, or null
    };
    static const Member *member(int kind);

    static constexpr int Height = 314;

    // The window of the kind, made (and opened and shown) when there is none; null for a kind
    // outside the table.
    static TemplateWindow *instance(int kind);
    static TemplateWindow *existing(int kind);
    // The menu items: made when needed, shown and brought to the front.
    static void showWindow(int kind);
    // What the start-up installs: the windows' file kinds' loaders and
    // producers (each makes its window when needed).
    static void install();

    ~TemplateWindow() override;

    int kind() const { return m_member.kind; }
    TemplateGrid *tpGrid() const { return m_grid; }
    QlbBut *ButAdd() const { return m_add; }
    QlbBut *ButLoad() const { return m_load; }
    QlbBut *ButSave() const { return m_save; }
    QlbBut *ButEdit() const { return m_edit; }
    QlbBut *ButSendA() const { return m_sendA; }
    QlbBut *ButSendB() const { return m_sendB; }
    LedCheckClass *LedCheckClass1() const { return m_led; }
    // The clock, filter or effect panel; null in the layer window.
    SeqGrp_Class *panel() const { return m_panel; }

    // Lays the list out in whole rows for the height, the send buttons at its bottom edge.
    void ResizeMe();
    // The panel shows the edit buffer's values of the target layer; nothing while hidden.
    void UpdateControls();
    // SEND TO A (0) or SEND TO B (1): the LED names the layer, the panel shows it, and the
    // selected template goes there.
    void Send(Layer layer);
    void ButLoad_PopMenu(int entry);
    void ButEdit_PopMenu(int entry);
    void ButAdd_Changed();
    void ButSave_Changed();
    void LedCheckClass1_Clicked();
    void Panel_ParamChanged(qint64 index, qint64 value);

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit TemplateWindow(const Member &member);
    void Event_Open();

    const Member &m_member;
    bool m_opened = false;
    TemplateGrid *m_grid = nullptr;
    QlbBut *m_add = nullptr;
    QlbBut *m_load = nullptr;
    QlbBut *m_save = nullptr;
    QlbBut *m_edit = nullptr;
    QlbBut *m_sendA = nullptr;
    LedCheckClass *m_led = nullptr;
    QlbBut *m_sendB = nullptr;
    SeqGrp_Class *m_panel = nullptr;
};
