/*
 * Steps one scroll bar at a fixed period while one of its arrows is held; Attach wires a bar's
 * arrow signals to Start and Stop.
 */
#include "controls/Scroll_Timer.h"

#include "controls/SQ_ScrollClass.h"

Scroll_Timer::Scroll_Timer(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(false);
    // Each timeout calls Action, which steps whichever bar the latest Start set.
    connect(&m_timer, &QTimer::timeout, this, &Scroll_Timer::Action);
}

void Scroll_Timer::Start(SQ_ScrollClass *bar, int period, qint64 step)
{
    Scroll = bar;
    m_timer.setInterval(period);
    tm_Command = step;
    m_timer.start();
}

void Scroll_Timer::Stop()
{
    if (m_timer.isActive())
        m_timer.stop();
}

void Scroll_Timer::Action()
{
    // Scroll is a QPointer, so a tick after the bar is destroyed does nothing.
    if (Scroll)
        Scroll->Increase(tm_Command);
}

void Scroll_Timer::Attach(SQ_ScrollClass *bar)
{
    QPointer<SQ_ScrollClass> held(bar);
    // The bar is held through a QPointer so the lambda starts nothing once the bar is gone.
    connect(bar, &SQ_ScrollClass::Arrow_Start, this, [this, held](int step) {
        if (held)
            Start(held, RepeatPeriod, step);
    });
    connect(bar, &SQ_ScrollClass::Arrow_Stop, this, &Scroll_Timer::Stop);
}
