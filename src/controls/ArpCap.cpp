/*
 * Draws a row of per-step captions. Each step has its own picture, one column wide minus a
 * one-pixel gap; setCaption renders text into it and paintEvent copies the pictures side by side
 * across the widget. Cols limits how many columns share the width, and Cap and CapNu keep the
 * texts last rendered. A press reports the column under the pointer through ValueChanged, whatever
 * its height.
 */
#include "controls/ArpCap.h"

#include "core/app/CaptionModule.h"
#include "controls/PictureKit.h"
#include "controls/SkinFonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

ArpCap::ArpCap(QWidget *parent) : DrawnMouseArea(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

// Cols is kept to 1 .. 32, so pitch never divides by zero.
qint64 ArpCap::columns() const { return std::clamp<qint64>(Cols, 1, Steps); }

float ArpCap::pitch() const { return float(width()) / float(columns()); }

void ArpCap::makePictures()
{
    // Every picture is remade blank, so captions already rendered are lost.
    const int w = std::max(1, int(pitch() - 1.0f));
    const int h = std::max(1, height());
    for (QImage &picture : PPP) {
        picture = PictureKit::NewPicture(w, h);
        picture.fill(QColor(0x0C, 0x0C, 0x0C));
    }
}

void ArpCap::resizeEvent(QResizeEvent *event)
{
    DrawnMouseArea::resizeEvent(event);
    // Captions already set stay while the size does.
    const QSize wanted(std::max(1, int(pitch() - 1.0f)), std::max(1, height()));
    if (PPP[0].size() != wanted)
        makePictures();
}

void ArpCap::setCaption(qint64 step, qint64 value)
{
    if (step < 0 || step >= Steps)
        return;
    QImage &picture = PPP[size_t(step)];
    // The first caption after construction makes all the pictures at once.
    if (picture.isNull())
        makePictures();
    const float p = pitch();
    const QFont font = SkinFonts::Font(QStringLiteral("System"), 11);
    const QFontMetrics metrics(font);
    {
        QPainter g(&picture);
        g.fillRect(QRectF(0, 0, p, height()), QColor(0x0C, 0x0C, 0x0C));
        g.setFont(font);
        g.setPen(QColor(0xD3, 0xD3, 0xD3));
        const auto centred = [&](const QString &text, int baseline) {
            // The text's left edge is centred in pitch - 1 pixels and cut to a whole pixel: pitch
            // 20 and a text 7 wide give x = 6.
            g.drawText(QPointF(qint64((p - 1.0f - float(metrics.horizontalAdvance(text))) / 2.0f), baseline), text);
        };
        if (!ShowNotes) {
            Cap[size_t(step)] = QString::number(value);
            centred(Cap[size_t(step)], 13);
        } else if (value > 127) {
            Cap[size_t(step)] = QStringLiteral("*");
            centred(Cap[size_t(step)], 16);
        } else {
            Cap[size_t(step)] = CaptionModule::KeyListColNote(value);
            centred(Cap[size_t(step)], 13);
            CapNu[size_t(step)] = CaptionModule::KeyListColNum(value);
            centred(CapNu[size_t(step)], 24);
        }
    }
    // Only this step's column is queued for repainting.
    reDrawRect(qint64(float(step) * p), 0, qint64(p), height(), false);
}

qint64 ArpCap::getCol(qint64 x) const
{
    return std::clamp<qint64>(qint64(float(x) / pitch()), 0, columns() - 1);
}

void ArpCap::reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool)
{
    update(QRect(int(x), int(y), int(w), int(h)));
}

void ArpCap::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    for (qint64 step = 0; step < columns(); ++step)
        g.drawImage(QPointF(double(step) * pitch(), 0), PPP[size_t(step)]);
}

bool ArpCap::pressAt(QPoint at, bool)
{
    emit ValueChanged(getCol(at.x()));
    return true;
}
