/*
 * Runs the splash card in two views: a timed intro and an About view. ShowIntro and ShowAbout both
 * load the splash picture, centre it with Place and start the credit timer, which re-arms itself
 * on each tick and advances the credit strip. The intro also starts an end timer; when it fires,
 * it stops the credits unless About is open, then starts a close timer that emits introFinished
 * and hides the card unless About is showing. The About view closes on its OK button, on Escape or
 * on a second mouse press, and HideMe stops the credits and parks the widget far off-screen.
 */
#include "editor/IntroCon.h"

#include "controls/App_Version.h"
#include "controls/SkinFonts.h"
#include "editor/CreditClass.h"
#include "editor/Splach_Support.h"
#include "core/midi/SingleShotTimer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// The canvas that shows the splash picture of the current showing.
class SplashCanvas : public QWidget
{
public:
    // Mouse presses pass through the picture to the panel, where they count towards closing the
    // About view.
    explicit SplashCanvas(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setBackdrop(const QImage &picture)
    {
        m_picture = picture;
        // Schedules a repaint with the new picture.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(QPoint(0, 0), m_picture);
    }

private:
    QImage m_picture;
};

QLabel *MakeLabel(QWidget *parent, const QString &text, QFont font, QColor colour)
{
    // A centred, single-line label with no text interaction and no filled background, so the
    // splash picture shows through. Only the text colour is changed in its palette.
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAutoFillBackground(false);
    return label;
}

} // namespace

IntroLinkLabel::IntroLinkLabel(QWidget *parent) : QLabel(parent) {}

void IntroLinkLabel::setAddress(const QString &address)
{
    // An address that does not give a valid web page leaves the label empty, with the ordinary
    // cursor.
    m_url = Splach_Support::WebPageUrl(address);
    setText(m_url.isValid() ? address.trimmed() : QString());
    if (m_url.isValid())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void IntroLinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (!m_url.isValid()) {
        // Nothing to open: the click belongs to the panel below.
        event->ignore();
        return;
    }
    Splach_Support::OpenWebPage(m_url);
    // The click opens the page only; the panel does not count it.
    event->accept();
}

IntroCon::IntroCon(QWidget *parent, const TimerService &timers) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);

    m_splImg = new SplashCanvas(this);
    // This first placement is replaced by ShowSplashImage once a picture is shown.
    m_splImg->setGeometry(135, 130, 313, 140);

    m_softSupCap = MakeLabel(this, QStringLiteral("For software support and updates visit:"),
                             SkinFonts::Font(QStringLiteral("Arial"), 12), QColor(0xFF, 0xFF, 0xFF));
    m_softSupCap->setGeometry(149, 160, 299, 21);

    QFont linkFont = SkinFonts::Font(QStringLiteral("Arial"), 14, true);
    linkFont.setUnderline(true);
    m_urlCap = new IntroLinkLabel(this);
    m_urlCap->setFont(linkFont);
    QPalette pal = m_urlCap->palette();
    pal.setColor(QPalette::WindowText, QColor(0x8C, 0xC6, 0xFF));
    m_urlCap->setPalette(pal);
    m_urlCap->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_urlCap->setTextInteractionFlags(Qt::NoTextInteraction);
    m_urlCap->setGeometry(137, 193, 299, 21);

    // The timers come from the given service. Each timeout calls the matching action on this
    // panel.
    m_timerClose = timers.makeTimer();
    m_timerClose->onTimeout = [this] { TimerClose_Action(); };
    m_timerCredit = timers.makeTimer();
    m_timerCredit->onTimeout = [this] { TimerCredit_Action(); };
    m_timerIntroEnd = timers.makeTimer();
    m_timerIntroEnd->onTimeout = [this] { TimerIntroEnd_Action(); };

    m_credlab = new CreditClass(this);
    m_credlab->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_credlab->setGeometry(468, 178, 130, 61);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    // The button never becomes a default button, so it takes part only through a click or its own
    // focus.
    m_ok->setAutoDefault(false);
    m_ok->setDefault(false);
    m_ok->setGeometry(428, 296, 80, 22);
    // Graphite face to suit the dark splash card.
    m_ok->setStyleSheet(QStringLiteral(
        "QPushButton { color: #eceef2; border: 1px solid #08090b; border-radius: 4px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #62676f, stop:0.5 #3c4047, stop:1 #2a2d32); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #70757e, stop:0.5 #474c54, stop:1 #31353b); }"
        "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #25282c, stop:1 #3a3e45); }"));
    // Clicking OK hides the card in the same way a second press or Escape does.
    connect(m_ok, &QPushButton::clicked, this, [this] { HideMe(); });

    // Places inside the splash picture.
    Version_Left = 186;
    Version_Top = 132;
    Copyright_Left = 186;
    Copyright_Top = 268;
    Credlab_Left = 460;
    Credlab_Top = 70;
    SoftSupCap_Left = 255;
    SoftSupCap_Top = 320;
    URLCAP_Left = 255;
    URLCAP_Top = 341;
    QlbButOK_Left = 505;
    QlbButOK_Top = 244;

    // The main window's layout keeps the panel small, hidden and out of the way until used.
    setGeometry(20, -57, 125, 20);
    hide();
}

