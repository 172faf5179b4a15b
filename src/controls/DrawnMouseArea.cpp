/*
 * Turns Qt's mouse events into the drawn controls' own calls. It remembers from press to release
 * whether the control took the press, which decides where moves and the release go.
 */
#include "controls/DrawnMouseArea.h"

#include <QMouseEvent>
#include <QWheelEvent>

bool DrawnMouseArea::isContextual(const QMouseEvent *event)
{
    bool contextual = event->button() == Qt::RightButton;
#ifdef Q_OS_MACOS
    // Qt reports the Control key as Meta on macOS.
    contextual = contextual || (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::MetaModifier));
#endif
    return contextual;
}

void DrawnMouseArea::mousePressEvent(QMouseEvent *event)
{
    m_pressTaken = pressAt(event->position().toPoint(), isContextual(event));
    // An ignored press goes on to the parent widget; with m_keepsEveryPress the press is accepted
    // anyway and stops here.
    if (m_pressTaken || m_keepsEveryPress)
        event->accept();
    else
        event->ignore();
}

void DrawnMouseArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Without a held button, a move counts as hover even after a taken press.
    if (m_pressTaken && event->buttons() != Qt::NoButton)
        dragTo(at);
    else
        hoverAt(at);
}

void DrawnMouseArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressTaken) {
        if (!m_keepsEveryPress)
            event->ignore();
        return;
    }
    m_pressTaken = false;
    releaseAt(event->position().toPoint());
}

void DrawnMouseArea::wheelEvent(QWheelEvent *event)
{
    const QPoint turn = event->angleDelta();
    // The deltas are negated, so a turn away from the user arrives as a negative deltaY.
    if (wheelAt(event->position().toPoint(), -turn.x(), -turn.y()))
        event->accept();
    else
        event->ignore();
}
