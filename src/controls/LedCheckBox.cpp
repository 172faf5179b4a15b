/*
 * Implements the LED check box and its three backgrounds. PaintMe draws the subclass's
 * PaintBackground, then the lit or unlit LED picture, then the caption. A press flips Value
 * through SetValue, which only schedules a repaint, and then emits Clicked; the first show emits
 * OpenMe once. The subclasses differ in caption colour, in what PaintBackground draws, and in
 * whether they offer SetCaption.
 */
#include "controls/LedCheckBox.h"

#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"

#include <QMouseEvent>
#include <QPainter>

LedCheckBox::LedCheckBox(QWidget *parent, QColor captionColour)
    : QWidget(parent), fcolor(captionColour)
{
    // With no fill and no opaque paint, only what PaintBackground and the pictures cover is drawn,
    // so behind GF_CheckClass the parent shows through.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void LedCheckBox::SetValue(bool on)
{
    Value = on;
    reDraw(false);
}

void LedCheckBox::reDraw(bool)
{
    update();
}

void LedCheckBox::PaintMe(QPainter &g)
{
    PaintBackground(g);
    const QImage &led = Back_Module::Picture(Value ? QStringLiteral("LED_Ch1.bmp") : QStringLiteral("LED_Ch0.bmp"));
    // Without a caption the LED sits at the top-left corner and is not centred.
    if (Caption.isEmpty()) {
        g.drawImage(QPoint(0, 0), led);
        return;
    }
    // Centred for a LED 12 pixels high; integer division truncates toward zero.
    const int top = (height() - 12) / 2;
    g.drawImage(QPoint(0, top), led);
    g.setFont(SkinFonts::Font(QStringLiteral("System"), int(tSize)));
    g.setPen(fcolor);
    // The caption starts 24 pixels from the left, with its baseline tSize below the LED's top.
    // Example: height 20 and tSize 11 give top 4 and baseline 15.
    g.drawText(QPoint(24, top + int(tSize)), Caption);
}

void LedCheckBox::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    PaintMe(g);
}

void LedCheckBox::mousePressEvent(QMouseEvent *event)
{
    // Value flips before Clicked goes out, so a handler reads the new state.
    SetValue(!Value);
    emit Clicked();
    event->accept();
}

void LedCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Accepting the release keeps it from passing on to the parent widget.
    event->accept();
}

void LedCheckBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click arrives as this event: it toggles
    // again, like any press.
    mousePressEvent(event);
}

void LedCheckBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // opened_ lets OpenMe fire on the first show only; hiding and showing again emits nothing.
    if (!opened_) {
        opened_ = true;
        emit OpenMe();
    }
}

LedCheckClass::LedCheckClass(QWidget *parent) : LedCheckBox(parent, QColor(0xFF, 0xFF, 0xFF)) {}

void LedCheckClass::SetCaption(const QString &text)
{
    Caption = text;
    reDraw(false);
}

void LedCheckClass::PaintBackground(QPainter &g)
{
    // SetEditBack runs before ParGBack is read. The top-left width x height of that picture is
    // copied unscaled.
    Back_Module::SetEditBack();
    g.drawImage(QPoint(0, 0), Back_Module::Shared().ParGBack, QRect(0, 0, width(), height()));
}

GF_CheckClass::GF_CheckClass(QWidget *parent) : LedCheckBox(parent, QColor(0, 0, 0)) {}

void GF_CheckClass::SetCaption(const QString &text)
{
    Caption = text;
    reDraw(false);
}

void GF_CheckClass::PaintBackground(QPainter &) {}

LedCheckClassLb::LedCheckClassLb(QWidget *parent) : LedCheckBox(parent, QColor(0xFF, 0xFF, 0xFF)) {}

void LedCheckClassLb::PaintBackground(QPainter &g)
{
    g.fillRect(QRect(0, 0, width(), height()), QColor(0x28, 0x28, 0x28));
}
