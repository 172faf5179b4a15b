#pragma once

#include "core/midi/TimerService.h"

#include <QImage>
#include <QLabel>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class CreditClass;
class QPushButton;
class SingleShotTimer;

// The link label of the About view: shows the product's web page address and opens it in the
// default browser on a click. With no address it shows nothing and takes no clicks.
class IntroLinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit IntroLinkLabel(QWidget *parent = nullptr);

    // Shows `address` when it is a web address (http or https); anything else leaves the label
    // empty and not clickable.
    void setAddress(const QString &address);
    bool isClickable() const { return m_url.isValid(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QUrl m_url;
};

// The intro and About panel of the main window. Hidden and parked while not in use; a showing
// covers the whole window with a dimming layer, the splash picture (with the version line and
// the notice line drawn into it) and the scrolling credits. The intro view ends by itself and
// then emits introFinished(); the About view adds the support caption, the link and an OK
// button and stays until OK, a second click on the panel, or HideMe().
class IntroCon : public QWidget
{
    Q_OBJECT
public:
    // The panel's timers come from timers; tests pass timers they drive by hand.
    explicit IntroCon(QWidget *parent = nullptr, const TimerService &timers = TimerService::qt());
    ~IntroCon() override;

    // Whether the About view is on screen.
    bool aboutShowing() const { return m_view == View::About && isVisible(); }

    // Timing of the views, in milliseconds.
    static constexpr int IntroDisplayTime = 4200;  // from the intro's showing to its end
    static constexpr int ClosePeriod = 150;        // from the intro's end to hiding the panel
    static constexpr int IntroCreditPeriod = 60;
    static constexpr int AboutCreditPeriod = 120;

    QImage Pic;          // the splash picture of the current showing
    int Picleft = 0;     // where the picture lies in the panel
    int Pictop = 0;
    bool AboutOn = false; // set by the first About view, never cleared
    int DblC = 0;         // mouse-downs counted on the panel

    // Places inside the splash picture: left end and baseline of the two text lines, top-left
    // corners of the credits box and of the About view's controls.
    int Version_Left = 0, Version_Top = 0;
    int Copyright_Left = 0, Copyright_Top = 0;
    int Credlab_Left = 0, Credlab_Top = 0;
    int SoftSupCap_Left = 0, SoftSupCap_Top = 0;
    int URLCAP_Left = 0, URLCAP_Top = 0;
    int QlbButOK_Left = 0, QlbButOK_Top = 0;

    // The two lines drawn into the splash picture.
    static QString VersionLine();
    static QString NoticeLine();

    // The views over a window of w x h pixels, and parking the panel out of sight.
    void ShowIntro(int w, int h);
    void ShowAbout(int w, int h);
    void HideMe();

    // Builds Pic anew: the splash picture with its mask, the version line and the notice line.
    void InitSplash();

    // The panel's controls and timers.
    QWidget *SplImg() const { return m_splImg; }
    QLabel *SoftSupCap() const { return m_softSupCap; }
    IntroLinkLabel *URLCAP() const { return m_urlCap; }
    CreditClass *Credlab() const { return m_credlab; }
    QPushButton *QlbButOK() const { return m_ok; }
    SingleShotTimer &TimerClose() const { return *m_timerClose; }
    SingleShotTimer &TimerCredit() const { return *m_timerCredit; }
    SingleShotTimer &TimerIntroEnd() const { return *m_timerIntroEnd; }

signals:
    // The intro view has ended (also when the panel was closed earlier by a resize): the main
    // window asks the instrument for its edit buffer 100 ms later.
    void introFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // Escape closes the About view, as its OK button does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class View { None, Intro, About };

    void Place(int w, int h);
    void ShowSplashImage();
    void StartCredits(int period);
    void TimerClose_Action();
    void TimerCredit_Action();
    void TimerIntroEnd_Action();

    QWidget *m_splImg = nullptr;
    QLabel *m_softSupCap = nullptr;
    IntroLinkLabel *m_urlCap = nullptr;
    CreditClass *m_credlab = nullptr;
    QPushButton *m_ok = nullptr;
    std::unique_ptr<SingleShotTimer> m_timerClose;
    std::unique_ptr<SingleShotTimer> m_timerCredit;
    std::unique_ptr<SingleShotTimer> m_timerIntroEnd;
    int m_creditPeriod = 70;
    View m_view = View::None;
};
