#pragma once

#include "controls/SingleWindow.h"
#include "core/midi/SysexSpacing.h"
#include "core/midi/TimerService.h"

#include <QDialog>
#include <QList>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class SingleShotTimer;

// The Transmit window: shows what is sent where, the program being written and the progress
// within the bank, holds the interval between two programs (1-1000 ms, 50 at every opening),
// and its two one-shot timers pace the transmission: TimerFire has the current staging bank
// write one program per tick, TimerClose leaves 300 ms between banks. One window at a time,
// shown modally; closing redraws every bank list and clears the bank-receive flags.
class M_TRN : public QDialog, public SingleWindow<M_TRN>
{
    Q_OBJECT
public:
    static constexpr int ClosePeriod = 300;
    static constexpr int DefaultInterval = 50;


    // Prepares a window for one transmission and shows it modally; returns when it has
    // closed. Kinds: 0 one bank, 1 user banks, 2 factory banks, 3 all banks, 4 chosen banks.
    // sources are staging-bank positions, dests the instrument banks, paired by position.
    // The window's two timers come from timers.
    static void ShowAndSend(int kind, const QList<int> &sources, const QList<int> &dests, bool autostart,
                            const TimerService &timers);

    // Starts the bank at the current list position; nothing while one is being sent.
    void StartSending();

    QList<int> bank_Destin;
    int transmit_TYPE = 0;
    QList<int> bank_Source;
    bool Started = false;
    int INCR = 0;
    int TimerSpoolPeriod = DefaultInterval;

    QLabel *SType = nullptr;
    QProgressBar *PBar = nullptr;
    QLabel *Stat = nullptr;
    QSlider *TM = nullptr;
    QPushButton *ButTM = nullptr;
    QPushButton *PushClose = nullptr;
    QPushButton *StartCom = nullptr;
    SingleShotTimer &TimerFire() const { return *m_timerFire; }
    SingleShotTimer &TimerClose() const { return *m_timerClose; }
    // The status line and the bar for the program being written.
    void showProgress(const QString &status, int value);

    // The caption of a kind for these lists.
    static QString caption(int kind, const QList<int> &sources, const QList<int> &dests);

    ~M_TRN() override;

    // Every way of closing ends here (Close, the close box, Escape, the end of the list).
    void done(int result) override;

private:
    M_TRN(QWidget *parent, const TimerService &timers);

    void TimerFire_Action();
    void TimerClose_Action();
    void TM_ValueChanged(int value);
    void PushClose_Action();
    void Event_Close();

    std::unique_ptr<SingleShotTimer> m_timerFire;
    std::unique_ptr<SingleShotTimer> m_timerClose;
    SysexSpacing m_spacing;
    bool m_closed = false;
};
