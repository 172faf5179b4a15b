#pragma once

#include <QWidget>

#include <array>
#include <map>
#include <memory>
#include "controls/SingleWindow.h"
#include "core/midi/TimerService.h"
#include "core/model/Layer.h"

class GroupPrgClass;
class LayerSourcePicker;
class OLEDClass;
class PatchLayGridCont;
class QLabel;
class QlbBut;
class SingleShotTimer;
class V2_program;

// "Patch Maker": builds the edit buffer from stored programs. For each layer a column of 17
// selectors: item 0 the whole layer, items 1-16 one parameter group each. Tick the items, then
// click the upper or lower half of a program's row on the right: every ticked item copies its
// part of that program layer into its layer of the edit buffer. A wheel step over a selector
// takes its part from the previous or next program. The changes reach the editor and the
// instrument in one dump 200 ms after the last of them (or at once when the window closes).
class PatchMaker : public QWidget, public SingleWindow<PatchMaker>
{
    Q_OBJECT

public:
    static constexpr int Items = 17;
    static constexpr int SendDelayMs = 200;

    // The one window, made when none exists with its send timer from timers (tests drive it
    // by hand).
    static PatchMaker *instance(const TimerService &timers);

    ~PatchMaker() override;

    Layer fromCurLayer = Layer::A;

    GroupPrgClass *GroupPrgA(int index) const;
    GroupPrgClass *GroupPrgB(int index) const;
    QlbBut *ButF(int index) const;
    QlbBut *BUT_A(int index) const;
    PatchLayGridCont *LayGrid() const;
    OLEDClass *OLED() const { return m_oled; }
    SingleShotTimer &TimerSend() const { return *m_timer; }
    LayerSourcePicker *picker() const { return m_picker; }

    void ShowMe();
    void Set_Patch_Layer(Layer layer);
    void Make_Change(qint64 item, Layer targetLayer, Layer sourceLayer, const V2_program &source);
    void ButF_Changed(int index);
    void TimerSend_Action();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend SingleWindow;
    PatchMaker(QWidget *parent, const TimerService &timers);

    void SelectChange(Layer layer, int index);
    void ItemChanged(Layer layer, int index, bool arm);
    void armSend();
    GroupPrgClass *item(Layer layer, int index) const;

    std::array<std::array<GroupPrgClass *, Items>, 2> m_items{};
    std::map<int, QlbBut *> m_buttons;
    LayerSourcePicker *m_picker = nullptr;
    OLEDClass *m_oled = nullptr;
    std::unique_ptr<SingleShotTimer> m_timer;
};
