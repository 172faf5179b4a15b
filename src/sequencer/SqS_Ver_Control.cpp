/*
 * Draws the key ruler beside the note surface: a keyboard and a label on every twelfth note for
 * all 128 notes. The ruler is built once into PANEL_L at ten pixels per note. paintEvent shows the
 * slice of that picture that starts at row pTop, so scrolling only changes pTop and repaints.
 */
#include "sequencer/SqS_Ver_Control.h"

#include "core/app/CaptionModule.h"
#include "controls/SkinFonts.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int RulerWidth = 60;

} // namespace

SqS_Ver_Control::SqS_Ver_Control(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // The picture is built at the ruler's final width.
    resize(RulerWidth, 400);
    Make_List();
}

QImage SqS_Ver_Control::SeqKeyImg()
{
    // Twelve rows of 10 pixels make one octave.
    QImage img(27, 120, QImage::Format_RGB32);
    img.fill(QColor(0xF2F2F2));
    QPainter g(&img);
    // Seven white keys over the octave's twelve rows, lines between them.
    g.setPen(QColor(0x8A8A8A));
    for (int k = 1; k < 7; ++k) {
        // Example: k 1 gives y 103.
        const int y = 120 - (120 * k) / 7;
        g.drawLine(0, y, 26, y);
    }
    g.drawLine(0, 0, 0, 119);
    // The black keys, each over its own row, from the left edge two thirds across.
    for (int n : {1, 3, 6, 8, 10})
        g.fillRect(0, 120 - 10 * (n + 1), 17, 10, QColor(0x1E1E1E));
    return img;
}

void SqS_Ver_Control::Make_List()
{
    const int w = width();
    PANEL_L = QImage(w, 1280, QImage::Format_RGB32);
    PANEL_L.fill(QColor(0x423E44));
    QPainter g(&PANEL_L);
    const QImage keys = SeqKeyImg();
    for (int i = 0; i < 12; ++i)
        g.drawImage(w - 27, 1280 - 120 * i, keys);
    g.setPen(QColor(0xE9E9E9));
    g.setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    for (int n = 0; n <= 120; n += 12) {
        // Example: note 60 has its text baseline at y 678 and its line at 680, the bottom of its
        // row.
        g.drawText(4, (127 - n) * 10 + 8, CaptionModule::KeyListCol(n));
        g.drawLine(2, (128 - n) * 10, 30, (128 - n) * 10);
    }
}

qint64 SqS_Ver_Control::Max_VER() const { return 128 - height() / 10; }

void SqS_Ver_Control::setTOP(qint64 top)
{
    pTop = top < Max_VER() ? top : Max_VER();
    if (pTop < 0)
        pTop = 0;
}

void SqS_Ver_Control::SetPosition(qint64, qint64 top, bool redraw)
{
    setTOP(top);
    emit PositionChanged(top);
    emit SetMaxArea(Max_VER());
    if (redraw)
        reDraw(false);
}

void SqS_Ver_Control::ResizeVerCnt(qint64 w, qint64 h)
{
    pTop = 0;
    // The size is rounded down to whole columns and rows, and the scroll returns to the top.
    resize(int(w / 30 * 30), int(h / 10 * 10));
}

void SqS_Ver_Control::reDraw(bool) { update(); }

void SqS_Ver_Control::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor(0x423E44));
    // The fill shows the panel colour wherever the widget is larger than the picture.
    g.drawImage(QPoint(0, 0), PANEL_L, QRect(0, int(pTop * 10), width(), height()));
}

// Ignored, so presses reach the parent.
void SqS_Ver_Control::mousePressEvent(QMouseEvent *event) { event->ignore(); }
