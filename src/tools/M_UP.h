#pragma once

#include "controls/SingleWindow.h"
#include "core/midi/TimerService.h"

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class SingleShotTimer;

// The raw SysEx sending window of an OS update: "Start" sends session().osUpdate.SYSEXSTR as it
// stands through MIDI_Module::Send_sysex_os, which paces it from its queue while the program
// keeps running; the bar counts the pieces sent. After the last piece the window waits 30 s
// for the instrument and closes itself 10 s later. A send under way is stopped only after the
// question, and a piece that cannot leave ends the transfer with a message. One window at a
// time, shown modally; closing deletes it.
//
// The bar moves on with every piece, a thousand a second while the queue hands them out, and
// each step the bar can show repaints it there and then: an OS file of 30,000 bytes took 4.4%
// of its wire time in processor time on the user-interface thread, more than twice the 2% a
// transfer may take. So the bar shows the count at most twenty-five times a second, and always
// the last piece sent, when the send ends or fails.
class M_UP : public QDialog, public SingleWindow<M_UP>
{
    Q_OBJECT
public:
    static constexpr int StartDelay = 500;   // Start to the first piece
    static constexpr int AfterSend = 30000;  // the last piece to the close timer
    static constexpr int ClosePeriod = 10000; // the close timer
    static constexpr int BarFrameMs = 40;     // the shortest time between two counts the bar shows

    enum class State { Ready, Armed, Sending, Waiting, Closing, Failed, Stopped };

    // Shows a new window modally, its timers from timers; returns when it has closed. With no
    // data loaded it says "Nothing loaded..." and closes at once.
    static void ShowModal(const TimerService &timers);


    static QString stopQuestion();
    static QString noPortText();
    static QString failedText();

    State state() const { return m_state; }

    QPushButton *StartCom = nullptr;
    QPushButton *PushButton1 = nullptr;
    QLabel *Stat = nullptr;
    QLabel *Stat1 = nullptr;
    QLabel *Stat11 = nullptr;
    QProgressBar *PBar = nullptr;

    ~M_UP() override;

    // The close box and Escape: while the OS is being sent, only after the question.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit M_UP(const TimerService &timers);

    void StartCom_Action();
    void PushButton1_Action();
    void Timer1_Action();
    void TimerW_Action();
    void TimerE_Action();
    void SendOS();
    void sendFinished();
    // The count of pieces sent: shown now when the bar has not shown one for a frame (or
    // `now`), else held for the next.
    void showSent(int sent, bool now);
    void sendFailed();
    // True when the window may close now: nothing is being sent, or the user chose to stop.
    bool mayClose();

    std::unique_ptr<SingleShotTimer> m_timer1; // Start to the send
    std::unique_ptr<SingleShotTimer> m_timerW; // the wait after the send
    std::unique_ptr<SingleShotTimer> m_timerE; // the close
    State m_state = State::Ready;
    quint64 m_ticket = 0;
    QElapsedTimer m_barShown; // since the bar last showed a count
    int m_sent = 0;           // pieces sent so far
};
