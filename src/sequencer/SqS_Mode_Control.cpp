/*
 * Holds the draw mode and paints a dark box; a click passes to the parent.
 */
#include "sequencer/SqS_Mode_Control.h"

#include <QMouseEvent>
#include <QPainter>

SqS_Mode_Control::SqS_Mode_Control(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    resize(60, 20);
}

void SqS_Mode_Control::Seq_SelectPenMode(qint64 mode)
{
    Draw_Mode = mode;
    // The mode is stored and emitted as given, without a range check.
    emit Draw_Mode_Change(mode);
    Action();
}

void SqS_Mode_Control::PopDrawMode() {}

void SqS_Mode_Control::DrawSelectMode(QPainter &g)
{
    if (width() > 1 && height() > 1)
        g.fillRect(0, 0, width() - 1, height() - 1, QColor(0x423E44));
}

void SqS_Mode_Control::Action() { reDraw(false); }

void SqS_Mode_Control::reDraw(bool) { update(); }

void SqS_Mode_Control::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    DrawSelectMode(g);
}

void SqS_Mode_Control::mousePressEvent(QMouseEvent *event)
{
    PopDrawMode();
    // The press is ignored, so it goes on to the parent widget.
    event->ignore();
}
