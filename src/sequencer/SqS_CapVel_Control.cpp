/*
 * Shows the current track's velocities, one cell per step. The single scratch image PPPS is
 * redrawn for each step and copied into BackGround at its scrolled x, and paintEvent only blits
 * BackGround. Scrolling, length changes and resizing work as in the tie row. A click does not
 * write anything: it reports the step of the note's start through ValueChanged.
 */
#include "sequencer/SqS_CapVel_Control.h"

#include "sequencer/SeqLaneDrawing.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/Sequen_Module.h"

#include <QMouseEvent>
#include <QPainter>

using namespace SeqLaneDrawing;

SqS_CapVel_Control::SqS_CapVel_Control(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(1920, 20);
    makePictures();
}

void SqS_CapVel_Control::makePictures()
{
    const int h = std::max(1, height());
    // PPPS is one cell reused for every step, so only BackGround keeps what was drawn.
    PPPS = QImage(ColumnWidth, h, QImage::Format_RGB32);
    PPPS.fill(CellBackground);
    BackGround = QImage(ColumnWidth * 64, h, QImage::Format_RGB32);
    BackGround.fill(CellBackground);
}

void SqS_CapVel_Control::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (height() != BackGround.height())
        makePictures();
}

qint64 SqS_CapVel_Control::getCol(qint64 x) const { return x / ColumnWidth + pLeft; }

qint64 SqS_CapVel_Control::Max_HOR() const { return 64 - width() / ColumnWidth; }

void SqS_CapVel_Control::setLeft(qint64 left)
{
    pLeft = left < Max_HOR() ? left : Max_HOR();
    if (pLeft < 0)
        pLeft = 0;
}

void SqS_CapVel_Control::SetPosition(qint64, qint64 left)
{
    setLeft(left);
    emit PositionChanged(left);
    emit SetMaxArea(Max_HOR());
    PaintMe();
}

void SqS_CapVel_Control::PaintMe()
{
    // Right of step 63's column (while scrolled) the picture shows the plain background.
    if (pLeft > 0) {
        QPainter b(&BackGround);
        b.fillRect(QRect(int((64 - pLeft) * ColumnWidth), 0, int(pLeft * ColumnWidth), BackGround.height()), CellBackground);
    }
    for (qint64 step = 0; step < 64; ++step)
        set_VelCaption(Sequen_Module::Cur_Track(), step, false);
    reDraw(false);
}

void SqS_CapVel_Control::set_VelCaption(qint64 track, qint64 step, bool refresh)
{
    PPPS.fill(CellBackground);
    const SeqPolyClass &seq = *Declaration_Module::EVL_SEQ;
    const qint64 v = seq.get_Value_Vel(Layer_ID, track, step);
    // Text appears only at a note's first step: inside the sequence, not tied, and with a velocity
    // above 0.
    if (seq.SequencerLen(Layer_ID, 0) >= step && !seq.is_Tie(Layer_ID, track, step) && v > 0) {
        QPainter g(&PPPS);
        // The separator is drawn when the note does not go on into the next step, and always at
        // step 63. For example, a note on step 4 with step 5 untied gets one on step 4.
        if (step == 63 || !seq.is_Tie(Layer_ID, track, step + 1))
            drawSeparator(g, PPPS.height());
        drawCellText(g, QString::number(v));
    }
    const int x = int((step - pLeft) * ColumnWidth);
    QPainter b(&BackGround);
    b.drawImage(x, 0, PPPS);
    if (refresh)
        reDrawRect(x, 0, ColumnWidth, PPPS.height(), false);
}

void SqS_CapVel_Control::upDateLen(qint64 last)
{
    if (last == pLen)
        return;
    pLen = last;
    PaintMe();
}

void SqS_CapVel_Control::reDraw(bool) { update(); }

void SqS_CapVel_Control::reDrawRect(qint64 x, qint64 y, qint64 width, qint64 height, bool)
{
    update(QRect(int(x), int(y), int(width), int(height)));
}

void SqS_CapVel_Control::mousePressEvent(QMouseEvent *event)
{
    // Not taken: the row has no drag.
    event->ignore();
    const qint64 step = getCol(qint64(event->position().x()));
    const qint64 track = Sequen_Module::Cur_Track();
    const SeqPolyClass &seq = *Declaration_Module::EVL_SEQ;
    if (step < 0 || step > 63 || seq.SequencerLen(Layer_ID, 0) < step)
        return;
    // A tied step reports the step that starts its note (find_TieRoot).
    if (seq.is_Tie(Layer_ID, track, step))
        emit ValueChanged(track, seq.find_TieRoot(Layer_ID, track, step));
    else
        emit ValueChanged(track, step);
}

void SqS_CapVel_Control::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.drawImage(0, 0, BackGround);
}
