#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include "core/model/Layer.h"

class QLabel;
class QlbBut;
class RunGTClass;
class SeqClass;
class SeqGrp_Class;

// The panel of the gated sequencer window: the four tracks of one layer as four rows, each a
// step slider strip with its running-step strip, its destination panel and its RESET, FUNCTIONS
// and EDIT buttons; at the left the layer caption and MODE, at the right the clock panel and the
// sequencer-mode panel. Every step the user sets goes through Declaration_Module::EVL_GATE(),
// which writes it into the edit buffer, redraws its slider and sends it. Nothing moves or grows
// with the panel's size.
class SeqCON : public QWidget
{
    Q_OBJECT
public:
    explicit SeqCON(QWidget *parent = nullptr);

    // Design size of the panel; the window makes it as large as itself.
    static constexpr int DesignWidth = 1109;
    static constexpr int DesignHeight = 700;
    // Rows are 170 pixels apart; row t's strip has its top at 24 + 170 t.
    static constexpr int RowPitch = 170;
    static constexpr int FirstRowTop = 24;

    Layer Layer_ID = Layer::A;

    // The controls, by name and index (the track for the rows; 11, 90-94 for SGrp).
    SeqClass *SeqC(qint64 track) const;
    RunGTClass *RunGT(qint64 track) const;
    QlbBut *But_R(qint64 track) const;
    QlbBut *But_F(qint64 track) const;
    QlbBut *But_E(qint64 track) const;
    SeqGrp_Class *SGrp(qint64 index) const;
    QLabel *LayT() const { return m_layT; }
    QLabel *StaticText1() const { return m_staticText1; }
    QlbBut *But_Mode() const { return m_butMode; }

    // Shows the layer: caption, strips' layer, group panels rebuilt with the edit buffer's values.
    // The strips are not reloaded.
    void SetLayer(Layer layer);
    // Reloads the four strips and the parameter panels from the edit buffer.
    void Sequencer_SetValue_GS();
    // Redraws one step of the shown layer from the edit buffer; another layer is ignored.
    void Set_SeqSlider(Layer layer, qint64 track, qint64 step);

    // The handlers of the controls.
    void SeqC_Value_Changed(qint64 track, qint64 step, qint64 value);
    void But_R_Changed(qint64 track);
    void But_F_Changed(qint64 track);
    void But_E_Changed(qint64 track);
    void But_Mode_Changed();

    // RESET of a track: a track holding anything is cleared to 0, an all-zero track filled with
    // its steps' maximum (127 on track 1, 126 on the others); 16 steps sent either way.
    void ResetTrack(qint64 track);
    // The MODE pop-up ("Sliders", "Pen") at the mouse; a dismissed pop-up changes nothing.
    void SelectPenMode();
    // Sets the edit mode (0 sliders, 1 pen) and the strips' cursor (a cross-hair in pen mode).
    void applyMode(qint64 mode);

    // Opened by FUNCTIONS (after the track is chosen) and EDIT: the gated sequencer window sets
    // them to its functions window and its step editor; empty, the buttons open nothing.
    std::function<void(Layer layer)> ShowFunctions;
    std::function<void(Layer layer, qint64 track)> ShowStepEditor;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void CreateControls();
    void Img_Group(QPainter &g, int x, int y, int width);

    std::array<SeqClass *, 4> m_seqC{};
    std::array<RunGTClass *, 4> m_runGT{};
    std::array<QlbBut *, 4> m_butR{};
    std::array<QlbBut *, 4> m_butF{};
    std::array<QlbBut *, 4> m_butE{};
    std::map<qint64, SeqGrp_Class *> m_sGrp;
    QLabel *m_layT = nullptr;
    QLabel *m_staticText1 = nullptr;
    QlbBut *m_butMode = nullptr;
};
