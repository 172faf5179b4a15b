#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include "controls/SingleWindow.h"
#include "core/model/Layer.h"

class GrandPiano_Class;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class UpDownArrows;

// The "Sequencer Edit" window: the 16 steps of one track of one layer's gated sequencer, set with
// a slider per step, the on-screen piano, note-ons received from the instrument, or the
// transposition arrows. A note n is the value 2 n. Every change goes into the edit buffer and to
// the instrument at once (Declaration_Module::EVL_GATE()). At most one window exists; closing
// destroys it (Gate_Module::SeqEdit_Win tells whether it is open).
class SeqEdit : public QWidget, public SingleWindow<SeqEdit, WhenMade::Shown>
{
    Q_OBJECT
public:
    static constexpr int WindowWidth = 870;
    static constexpr int WindowHeight = 422;
    static constexpr QRgb Background = 0x2E3335;
    // Left edges of the step buttons / value boxes and of the sliders, by step.
    static constexpr std::array<int, 16> StepLefts{67, 112, 157, 202, 254, 299, 344, 389, 441, 486, 531, 576, 628, 673, 718, 763};
    static constexpr std::array<int, 16> SliderLefts{81, 122, 167, 212, 264, 309, 354, 399, 451, 496, 541, 586, 638, 683, 727, 772};

    // The window (made and shown by instance() when none exists) while open, else nullptr.
    static SeqEdit *existing();

    ~SeqEdit() override;

    qint64 transp = 0;    // octave shift of the piano, 0-5
    qint64 Cur_Pos = 0;   // the current step
    std::array<qint64, 17> StepVal{};
    Layer L_ID = Layer::A;
    qint64 SeqN = 0;      // track
    qint64 KeyOffset = 0; // octaves added to received notes, -4..4
    bool GO_NOT = false;  // loading: nothing is sent
    std::array<bool, 17> ButO_Down{};
    QImage BUFF;

    // The content area under the application menu bar; the controls' positions are its own.
    QWidget *content() const { return m_content; }
    GrandPiano_Class *GrandP() const { return m_piano; }
    QWidget *ButO(int i) const { return m_butO[std::size_t(i)]; }
    QWidget *ButS(int i) const { return m_butS[std::size_t(i)]; }
    QWidget *KBar() const { return m_kBar; }
    QWidget *NBar() const { return m_nBar; }
    QWidget *ButN(int i) const { return m_butN[std::size_t(i)]; }
    QPushButton *PushButton1() const { return m_ok; }
    UpDownArrows *TransS() const { return m_transS; }
    UpDownArrows *TransO() const { return m_transO; }
    QComboBox *OfsKey() const { return m_ofsKey; }
    QLabel *StaticText1() const { return m_label; }
    QCheckBox *AutoI() const { return m_autoI; }
    QScrollBar *SlidS(int i) const { return m_slidS[std::size_t(i)]; }

    // Loads the track (nothing sent; a stored byte above 127 shows as 127), makes step 1 current
    // and shows the window in front.
    void ShowMe(Layer layer, qint64 track);
    // A received note-on: the current step takes 2 x (note + 12 x KeyOffset), then advances.
    void ChangeByKey(qint64 note);
    // The one path of a step change: values outside 0-127 are dropped.
    void ChangeStepVal(qint64 step, qint64 value);
    void ChangeStepNo(qint64 step);
    void ChangeTrans(qint64 delta);
    void IncrementSteps();

    // Handlers of the controls.
    void GrandP_Key_ON(qint64 key);
    void SlidS_ValueChanged(int step);
    void ButO_MouseDown(int i);
    void ButO_MouseUp(int i);
    void TransS_Up();
    void TransS_Down();
    void TransO_Up();
    void TransO_Down();
    void OfsKey_Change();

    // Drawing of the window background and the drawn controls.
    void PaintBUFF();
    void paintStepButton(QPainter &g, int step, int w, int h) const;
    void paintValueBox(QPainter &g, int step) const;
    void paintOctaveButton(QPainter &g, int i, int w, int h) const;
    void paintOctaveBar(QPainter &g, bool numbers) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    friend SingleWindow;
    SeqEdit();
    void CreateControls();
    void moveAll(qint64 amount);

    QWidget *m_content = nullptr;
    GrandPiano_Class *m_piano = nullptr;
    std::array<QWidget *, 2> m_butO{};
    std::array<QWidget *, 16> m_butS{};
    QWidget *m_kBar = nullptr;
    QWidget *m_nBar = nullptr;
    std::array<QWidget *, 16> m_butN{};
    QPushButton *m_ok = nullptr;
    UpDownArrows *m_transS = nullptr;
    UpDownArrows *m_transO = nullptr;
    QComboBox *m_ofsKey = nullptr;
    QLabel *m_label = nullptr;
    QCheckBox *m_autoI = nullptr;
    std::array<QScrollBar *, 16> m_slidS{};
};
