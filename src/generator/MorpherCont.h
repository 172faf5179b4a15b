#pragma once

#include "controls/GeneratorView.h"

#include <QImage>

#include <functional>
#include <map>
#include <memory>

class GF_CheckClass;
class GenFilters_cont;
class LscrollClass;
class MorphScreenClass;
class PadControl;
class WireGate;
class QLabel;
class QlbBut;
class QlbGridCont;

// The Morpher view: program A picked in the left picker, program B in the right one, and the
// slider choosing one of the 101 blend steps between them, which becomes the edit buffer and
// goes to the instrument at once. The graph across the top shows A, B and the step for every
// parameter that takes part; the exclusion panel at the right chooses which do.
//
// The editor shows each step the moment it is chosen. Its dump waits while the dump before it
// is still on the wire; a newer step replaces the waiting one, so a fast sweep sends what the
// wire can carry and always ends on the step at rest.
class MorpherCont : public GeneratorView
{
    Q_OBJECT

public:
    explicit MorpherCont(QWidget *parent = nullptr);
    ~MorpherCont() override;

    // The step last sent; -1 makes the next one go out whatever it is.
    qint64 SlidTag = 0;

    // ---- Controls ----
    GenFilters_cont *GFT() const { return m_gft; }
    GeneratParClass *GEN_OBJ() const override;
    void LoadPref() override;
    LscrollClass *SCR() const { return m_scr; }
    QlbBut *BUT_A(int index) const;
    QlbBut *BUT_B(int index) const;
    QlbGridCont *PrGA() const { return m_prga; }
    QlbGridCont *PrGB() const { return m_prgb; }
    PadControl *PadC() const override { return m_pad; }
    GF_CheckClass *ResetMBut() const { return m_resetM; }
    GF_CheckClass *ResetDBut() const { return m_resetD; }
    QlbBut *BUT_ADD1() const { return m_add; }
    QlbBut *BUT_WRITE1() const { return m_write; }
    QLabel *mLabelT() const { return m_labelT; }
    QLabel *mLabelM() const { return m_labelM; }
    QLabel *mLabelB() const { return m_labelB; }
    MorphScreenClass *Morph_Screen() const { return m_screen; }

    // ---- The view's operations ----
    void SetMorphPreset(qint64 bankA, qint64 rowA, qint64 bankB, qint64 rowB, qint64 step, qint64 padPreset);
    void OpenMe() override;
    void setSize();
    // Takes the picked pair, computes the 101 steps and sends the one at step.
    void SetPrograms(qint64 step);
    void setBounds(int left, int top, int width, int height) override;

    void settingsLoaded() override;

    // ---- Handlers ----
    void GFT_OpenMe();
    void GFT_Changed();
    void SCR_Changed();
    QString SCR_GetCaption() const;
    void BUT_A_Changed(int index);
    void BUT_B_Changed(int index);
    QString PrGA_GetCaption(qint64 row, qint64 column) const;
    QString PrGB_GetCaption(qint64 row, qint64 column) const;
    void PrGA_ValueChanged(qint64 row);
    void PrGB_ValueChanged(qint64 row);
    void BUT_ADD1_Changed();
    void BUT_WRITE1_Changed();

    // How a step's dump reaches the output: the function is given the send and runs it now or
    // once the wire is free. The view's own gate waits for the output's wire clock; tests may
    // put another in its place (an empty one runs every send at once).
    using DumpGate = std::function<void(std::function<void()> send)>;
    void setDumpGate(DumpGate gate) { m_gate = std::move(gate); }

    // True while a step's dump waits for the wire.
    bool dumpWaiting() const;

    // The background picture (for tests and the screenshot).
    const QImage &background() const { return m_buff; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void qSv_Change();
    void init_BUFF();
    void drawGraph();
    void sendStep(qint64 step);

    GenFilters_cont *m_gft = nullptr;
    LscrollClass *m_scr = nullptr;
    std::map<int, QlbBut *> m_butA;
    std::map<int, QlbBut *> m_butB;
    QlbGridCont *m_prga = nullptr;
    QlbGridCont *m_prgb = nullptr;
    PadControl *m_pad = nullptr;
    GF_CheckClass *m_resetM = nullptr;
    GF_CheckClass *m_resetD = nullptr;
    QlbBut *m_add = nullptr;
    QlbBut *m_write = nullptr;
    QLabel *m_labelT = nullptr;
    QLabel *m_labelM = nullptr;
    QLabel *m_labelB = nullptr;
    MorphScreenClass *m_screen = nullptr;

    QImage m_buff;
    int m_gwidth = 0;
    int m_gHeight = 0;
    std::unique_ptr<WireGate> m_wire;
    DumpGate m_gate;
};
