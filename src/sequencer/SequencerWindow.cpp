/*
 * Supplies the common top-level window of the sequencers. It places the application menu bar above
 * a content widget, gives every key to KeyboardKeys, and closes the functions windows through two
 * replaceable callbacks.
 */
#include "sequencer/SequencerWindow.h"

#include "controls/KeyboardKeys.h"
#include "controls/MenuBarApp.h"
#include "core/app/Declaration_Module_Sequencers.h"
#include "sequencer/SeqGFun.h"
#include "sequencer/SeqPFun.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>

SequencerWindow::SequencerWindow(int initialWidth, int initialHeight, int maximumWidth, int maximumHeight)
    : QWidget(nullptr, Qt::Window)
{
    // With WA_DeleteOnClose, Qt deletes the window when it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Untitled"));
    setFocusPolicy(Qt::StrongFocus);
    // No menu bar of its own: the window carries the application's above its content area.
    m_bar = MenuBarApp::instance().create(this);
    m_barHeight = m_bar->sizeHint().height();
    setMinimumSize(64, 64 + m_barHeight);
    // The menu bar's height is added to the allowed height, and the sum is capped at Qt's maximum
    // widget size.
    setMaximumSize(maximumWidth, qMin(maximumHeight + m_barHeight, QWIDGETSIZE_MAX));
    resize(initialWidth, initialHeight + m_barHeight);
    // The defaults close whichever functions window currently exists; a caller may assign other
    // functions.
    ClosePolyFunctions = [] {
        if (SeqPFun *w = SeqPFun::existing())
            w->close();
    };
    CloseGatedFunctions = [] {
        if (SeqGFun *w = SeqGFun::existing())
            w->close();
    };
}

void SequencerWindow::closeFunctionsWindows()
{
    // A call is made only when the sequencers' flag says the window is open and a function is set.
    if (Declaration_Module::sequencers().SeqPFun_Win && ClosePolyFunctions)
        ClosePolyFunctions();
    if (Declaration_Module::sequencers().SeqGFun_Win && CloseGatedFunctions)
        CloseGatedFunctions();
}

void SequencerWindow::placeContent(QWidget *content)
{
    m_bar->setGeometry(0, 0, width(), m_barHeight);
    // Uses the window's current size. The content fills everything below the bar.
    content->setGeometry(0, m_barHeight, width(), height() - m_barHeight);
    content->setVisible(true);
}

void SequencerWindow::keyPressEvent(QKeyEvent *event)
{
    // Every key is taken here, used or not.
    KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void SequencerWindow::keyReleaseEvent(QKeyEvent *event)
{
    KeyboardKeys::keyUp(*event);
    event->accept();
}

bool SequencerWindow::event(QEvent *event)
{
    // Activation takes focus so that keys reach keyPressEvent. Deactivation tells KeyboardKeys the
    // keyboard is lost.
    if (event->type() == QEvent::WindowActivate)
        setFocus(Qt::ActiveWindowFocusReason);
    else if (event->type() == QEvent::WindowDeactivate)
        KeyboardKeys::keyboardLost();
    return QWidget::event(event);
}

void SequencerWindow::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // WA_OpaquePaintEvent makes Qt skip clearing the background, so the whole rect is filled here.
    g.fillRect(rect(), QColor::fromRgb(Background));
}
