#pragma once

#include <QImage>
#include <QWidget>
#include <QtGlobal>
#include "core/model/Layer.h"

// The step header above the note surface: the step numbers 1-64 in 30-pixel columns, scrolled
// with the surface, the steps after the sequence darkened, and the play cursor the clock runner
// moves. It takes no mouse input.
class SqS_Hor_Control : public QWidget
{
    Q_OBJECT
public:
    explicit SqS_Hor_Control(QWidget *parent = nullptr);

    qint64 pLeft = 0;
    QImage PANEL_T;       // 1920 x 19: all 64 columns, built once
    qint64 pLen = 0;
    QImage MSK;           // 30 x 19: black at 63/255, laid over the steps after the sequence
    Layer Layer_ID = Layer::A;
    qint64 run_mLeft = 0; // x of the play cursor
    QImage BUFF;          // what a paint composes and shows

    void SetPosition(qint64 first, bool redraw);
    // Width to whole steps, back to step 0, a new picture; no repaint.
    void ResizeMe(qint64 width);
    void upDateLen(qint64 last);
    // The cursor to the left edge of the playing step's column.
    void runner_Pulse(qint64 step);
    // The cursor goes; the strip shows plain where it stood.
    void runner_Stop();
    void runner_ON(qint64 x);
    void runner_OFF(qint64 x);
    void reDraw(bool erase);
    void reDrawRect(qint64 x, qint64 y, qint64 width, qint64 height, bool erase);

    qint64 Max_HOR() const;
    bool cursorShown() const { return m_cursor; }
    // Composes BUFF: the strip from pLeft, the shade after the sequence, the cursor.
    void PaintBUFF();

signals:
    void ValueChanged();
    void PositionChanged(qint64 first);
    void SetMaxArea(qint64 max);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setLeft(qint64 left);
    void Make_Header();

    bool m_cursor = false;
};