IntroCon::~IntroCon() = default;

QString IntroCon::VersionLine()
{
    // The version line is built from the application's short version each time it is called.
    return QStringLiteral("Version. ") + App::ShortVersion();
}

QString IntroCon::NoticeLine()
{
    return QStringLiteral("Copyright \u00A9 2026 The Corvanel Project");
}

void IntroCon::Place(int w, int h)
{
    // Centred; a window smaller than the picture cuts it equally on both sides.
    Picleft = (w - Pic.width()) / 2;
    // For example, an 800 x 600 window and a 640 x 480 picture give Picleft 80 and Pictop 60,
    // which puts the credit strip at (540, 130). The panel itself covers the whole window.
    Pictop = (h - Pic.height()) / 2;
    setGeometry(0, 0, w, h);
    m_credlab->move(Picleft + Credlab_Left, Pictop + Credlab_Top);
    // The credit strip gets the unshifted offsets inside the picture.
    m_credlab->InitCredit(Credlab_Left, Credlab_Top);
}

void IntroCon::ShowSplashImage()
{
    m_splImg->setGeometry(Picleft, Pictop, Pic.width(), Pic.height());
    static_cast<SplashCanvas *>(m_splImg)->setBackdrop(Pic);
}

void IntroCon::StartCredits(int period)
{
    // The period is kept because each credit tick restarts the timer with it.
    m_creditPeriod = period;
    m_timerCredit->start(period);
}

void IntroCon::ShowIntro(int w, int h)
{
    InitSplash();
    // Without a picture nothing is shown and no timer starts.
    if (Pic.isNull())
        return;
    Place(w, h);
    // The support caption, link and OK button belong only to the About view.
    m_softSupCap->hide();
    m_urlCap->hide();
    m_ok->hide();
    m_credlab->CR = 0;
    ShowSplashImage();
    m_view = View::Intro;
    raise();
    show();
    StartCredits(IntroCreditPeriod);
    m_timerIntroEnd->start(IntroDisplayTime);
}

void IntroCon::ShowAbout(int w, int h)
{
    InitSplash();
    if (Pic.isNull())
        return;
    Place(w, h);
    m_urlCap->setAddress(Splach_Support::ProductPage());
    // Without a web page to name, the caption that points to it stays away too.
    const bool hasPage = m_urlCap->isClickable();
    m_softSupCap->setVisible(hasPage);
    m_urlCap->setVisible(hasPage);
    m_ok->show();
    m_credlab->CR = 0;
    m_softSupCap->move(Picleft + SoftSupCap_Left, Pictop + SoftSupCap_Top);
    m_urlCap->move(Picleft + URLCAP_Left, Pictop + URLCAP_Top);
    m_ok->move(Picleft + QlbButOK_Left, Pictop + QlbButOK_Top);
    ShowSplashImage();
    // The press count restarts, so the second press after opening closes the view.
    DblC = 0;
    AboutOn = true;
    m_view = View::About;
    raise();
    show();
    // The keyboard goes to the view, so Escape reaches it.
    m_ok->setFocus(Qt::OtherFocusReason);
    StartCredits(AboutCreditPeriod);
}

void IntroCon::HideMe()
{
    hide();
    // The panel is moved far off-screen as well as hidden. The end and close timers keep running,
    // so a pending close still emits introFinished.
    setGeometry(-100, -1000, 10, 10);
    DblC = 0;
    // Nothing left to scroll for.
    m_timerCredit->stop();
    m_view = View::None;
}

void IntroCon::TimerIntroEnd_Action()
{
    // An About view opened meanwhile stays, with its credits; the intro's end still counts.
    if (m_view != View::About)
        m_timerCredit->stop();
    // The close timer starts in either view.
    m_timerClose->start(ClosePeriod);
}

void IntroCon::TimerClose_Action()
{
    // The signal is sent even while About shows; only the intro view is then hidden.
    emit introFinished();
    if (m_view == View::About)
        return;
    hide();
    m_view = View::None;
}

void IntroCon::TimerCredit_Action()
{
    // The timer is single-shot and restarted on each tick, so the credits advance every
    // m_creditPeriod until stopped.
    m_timerCredit->start(m_creditPeriod);
    m_credlab->FireImg();
}

void IntroCon::mousePressEvent(QMouseEvent *event)
{
    // Every press is counted and accepted. Once AboutOn is set, any press after the first closes
    // the card.
    ++DblC;
    if (AboutOn && DblC > 1)
        HideMe();
    event->accept();
}

void IntroCon::keyPressEvent(QKeyEvent *event)
{
    // Escape closes only the About view; every other key goes to the base class.
    if (event->key() == Qt::Key_Escape && m_view == View::About) {
        HideMe();
        return;
    }
    QWidget::keyPressEvent(event);
}
