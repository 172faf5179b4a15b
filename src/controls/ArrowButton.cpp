/*
 * A two-state arrow button: a press marks it down and repaints the lighter face, and the release
 * clears that and emits Action when it lands inside.
 */
#include "controls/ArrowButton.h"

#include "controls/Back_Module.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

ArrowButton::ArrowButton(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ArrowButton::reDraw(bool)
{
    update();
}

void ArrowButton::PaintMe(QPainter &g)
{
    const int W = width();
    const int H = height();
    // The painter state is saved and restored, so a caller's painter is left as it was.
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.fillRect(QRect(0, 0, W, H), Arbdowm ? QColor(QRgb(0x494949)) : QColor(QRgb(0x383838)));
    g.setBrush(Qt::NoBrush);
    g.setPen(Arbdowm ? QColor(QRgb(0x888888)) : QColor(QRgb(0x6A6A6A)));
    g.drawRect(QRect(0, 0, W - 1, H - 1));
    if (Facing == 0 || Facing == 1) {
        const QImage &arrow = Back_Module::Picture(Facing == 0 ? QStringLiteral("Arrowleft.png")
                                                               : QStringLiteral("Arrowright.png"));
        // Centred for a 28 x 31 picture; half pixels are kept.
        if (!arrow.isNull())
            g.drawImage(QPointF((W - 28) / 2.0, (H - 31) / 2.0), arrow);
    }
    g.restore();
}

void ArrowButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}

void ArrowButton::mousePressEvent(QMouseEvent *event)
{
    Arbdowm = true;
    reDraw(false);
    event->accept();
}

void ArrowButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    Arbdowm = false;
    const QPointF p = event->position();
    const int x = int(std::floor(p.x()));
    const int y = int(std::floor(p.y()));
    // Edge pixels count as outside: a release at x = 0 or y = 0 emits nothing.
    if (x > 0 && x < width() && y > 0 && y < height())
        emit Action();
    // The face returns to its unpressed colours whether or not Action was emitted.
    reDraw(false);
}
