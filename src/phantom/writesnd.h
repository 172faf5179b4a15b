#pragma once

#include "controls/SingleWindow.h"

#include <QDialog>

class QPushButton;
class QTimer;
class WritePhantomContainer;
class WriteProgContainer;

// The Write Program dialog: the last step of the write command. It stores the edit buffer under
// a name and category the user may change, either into a slot of one of the instrument's eight
// banks (pane WriteProg) or into a slot of a phantom bank (pane WritePhan); one pane shows at a
// time, the one chosen last (the phantom bank store's WRITE_TYPE, kept for the run). Every
// activation fills both panes again from the edit buffer, the current bank and program and the
// store's selection. Application-modal, shown without blocking its caller, at most one at a
// time, destroyed when it closes.
class writesnd : public QDialog, public SingleWindow<writesnd>
{
    Q_OBJECT
public:
    static constexpr int ContentWidth = 500;
    static constexpr int ContentHeight = 554;
    static constexpr int MinimumHeight = 290;
    static constexpr int MaximumHeight = 32000;
    static constexpr int PaneTop = 30;
    static constexpr int ResizeDelayMs = 100;

    // The one dialog, created (centred and shown) when none is open.
    static writesnd *instance();
    // The write command's opener: the served edit-buffer request (or its time-out) shows the
    // dialog, brought to the front when it is already open.
    static void showDialog();

    ~writesnd() override;

    WriteProgContainer *WriteProg() const { return m_writeProg; }
    WritePhantomContainer *WritePhan() const { return m_writePhan; }
    QPushButton *oks() const { return m_ok; }
    QPushButton *scl() const { return m_cancel; }
    QPushButton *But_BANKS() const { return m_banks; }
    QPushButton *But_PHANTOM() const { return m_phantom; }
    QTimer *TimerResize() const { return m_timerResize; }

    // Chooses the write type (false: instrument banks, true: phantom banks) with its pane and title.
    void set_Type(bool phantom);
    // Gives both panes the window's height below their top, then lets each lay itself out.
    void ResizeMe();

    void oks_Action();
    void scl_Action();
    void But_BANKS_Action();
    void But_PHANTOM_Action();
    void TimerResize_Action();
    // Fills both panes from the edit buffer, the current bank and program and the store.
    void Event_Activate();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit writesnd(QWidget *parent = nullptr);
    void categoryChosen(qint64 category);

    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_banks;
    QPushButton *m_phantom;
    WritePhantomContainer *m_writePhan;
    WriteProgContainer *m_writeProg;
    QTimer *m_timerResize;
    bool m_opened = false;
    // The category pop-up is open: its taking the activation is no deactivation of the dialog.
    bool m_categoryMenuOpen = false;
    bool m_deactivatedByMenu = false;
};
