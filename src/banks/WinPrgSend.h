#pragma once

#include "controls/SingleWindow.h"
#include "core/midi/SysexSpacing.h"
#include "core/midi/TimerService.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class SingleShotTimer;
class V2_program;

// The Send window: writes a queue of programs into bank slots of the instrument, one program
// dump at a time. A fill queues one prepared dump per slot and shows the window as the
// question (the caller's two lines, "More", "Cancel", "OK"). "OK" sends the first dump at
// once and each next one on a one-shot tick of TimerSpool, armed after the previous send with
// WinPrgSend_supportModule::TimerSpoolPeriod (the "Interval " slider of the expanded view).
// The run also holds that interval as the output's SysEx spacing (SysexSpacing), so a tick
// that fires late never hands two dumps over back to back.
// When the window closes, every program that went out is stored into the editor's bank store
// at the bank and slot of its own dump; what never went out is not stored.
//
// A single window that closing destroys; the fills are reached through NewLibrary_Module.
class WinPrgSend : public QDialog, public SingleWindow<WinPrgSend>
{
    Q_OBJECT
public:
    // The one window, made when none exists with its tick from timers (tests drive the tick
    // with their own timer).
    static WinPrgSend *instance(const TimerService &timers);

    ~WinPrgSend() override;

    // The fills: the two texts, then one queued dump per slot of the target bank (below 0:
    // session().slot.Cur_SBn). A program without a whole 2048-byte image, or a slot outside
    // 0-127, is not queued. They show nothing: showModal() does.
    // Copy buffer entries 0, 1, ... into slots first to last.
    void EXE_PasteToProgramBank(qint64 first, qint64 last, const QString &textA, const QString &textB,
                                int bank = -1);
    // The library records at rows[0], rows[1], ... of the category into slots first to last.
    void EXE_WriteProgramsFromLib(qint64 first, qint64 last, qint64 category, const QString &textA,
                                  const QString &textB, const QList<qint64> &rows, int bank = -1);
    // The initial program into each slot in order.
    void EXE_Initialize_Programs_In_Bank(int bank, const QString &textA, const QString &textB,
                                         const QList<qint64> &slotNumbers);
    // Shows the window modally; returns when it has closed (and is gone).
    void showModal();

    // The program dump of the program for (bank, slot); empty for a bank outside 0-7, a slot
    // outside 0-127 or an image that is not 2048 bytes.
    static QByteArray Make_Write_Program(const V2_program &program, int bank, int slot);
    void set_Boxes(const QString &textA, const QString &textB);

    // The queue.
    int DATA_COUNT() const { return int(m_items.size()); }
    int DATA_INCR() const { return m_incr; }
    QByteArray DATA_DAT(int k) const;
    QString DATA_NAM(int k) const;
    // How many items from the first have gone out in this window (the most of any run).
    int sentCount() const { return m_sent; }
    bool isMore() const { return m_more; }

    QLabel *Label_A() const { return m_labelA; }
    QLabel *Label_B() const { return m_labelB; }
    QPushButton *PushMORE() const { return m_moreButton; }
    QPushButton *PushCAN() const { return m_cancel; }
    QPushButton *PushOK() const { return m_ok; }
    QLabel *intTM() const { return m_intTM; }
    QSlider *TM() const { return m_tm; }
    QPushButton *ButTM() const { return m_butTM; }
    QListWidget *LB() const { return m_lb; }
    QPushButton *ButDone() const { return m_done; }
    SingleShotTimer &TimerSpool() const { return *m_timer; }

    // The handlers.
    void PushOK_Action();
    void PushCAN_Action();
    void PushMORE_Action();
    void ButDone_Action();
    void TimerSpool_Action();
    void TM_ValueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend SingleWindow;
    WinPrgSend(QWidget *parent, const TimerService &timers);

    struct Item
    {
        QByteArray message; // the program dump: F0 01 2F 02 bank slot ... F7
        QString caption;    // "Transmitting... " + slot label + "  " + trimmed name
        QByteArray image;   // the 2048 bytes the slot gets when the item has gone out
    };

    void beginFill(const QString &textA, const QString &textB);
    void queue(const V2_program &program, int bank, qint64 slot);
    void endFill();
    bool sendItem(int k);
    QString sentLine(int k) const;
    void Transmit_Start_PRG();
    void Transmit_Continue_PRG();
    void Transmit_Stop_Prg();
    void a_More();
    void refreshTheBank_Prg();
    // The interval of the run, 1-1000 ms.
    static int interval();
    void armTimer();
    void sendFailed();

    QLabel *m_labelA;
    QLabel *m_labelB;
    QPushButton *m_moreButton;
    QPushButton *m_cancel;
    QPushButton *m_ok;
    QLabel *m_intTM;
    QSlider *m_tm;
    QPushButton *m_butTM;
    QListWidget *m_lb;
    QPushButton *m_done;
    std::unique_ptr<SingleShotTimer> m_timer;
    SysexSpacing m_spacing;

    std::vector<Item> m_items;
    int m_incr = 0;
    int m_sent = 0;
    bool m_more = false;
    bool m_stored = false;
    bool m_closing = false;
};
