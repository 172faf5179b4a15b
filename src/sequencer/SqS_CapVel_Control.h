#pragma once

#include <QImage>
#include <QWidget>
#include <QtGlobal>

#include <array>
#include "core/model/Layer.h"

// The velocity caption row of the poly sequencer editor: one 30-pixel cell per step of the
// current track, the velocity written where a note starts, a separator where it ends there. A
// click inside the sequence reports the note's first step (ValueChanged); the editor then
// toggles it between a rest and a velocity through the velocity lane.
class SqS_CapVel_Control : public QWidget
{
    Q_OBJECT
public:
    explicit SqS_CapVel_Control(QWidget *parent = nullptr);

    QImage PPPS;          // the cell being drawn
    bool ShowNotes = false;
    qint64 pLeft = 0;
    // Per step, the velocity a click last turned into a rest (0: none); kept by the editor,
    // shared by all tracks and both layers.
    std::array<qint64, 65> TAG{};
    qint64 pLen = 0;
    Layer Layer_ID = Layer::A;
    QImage BackGround;    // 1920 wide: the cell of step s at (s - pLeft) x 30

    void set_VelCaption(qint64 track, qint64 step, bool refresh);
    qint64 getCol(qint64 x) const;
    void SetPosition(qint64 track, qint64 left);
    // All 64 cells of the current track, then the whole row.
    void PaintMe();
    void upDateLen(qint64 last);
    void reDraw(bool erase);
    void reDrawRect(qint64 x, qint64 y, qint64 width, qint64 height, bool erase);

    qint64 Max_HOR() const;

signals:
    void ValueChanged(qint64 track, qint64 step);
    void PositionChanged(qint64 left);
    void SetMaxArea(qint64 max);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setLeft(qint64 left);
    void makePictures();
};
