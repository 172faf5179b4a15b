#pragma once

#include "controls/SingleWindow.h"
#include "core/midi/TimerService.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class SingleShotTimer;

// The Receive window: fetches one bank, the four user banks or the four factory banks from
// the instrument one program request at a time. The program dump handler stores each answer
// and hands the next request back (Program_Module::bankReceiveWindow()); the window sends it
// after the delay of its slider (10 x TimeIntRP + 1 ms) and asks whether to request again when
// no answer has come within 1200 ms. An output that can send a message after a delay by itself
// (the JACK port) is handed the request with its delay, so that no timer wakes the program in
// between; otherwise Timer1 waits. One window at a time, shown modally.
class M_REC : public QDialog, public SingleWindow<M_REC>
{
    Q_OBJECT
public:
    static constexpr int ReplyTimeout = 1200;
    // The shortest time between two drawings of the status line and the bar during a receive.
    static constexpr int DrawingFrameMs = 200;

    // Sets the kind (1-4 U1-U4, 5-8 F1-F4, 11 user banks, 12 factory banks) and its heading
    // and shows the window modally, its timers from timers; returns when it has closed.
    static void ShowMe(int kind, const TimerService &timers);

    // The texts of a kind: heading, status shown by "Start"; empty for a kind without them.
    static QString heading(int kind);
    static QString startStatus(int kind);
    // The bank of the kind's first request, -1 for a kind that requests nothing.
    static int firstBank(int kind);
    static QString timeoutQuestion();

    // The dump handler's hand-off of the next request: stored, sent after the delay.
    void Fire_Req(int type, int bank, int program);

    int FireReq = 0;
    int FireHH = 0;
    int FireLL = 0;
    int delay() const { return m_delay; } // ms before each request after a dump

    QLabel *SType = nullptr;
    QProgressBar *PBar = nullptr;
    QLabel *Stat = nullptr;
    QSlider *HScroll1 = nullptr;
    QLabel *SSPanel1 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *StartCom = nullptr;
    SingleShotTimer &Timer1() const { return *m_timer1; }
    SingleShotTimer &TimerREC() const { return *m_timerREC; }

    ~M_REC() override;

    // Every way of closing ends here.
    void done(int result) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    M_REC(QWidget *parent, const TimerService &timers);

    void StartCom_Action();
    void HScroll1_ValueChanged(int value);
    void Timer1_Action();
    void TimerREC_Action();
    void Event_Close();
    // Withdraws a request handed to the output that has not left yet.
    void cancelPendingRequest();

    // The progress the bar and the status line have not shown yet; shown when the held
    // time is up, at the latest after a fifth of a second.
    void holdProgress();
    void showHeldProgress();
    void dropHeldProgress();
    QTimer m_showHeld;
    QElapsedTimer m_shownAt; // since the bar or the status line last showed progress
    int m_heldValue = 0;
    int m_heldBank = 0;
    int m_heldProgram = 0;
    bool m_valueHeld = false;
    bool m_statusHeld = false;
    bool m_statusJoins = false; // the next status joins the bar value just shown
    std::unique_ptr<SingleShotTimer> m_timer1;
    std::unique_ptr<SingleShotTimer> m_timerREC;
    quint64 m_pendingRequest = 0; // ticket of the request handed over with its delay
    int m_delay = 10;
    bool m_closed = false;
    bool m_asking = false;
    bool m_timeoutWhileAsking = false;
    // Counts the walk's requests (Fire_Req): an answer handed on moves it to the next one.
    quint64 m_requests = 0;
};
