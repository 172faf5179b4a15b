#pragma once

#include "controls/SingleWindow.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/TimerService.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

// The small popup without title that shows for a second the octave or note velocity just
// stepped from the computer keyboard. One at a time: the accessor creates it, centred on the
// main screen, and its timer closes it 1000 ms after the last step; the next step makes a new
// one. It shows without taking activation, so the window that has the keyboard keeps it and a
// held note is not cut; keys that do reach it are played or used as shortcuts, all taken.
class StatWin : public QWidget, public SingleWindow<StatWin>
{
    Q_OBJECT
public:
    static constexpr int Width = 275;
    static constexpr int Height = 20;
    static constexpr int ClosePeriod = 1000;

    // The popup, created (and shown) when none exists, its close timer from timers.
    static StatWin *instance(const TimerService &timers);
    // The popup now up, or null.
    static StatWin *existing();
    // What the computer keyboard shows: the text, a new 1000 ms count, and the popup shown.
    static void ShowStatus(const QString &text, const TimerService &timers);

    QLabel *Stat() const { return m_stat; }
    SingleShotTimer *Timer1() const { return m_timer1.get(); }

    // Closes the popup: it goes away once control returns to the event loop.
    void Timer1_Action();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit StatWin(const TimerService &timers);

    QLabel *m_stat;
    std::unique_ptr<SingleShotTimer> m_timer1;
};
