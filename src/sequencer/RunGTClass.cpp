/*
 * Keeps the strip in an off-screen picture: squares are painted into that picture and paintEvent
 * copies it to the widget, so a square stays until it is cleared.
 */
#include "sequencer/RunGTClass.h"

#include "controls/PictureKit.h"

#include <QPainter>

#include <algorithm>

RunGTClass::RunGTClass(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void RunGTClass::initializeR()
{
    // The picture is at least 1 x 1, so a strip shown before it has a size still gets a usable
    // picture.
    BUFF = PictureKit::NewPicture(std::max(1, width()), std::max(1, height()));
    QPainter g(&BUFF);
    g.fillRect(QRect(0, 0, width(), height()), QColor::fromRgb(Background));
    g.fillRect(QRect(0, 0, width(), 2), QColor::fromRgb(TopLine));
}

void RunGTClass::fillSquare(qint64 x, QRgb colour)
{
    // Before the first show there is no picture, and the square is dropped.
    if (BUFF.isNull())
        return;
    QPainter g(&BUFF);
    // The picture clips a square partly or wholly outside it.
    const qint64 left = std::clamp<qint64>(x, -100000, 100000);
    g.fillRect(QRect(int(left), 0, 6, 6), QColor::fromRgb(colour));
    reDraw(false);
}

void RunGTClass::runner_ON(qint64 x) { fillSquare(x, StepSquare); }

void RunGTClass::runner_OFF(qint64 x) { fillSquare(x, Background); }

void RunGTClass::runner_Stop(qint64 x) { runner_OFF(x); }

void RunGTClass::runner_Pulse(qint64 step)
{
    runner_OFF(run_mLeft);
    // The old square is cleared before the new one is lit; step 3 puts its left edge at 90.
    run_mLeft = step * StepPitch;
    runner_ON(run_mLeft);
}

void RunGTClass::reDraw(bool) { update(); }

void RunGTClass::showEvent(QShowEvent *event)
{
    if (BUFF.isNull())
        initializeR();
    QWidget::showEvent(event);
}

void RunGTClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.drawImage(QPoint(0, 0), BUFF);
}
