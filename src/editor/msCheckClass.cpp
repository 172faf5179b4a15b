/*
 * A 20 x 20 LED switch: SetValue stores the state and asks for a repaint, the paint event draws
 * the lit or unlit picture centred, and a left press (or the second press of a double click) flips
 * the state before raising Clicked.
 */
#include "editor/msCheckClass.h"

#include "controls/Back_Module.h"

#include <QMouseEvent>
#include <QPainter>

msCheckClass::msCheckClass(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void msCheckClass::Open()
{
    resize(20, 20);
}

void msCheckClass::SetValue(bool value)
{
    mValue = value;
    reDraw(false);
}

void msCheckClass::reDraw(bool)
{
    update();
}

void msCheckClass::PaintMe(QPainter &g)
{
    const QImage &lit = Back_Module::Picture(QStringLiteral("LED_Ch1.bmp"));
    const QImage &shown = mValue ? lit : Back_Module::Picture(QStringLiteral("LED_Ch0.bmp"));
    // Nothing is drawn while either picture is missing, because the position is taken from the lit
    // one.
    if (lit.isNull() || shown.isNull())
        return;
    // Both pictures are placed by the size of the lit one.
    const QPointF at((width() - lit.width()) / 2.0, (height() - lit.height()) / 2.0);
    g.drawImage(at, shown);
}

void msCheckClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}

void msCheckClass::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // Other buttons are ignored, so Qt passes the press on to the parent.
        event->ignore();
        return;
    }
    SetValue(!mValue);
    emit Clicked();
    event->accept();
}

// A quick second press is another press, not a double click.
void msCheckClass::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}
