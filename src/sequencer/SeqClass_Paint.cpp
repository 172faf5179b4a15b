// The step slider strip: drawing the step columns.
#include "sequencer/SeqClass.h"

#include "app/core/Declaration_Module.h"
#include "app/core/KeyListSeq.h"
#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

void SeqClass::SetSlider(qint64 index, qint64 value, bool refresh)
{
    if (index < 0 || index > 15 || !m_initialized)
        return;
    QImage &column = Slider[std::size_t(index)].SliderBack;
    QString resetCaption;
    QString valueCaption;
    {
        QPainter g(&column);
        g.fillRect(QRect(0, 0, ColumnWidth, height()), back_color);
        g.drawImage(QPoint(0, int(ResetBut[0].Top)), Back_Module::Picture(QStringLiteral("littlbut.png")));
        if (value >= 0 && value <= 125) {
            resetCaption = QStringLiteral("RST");
            const float f = float(value) * 0.8f;
            const qint64 top = Slider[0].Top + qint64(100.0f - f);
            const QImage &bar = Back_Module::Picture(Slider[std::size_t(index)].Visible ? QStringLiteral("VLedsm3.bmp")
                                                                                          : QStringLiteral("VLedsm2.bmp"));
            g.setRenderHint(QPainter::SmoothPixmapTransform);
            g.drawImage(QRectF(7.0, double(top), 16.0, double(f) + 9.0), bar);
            valueCaption = Assoc == 1 ? Declarations::KeyListSeq[std::size_t(value)] : QString::number(value);
            mValue[std::size_t(index)] = value;
        } else if (value == 126) {
            resetCaption = valueCaption = QStringLiteral("RST");
        } else if (value == 127) {
            resetCaption = valueCaption = QStringLiteral("OFF");
        }
        const QFont font = SkinFonts::Font(QStringLiteral("System"), 10);
        const QFontMetrics metrics(font);
        g.setFont(font);
        if (!resetCaption.isEmpty()) {
            g.setPen(QColor::fromRgb(ResetCaptionColour));
            g.drawText((ColumnWidth - metrics.horizontalAdvance(resetCaption)) / 2, int(ResetBut[0].Top) + 10,
                       resetCaption);
        }
        if (!valueCaption.isEmpty()) {
            g.setPen(QColor::fromRgb(ValueCaptionColour));
            g.drawText((ColumnWidth - metrics.horizontalAdvance(valueCaption)) / 2, int(Label[0].Top) + 7,
                       valueCaption);
        }
    }
    {
        QPainter b(&BUFF);
        PaintSlider(b, index);
    }
    if (refresh)
        reDrawRect(Slider_Left(index), 0, ColumnWidth, height(), false);
}

void SeqClass::PaintSlider(QPainter &g, qint64 index)
{
    // The caller's context draws into the strip's picture already.
    g.drawImage(QPoint(int(Slider_Left(index)), 0), Slider[std::size_t(index)].SliderBack);
}

void SeqClass::SetAllSliders()
{
    for (qint64 step = 0; step < 16; ++step)
        SetSlider(step, stored(SeqIndex, step), false);
    reDraw(false);
}

void SeqClass::runnerLight(qint64 x, QRgb colour)
{
    if (BUFF.isNull())
        return;
    {
        QPainter g(&BUFF);
        g.fillRect(QRect(int(std::clamp<qint64>(x, -100000, 100000)), 0, 2, 6), QColor::fromRgb(colour));
    }
    reDrawRect(x, 0, 2, 6, false);
}

void SeqClass::runner_ON(qint64 x) { runnerLight(x, 0xE2B11D); }

void SeqClass::runner_OFF(qint64 x) { runnerLight(x, 0x2A2A2A); }

void SeqClass::runner_Stop(qint64 x) { runner_OFF(x); }

void SeqClass::reDraw(bool) { update(); }

void SeqClass::reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool)
{
    const auto px = [](qint64 v) { return int(std::clamp<qint64>(v, -100000, 100000)); };
    update(QRect(px(x), px(y), px(w), px(h)));
}

void SeqClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    if (BUFF.isNull())
        g.fillRect(rect(), back_color);
    else
        g.drawImage(QPoint(0, 0), BUFF);
}
