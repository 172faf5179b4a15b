#pragma once

#include "controls/DrawnMouseArea.h"

#include <QImage>
#include <QWidget>

#include <vector>
#include "core/model/Layer.h"

class QPainter;
class QlbVirCont;

// A small panel of parameter records of one layer, taken from the gated
// sequencer's record table Ver_2_Module::GateV: the clock, a track
// destination, the sequence mode, or the filter or effect knobs that the panel
// makes itself. The records are painted into the panel's own picture; presses,
// drags, releases and wheel turns go to the record under the pointer in its
// own coordinates, and the owner hears of each through ParamChanged.
class SeqGrp_Class : public DrawnMouseArea {
    Q_OBJECT
public:
    explicit SeqGrp_Class(QWidget *parent = nullptr);

    std::vector<qint64> CntNo{0}; // indices of the records shown, in hit-test and paint order
    qint64 CurControl = 0;        // the record of the last press
    qint64 ParEnd = 0;            // last position used in CntNo; -1 for none
    qint64 GroupType = 0;         // the group code of the last InitializeGateGroup
    QImage BUFF;                  // the panel's picture
    qint64 msX = 0;               // pointer of the last move: the wheel acts there
    qint64 msY = 0;
    qint64 dValue = 0;            // pending value last reported during a drag

    // Shows value on record index (any index, the panel's own or not) without
    // sending: the record takes it, is drawn into the picture and its
    // rectangle repainted. An index without a record does nothing.
    void Par_SetValue(qint64 index, qint64 value);
    // Chooses the record set for a group code (5 effect, 11 clock, 70 filter,
    // 90-93 track destinations, 94 sequence mode) and a layer (above 0: B),
    // shows the panel and the edit buffer's values.
    void InitializeGateGroup(qint64 code, Layer layer);
    void reDraw(bool erase = false);
    void reDrawRect(qint64 x, qint64 y, qint64 width, qint64 height, bool erase = false);

    // The index of the first listed record strictly containing (x, y), or -1.
    qint64 FindControl(qint64 x, qint64 y) const;
    // Redraws the picture: the group's background, then every listed record.
    void PaintMe(QPainter &g);

    // The mouse in panel coordinates, as the events deliver it. A press
    // answers whether the drag and the release follow; the wheel's deltaY is
    // positive toward the user.
    void MouseMove(qint64 x, qint64 y);
    bool MouseDown(qint64 x, qint64 y);
    void MouseDrag(qint64 x, qint64 y);
    void MouseUp(qint64 x, qint64 y);
    bool MouseWheel(qint64 deltaX, qint64 deltaY);

signals:
    // After a press, a changing drag step, a release or a wheel turn: the
    // record's index and the value it shows.
    void ParamChanged(qint64 index, qint64 value);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;
    void hoverAt(QPoint at) override;
    void releaseAt(QPoint at) override;
    bool wheelAt(QPoint at, int deltaX, int deltaY) override;

private:
    void ParamS_SetValueS();
    void Make_Clk(QPainter &g, qint64 width);
    void Img_Group(QPainter &g, qint64 width, qint64 sourceTop);
    void PrintCap(QPainter &g);
    void drawRecord(QlbVirCont &record);
    void newBuffer();

};
