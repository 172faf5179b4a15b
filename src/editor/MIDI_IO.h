#pragma once

#include "controls/SingleWindow.h"

#include <QWidget>

class MChannelClass;
class MSButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class msCheckClass;

// The "MIDI Setup" window: the instrument's input and output ports and a controller
// keyboard's input, the global MIDI channel, the clock thru, "Poll", and the connection status
// line that the rest of the program drives. One window at most; it is made hidden right after
// the MIDI start-up and lives until the user closes it. "OK" only hides it.
//
// The port search and the received-parameter timer live elsewhere (PortSearch,
// ReceivedParameters) and keep running whether or not this window exists.
class MIDI_IO : public QWidget, public SingleWindow<MIDI_IO>
{
    Q_OBJECT
public:
    // The inner area below the application menu bar.
    static constexpr int InnerWidth = 610;
    static constexpr int InnerHeight = 350;
    static constexpr int ConnectionTickMs = 500;

    // Shows the window (made first when none exists) and brings it to the front.
    static void Show();
    // Closes the window, when there is one, as the user's close box would.
    static void closeInstance();
    // The window's status line, when there is a window, shows the connection state
    // (session().onLine.ON_LINE): "Not Connected" (HeldCloseNotice::StatusText while a close held
    // in JACK's library keeps MIDI away for good), or on line (a device text shown on line stays).
    static void showOnLine();

    ~MIDI_IO() override;

    // Controls, by their names.
    QPushButton *Welcl() const { return m_Welcl; }
    QPushButton *Gtt() const { return m_Gtt; }
    QLabel *StatC() const { return m_StatC; }
    QCheckBox *CheckMS() const { return m_CheckMS; }
    QLabel *StatIn() const { return m_StatIn; }
    QLabel *StatOut() const { return m_StatOut; }
    QLabel *StatK() const { return m_StatK; }
    QCheckBox *RealCheck() const { return m_RealCheck; }
    QCheckBox *SysChk() const { return m_SysChk; }
    QLabel *StaticText2() const { return m_StaticText2; }
    QLabel *StaticText4() const { return m_StaticText4; }
    QPushButton *Gtt1() const { return m_Gtt1; }
    MSButton *MSButton1() const { return m_MSButton1; }
    MSButton *MSButton2() const { return m_MSButton2; }
    MSButton *MSButton3() const { return m_MSButton3; }
    QLabel *cbi_LB() const { return m_cbi_LB; }
    QLabel *cbo_LB() const { return m_cbo_LB; }
    QLabel *cbk_LB() const { return m_cbk_LB; }
    QLabel *mSChanCap() const { return m_mSChanCap; }
    MChannelClass *MChannel() const { return m_MChannel; }
    QLabel *StatVIP() const { return m_StatVIP; }
    QTreeWidget *cbi() const { return m_cbi; }
    QTreeWidget *Cbo() const { return m_Cbo; }
    QTreeWidget *cbk() const { return m_cbk; }
    QLabel *ChKbd_LB() const { return m_ChKbd_LB; }
    QLabel *MIDIClock1_LB() const { return m_MIDIClock1_LB; }
    msCheckClass *ChKbd() const { return m_ChKbd; }
    msCheckClass *MIDIClock1() const { return m_MIDIClock1; }
    QTimer *TimerConn() const { return m_TimerConn; }
    // "MIDI events dropped: " and the count, shown while the count is above 0.
    QLabel *Dropped() const { return m_Dropped; }
    // The 610 x 350 area the controls are placed in.
    QWidget *content() const { return m_content; }

    // Button and control handlers.
    void Welcl_Action();
    void Gtt_Action();
    void Gtt1_Action();
    void CheckMS_Action();
    void RealCheck_Action();
    void SysChk_Action();
    void MChannel_Changed(qint64 channel);
    void cbi_Change();
    void Cbo_Change();
    void cbk_Change();
    void ChKbd_Clicked();
    void MIDIClock1_Clicked();

    // The window's activation refresh: the option box and the controller switch from their
    // globals, then the lists refilled.
    void Event_Activate();
    // Rebuilds the three lists from a fresh enumeration, selects the connected ports and
    // probes the instrument.
    void DisplayDevices();
    // Shows page 0 (ports) or 1 (controller keyboard); any other number hides both pages.
    void SetViews(qint64 page);

    // The status line. Off line it says "Not Connected", or that MIDI is stuck (see showOnLine).
    void SetOffLine();
    void SetOnLine();
    // One tick of the connection timer. The timer runs only while the window is on screen, so a
    // hidden window never wakes the program: off-line, it blinks "Not Connected" (the text that
    // says MIDI is stuck stays shown) and watches the device list; otherwise its tick settles the
    // status line's look and stops it.
    void TimerConn_Action();
    // True when the MIDI service's numbers of sources or destinations differ from the lists
    // the window shows; false without a MIDI client.
    bool DeviceList_Changed() const;
    // Shows the received events the MIDI service dropped since the client opened; refreshed
    // while the window is on screen.
    void ShowDropped();

    // The selected row of a list, -1 for none.
    static int SelectedRow(const QTreeWidget *list);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend SingleWindow;
    explicit MIDI_IO(QWidget *parent = nullptr);

    void CreateControls();
    void OpenControls();
    void Event_Open();
    QTreeWidget *makePortList(void (MIDI_IO::*change)());
    void fillList(QTreeWidget *list, qint64 count, const QStringList &names);
    void selectRow(QTreeWidget *list, qint64 row);
    void setStatusLook(const QColor &colour, bool bold);
    void disconnectController();
    bool offLine() const;

    QWidget *m_content = nullptr;
    QPushButton *m_Welcl = nullptr;
    QPushButton *m_Gtt = nullptr;
    QLabel *m_StatC = nullptr;
    QCheckBox *m_CheckMS = nullptr;
    QLabel *m_StatIn = nullptr;
    QLabel *m_StatOut = nullptr;
    QLabel *m_StatK = nullptr;
    QCheckBox *m_RealCheck = nullptr;
    QCheckBox *m_SysChk = nullptr;
    QLabel *m_StaticText2 = nullptr;
    QLabel *m_StaticText4 = nullptr;
    QPushButton *m_Gtt1 = nullptr;
    MSButton *m_MSButton1 = nullptr;
    MSButton *m_MSButton2 = nullptr;
    MSButton *m_MSButton3 = nullptr;
    QLabel *m_cbi_LB = nullptr;
    QLabel *m_cbo_LB = nullptr;
    QLabel *m_cbk_LB = nullptr;
    QLabel *m_mSChanCap = nullptr;
    MChannelClass *m_MChannel = nullptr;
    QLabel *m_StatVIP = nullptr;
    QTreeWidget *m_cbi = nullptr;
    QTreeWidget *m_Cbo = nullptr;
    QTreeWidget *m_cbk = nullptr;
    QLabel *m_ChKbd_LB = nullptr;
    QLabel *m_MIDIClock1_LB = nullptr;
    msCheckClass *m_ChKbd = nullptr;
    msCheckClass *m_MIDIClock1 = nullptr;
    QTimer *m_TimerConn = nullptr;
    QLabel *m_Dropped = nullptr;
    QTimer *m_TimerDropped = nullptr;
    // Between a show and a hide (a minimised window counts as hidden).
    bool m_onScreen = false;
    // The numbers of sources and destinations the lists were last filled with (the port layer
    // reads the ports again itself when they change).
    qint64 m_listedSources = -1;
    qint64 m_listedDestinations = -1;
};
