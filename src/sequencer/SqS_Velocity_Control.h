#pragma once

#include <QImage>
#include <QWidget>
#include <QtGlobal>
#include "core/model/Layer.h"

// The velocity lane of the poly sequencer editor: the current track's velocities as bars
// rising from the bottom (one pixel per unit at the lane's height of 127), 30 pixels per step.
// A press sets the velocity of the note under it (one undo step "Note Velocity"), a drag goes
// on setting it; every change is written and sent at once. A tied step stands for its root.
class SqS_Velocity_Control : public QWidget
{
    Q_OBJECT
public:
    explicit SqS_Velocity_Control(QWidget *parent = nullptr);

    QImage PPPS;          // the cell being drawn
    bool EditOn = false;
    qint64 pLeft = 0;
    // 0: a drag keeps editing the pressed note; any other value: the note under the pointer.
    qint64 Draw_Mode = 0;
    qint64 CurStep = 0;
    qint64 pLen = 0;
    qint64 step_FROM = 0;
    qint64 step_TO = 0;
    QImage PSEL;
    Layer Layer_ID = Layer::A;
    QImage BackGround;    // 1920 wide: the cell of step s at (s - pLeft) x 30
    qint64 mC = 0;        // step and value of the last sample applied (press or drag)
    qint64 mR = 0;

    // All 64 cells of the track, then the whole lane.
    void PaintMe(qint64 track);
    // A velocity 0-127 of a step 0-63; with send it is written and sent (nothing when it is
    // already stored). ValueChanged, then the note's cells are redrawn.
    void Set_Vel_Value(qint64 track, qint64 step, qint64 value, bool send);
    void SetPosition(qint64 left);
    void Seq_SelectPenMode(qint64 mode);
    void upDateLen(qint64 last);
    void reDraw(bool erase);
    void reDrawRect(qint64 x, qint64 y, qint64 width, qint64 height, bool erase);

    qint64 getValue(qint64 y) const;
    qint64 getCol(qint64 x) const;
    qint64 Max_HOR() const;

signals:
    void ValueChanged(qint64 track, qint64 step, qint64 value);
    void PositionChanged(qint64 left);
    void SetMaxArea(qint64 max);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void PAINT_STEP(qint64 track, qint64 step, bool refresh);
    void setLeft(qint64 left);
    void makePictures();

    bool m_pressed = false;
};

// The velocity scale beside the lane: ticks level with the tops of the bars of 127, 111, 95,
// 79, 63, 47, 31 and 15, and a line at the bottom row.
class NoteVelCntr : public QWidget
{
    Q_OBJECT
public:
    explicit NoteVelCntr(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
