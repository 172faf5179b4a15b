#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class SQ_ScrollClass;

// Repeats a held arrow of a sequencer scroll bar: every tick steps the bar.
// One timer serves several bars; a new Start replaces bar, period and step,
// so only one arrow repeats at a time.
class Scroll_Timer : public QObject {
    Q_OBJECT
public:
    // The period the sequencer editor repeats its arrows with.
    static constexpr int RepeatPeriod = 250;

    explicit Scroll_Timer(QObject *parent = nullptr);

    QPointer<SQ_ScrollClass> Scroll; // the bar stepped
    qint64 tm_Command = 0;           // the step of every tick

    // The bar, the period in milliseconds and the step; then repeating. The
    // first tick comes one period later.
    void Start(SQ_ScrollClass *bar, int period, qint64 step);
    // Stops the ticks; bar and step stay.
    void Stop();
    // One tick: the bar's Increase with the step.
    void Action();

    // Lets bar's held arrows repeat on this timer: Arrow_Start starts it with
    // RepeatPeriod and the arrow's step, Arrow_Stop stops it.
    void Attach(SQ_ScrollClass *bar);

    bool isActive() const { return m_timer.isActive(); }
    int period() const { return m_timer.interval(); }

private:
    QTimer m_timer;
};
