/*
 * Keeps an off-screen image as its canvas. Each paint first lets the owner draw into that image
 * through Paint_Me, then copies it to the widget at (0, 0). A left press starts tracking only when
 * Mouse_Down agrees, and drags and the release reach the owner only while tracking.
 */
#include "controls/PadCanClass.h"

#include <QMouseEvent>
#include <QPainter>

PadCanClass::PadCanClass(QWidget *parent)
    : QWidget(parent)
{
    // Every pixel is painted from the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The starting size gives a 100 x 100 picture; an owner that resizes the canvas must call
    // InitializeMe again.
    resize(100, 100);
    InitializeMe();
}

void PadCanClass::InitializeMe()
{
    // qMax keeps the image at least 1 x 1 when the widget has no size.
    m_buff = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32_Premultiplied);
    m_buff.fill(Qt::black);
}

void PadCanClass::paintEvent(QPaintEvent *)
{
    if (Paint_Me) {
        QPainter bgh(&m_buff);
        Paint_Me(bgh);
    }
    QPainter p(this);
    p.drawImage(0, 0, m_buff);
}

void PadCanClass::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    m_tracking = Mouse_Down ? Mouse_Down(at.x(), at.y()) : false;
    event->accept();
}

void PadCanClass::mouseMoveEvent(QMouseEvent *event)
{
    // Moves without the left button held are dropped, even while tracking.
    if (!m_tracking || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    if (Mouse_Drag)
        Mouse_Drag(at.x(), at.y());
}

void PadCanClass::mouseReleaseEvent(QMouseEvent *event)
{
    // A release of another button leaves tracking on.
    if (!m_tracking || event->button() != Qt::LeftButton)
        return;
    m_tracking = false;
    const QPoint at = event->position().toPoint();
    if (Mouse_Up)
        Mouse_Up(at.x(), at.y());
}
