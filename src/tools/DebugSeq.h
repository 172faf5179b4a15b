#pragma once

#include "controls/SingleWindow.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/TimerService.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QTableWidget;
class V2_program;

// The developer's table of the sequencer bytes 256-1024 of a program (one row per byte: its
// caption, value, range and NRPN), with "Request" (one edit-buffer request) and "Sense" (one
// request a second until pressed again). Reached only through the main window's command
// "Debug_Seq_Data" and the poly sequencer editor's hidden "DEBUG" button.
class DebugSeq : public QWidget, public SingleWindow<DebugSeq, WhenMade::Shown>
{
    Q_OBJECT

public:
    static constexpr int FirstByte = 256;
    static constexpr int LastByte = 1024;
    static constexpr int SenseMs = 1000;

    // Both openers: the table of the edit buffer, the window in front. A window made here
    // takes the timer of "Sense" from timers (tests pass hand-driven ones).
    static void showEditBuffer(const TimerService &timers);

    ~DebugSeq() override;

    // Refills the table from the program's image.
    void DispSq(const V2_program &program);
    // Request, and Sense on or off.
    void BevelButton1_Action();
    void BevelButton2_Action();
    void Timer1_Action();

    QTableWidget *ListDS() const { return m_list; }
    QPushButton *RequestButton() const { return m_request; }
    QPushButton *SenseButton() const { return m_sense; }
    bool sensing() const { return m_sensing; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend SingleWindow;
    explicit DebugSeq(const TimerService &timers);
    // The one window, made (and shown) when none exists.
    static DebugSeq *instance(const TimerService &timers);

    QTableWidget *m_list = nullptr;
    QPushButton *m_request = nullptr;
    QPushButton *m_sense = nullptr;
    std::unique_ptr<SingleShotTimer> m_timer;
    bool m_sensing = false;
};
