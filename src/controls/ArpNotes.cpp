/*
 * Paints the note legend into an off-screen picture on every paint and copies it to the widget;
 * until InitializeMe nothing is drawn. Rows divides the height evenly, and each row's name sits
 * two pixels above its lower line, so the top row names Offset + Rows - 1.
 */
#include "controls/ArpNotes.h"

#include "core/app/CaptionModule.h"
#include "controls/PictureKit.h"
#include "controls/SkinFonts.h"

#include <QPainter>

#include <algorithm>

ArpNotes::ArpNotes(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ArpNotes::InitializeMe()
{
    Initialized = true;
    PaintBack();
}

void ArpNotes::PaintBack()
{
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    PPP = PictureKit::NewPicture(w, h);
    PPP.fill(QColor(0x0C, 0x0C, 0x0C));
    // There is at least one row, so the row height never divides by zero.
    const qint64 rows = std::max<qint64>(1, Rows);
    const float rh = float(h) / float(rows);
    QPainter g(&PPP);
    g.setPen(QColor(0x3E, 0x3E, 0x3E));
    for (qint64 i = 0; i <= rows; ++i)
        g.drawLine(QPointF(0, double(i) * rh), QPointF(w, double(i) * rh));
    g.setPen(QColor(0xDF, 0xDF, 0xDF));
    g.setFont(SkinFonts::Font(QStringLiteral("System"), 10));
    for (qint64 r = 0; r < rows; ++r)
        g.drawText(QPointF(4, double(r + 1) * rh - 2.0), CaptionModule::KeyListCol(noteOfRow(r)));
}

void ArpNotes::paintEvent(QPaintEvent *)
{
    if (!Initialized)
        return;
    PaintBack();
    QPainter g(this);
    g.drawImage(QPoint(0, 0), PPP);
}
