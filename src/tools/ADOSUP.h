#pragma once

#include "controls/SingleWindow.h"
#include "core/midi/TimerService.h"

#include <QDialog>


class QPushButton;

// The OS update window: "OS Update From File..." loads a raw SysEx file whole into
// session().osUpdate.SYSEXSTR, once it is known to hold an OS update, and shows the sending window
// (M_UP) above itself; when that one closes, this one closes too. One window at a time, shown
// modally; closing deletes it.
class ADOSUP : public QDialog, public SingleWindow<ADOSUP>
{
    Q_OBJECT
public:
    // Shows a new window modally; returns when it has closed. The sending window it opens
    // takes its timers from timers.
    static void ShowModal(const TimerService &timers);

    QPushButton *PushBut(int index) const { return index == 2 ? m_pushBut : nullptr; }
    QPushButton *PushButton1 = nullptr;

    // The file's whole bytes from the open dialog ("Load Raw Sysex Data"); empty when cancelled.
    static QByteArray OpenUpdate();

    ~ADOSUP() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit ADOSUP(const TimerService &timers);

    void PushBut_Action();
    void PushButton1_Action();

    const TimerService &m_timers;
    QPushButton *m_pushBut = nullptr;
};
