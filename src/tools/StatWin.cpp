/*
 * Implements the status popup: one small, frameless, always-on-top tool window that shows a line
 * of text without taking activation. ShowStatus gets or makes the popup, sets its text and
 * restarts its timer, so steps in quick succession keep the same popup up. When the timer fires,
 * the popup hides and deletes itself. From then on instance() and existing() both treat a hidden
 * popup as gone.
 */
#include "tools/StatWin.h"

#include "controls/KeyboardKeys.h"
#include "core/app/Key_Play_Module.h"
#include "controls/SkinFonts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

StatWin *StatWin::instance(const TimerService &timers)
{
    // A popup closed by its timer is on its way out: the next step gets a new one.
    if (!held() || !held()->isVisible()) {
        adopt(new StatWin(timers));
        // The new popup is centred on the primary screen. On a 1920 x 1080 screen it goes to (822,
        // 530). With no screen it stays where it was made.
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            held()->move(area.left() + (area.width() - Width) / 2, area.top() + (area.height() - Height) / 2);
        }
        held()->show();
    }
    return held();
}

StatWin *StatWin::existing() { return held() && held()->isVisible() ? held() : nullptr; }

void StatWin::ShowStatus(const QString &text, const TimerService &timers)
{
    StatWin *w = instance(timers);
    w->m_stat->setText(text);
    // Stop then start restarts the full count. A popup just made had its timer started by the
    // constructor and is restarted here at once.
    w->m_timer1->stop();
    w->m_timer1->start(ClosePeriod);
    w->show();
}

StatWin::StatWin(const TimerService &timers)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(Width, Height);
    setWindowTitle(QString());

    m_timer1 = timers.makeTimer();
    m_timer1->onTimeout = [this] { Timer1_Action(); };
    m_timer1->start(ClosePeriod);

    m_stat = new QLabel(QStringLiteral("Label:"), this);
    m_stat->setGeometry(15, 1, 240, 20);
    m_stat->setFont(SkinFonts::Font(QStringLiteral("System"), 12, true));
    m_stat->setAlignment(Qt::AlignCenter);
    m_stat->setStyleSheet(QStringLiteral("color: rgb(0, 236, 255); background: transparent;"));
    m_stat->setTextInteractionFlags(Qt::NoTextInteraction);
}

void StatWin::Timer1_Action()
{
    // Hiding first makes isVisible false at once, so a step that comes before the deletion gets a
    // new popup.
    m_timer1->stop();
    hide();
    // Deleted from the event loop: the timer that called this is the popup's own.
    deleteLater();
}

bool StatWin::event(QEvent *event)
{
    // If the popup is activated anyway, it takes focus so keys reach keyPressEvent.
    if (event->type() == QEvent::WindowActivate)
        setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(event);
}

void StatWin::keyPressEvent(QKeyEvent *event)
{
    KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void StatWin::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // With WA_OpaquePaintEvent set, each paint fills the whole window itself.
    g.fillRect(rect(), QColor(0x33, 0x33, 0x33));
}
