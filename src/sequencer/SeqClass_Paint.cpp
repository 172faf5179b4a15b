// The step slider strip: drawing the step columns.
#include "sequencer/SeqClass.h"

#include "core/app/Declaration_Module.h"
#include "core/app/KeyListSeq.h"
#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>

namespace {

// The raster engine hands a fill or a blit of more than about 96 rows to helper threads and
// waits for them. A column is drawn in bands of at most this many rows, which it draws on this
// thread: the same pixels, without waking threads for every column of every strip.
constexpr int BandRows = 64;

void fillInBands(QPainter &g, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); y += BandRows)
        g.fillRect(QRect(area.left(), y, area.width(), std::min(BandRows, area.bottom() + 1 - y)), colour);
}

// The image scaled into `target`, one clipped band of rows at a time (clipping leaves every
// pixel as the whole drawing makes it).
void drawScaledInBands(QPainter &g, const QRectF &target, const QImage &image, int width)
{
    for (int y = int(target.top()); y < target.bottom(); y += BandRows) {
        g.setClipRect(QRect(0, y, width, BandRows));
        g.drawImage(target, image);
    }
    g.setClipping(false);
}

// The width of a caption in the strip's font. The captions are few ("RST", "OFF", numbers, key
// names): each is measured once per font.
int captionWidth(const QFont &font, const QString &caption)
{
    struct Widths
    {
        QString fontKey;
        QHash<QString, int> byCaption;
    };
    // Process-wide: a cache of measured caption widths, the same for every strip and window.
    static Widths cache;
    const QString key = font.key();
    if (key != cache.fontKey) {
        cache.fontKey = key;
        cache.byCaption.clear();
    }
    const auto found = cache.byCaption.constFind(caption);
    if (found != cache.byCaption.constEnd())
        return *found;
    const int width = QFontMetrics(font).horizontalAdvance(caption);
    cache.byCaption.insert(caption, width);
    return width;
}

} // namespace

void SeqClass::SetSlider(qint64 index, qint64 value, bool refresh)
{
    if (index < 0 || index > 15 || !m_initialized)
        return;
    QImage &column = Slider[std::size_t(index)].SliderBack;
    QString resetCaption;
    QString valueCaption;
    {
        QPainter g(&column);
        fillInBands(g, QRect(0, 0, ColumnWidth, height()), back_color);
        g.drawImage(QPoint(0, int(ResetBut[0].Top)), Back_Module::Picture(QStringLiteral("littlbut.png")));
        if (value >= 0 && value <= 125) {
            resetCaption = QStringLiteral("RST");
            const float f = float(value) * 0.8f;
            const qint64 top = Slider[0].Top + qint64(100.0f - f);
            const QImage &bar = Back_Module::Picture(Slider[std::size_t(index)].Visible ? QStringLiteral("VLedsm3.bmp")
                                                                                          : QStringLiteral("VLedsm2.bmp"));
            g.setRenderHint(QPainter::SmoothPixmapTransform);
            drawScaledInBands(g, QRectF(7.0, double(top), 16.0, double(f) + 9.0), bar, ColumnWidth);
            valueCaption = Assoc == 1 ? Declarations::KeyListSeq[std::size_t(value)] : QString::number(value);
            mValue[std::size_t(index)] = value;
        } else if (value == 126) {
            resetCaption = valueCaption = QStringLiteral("RST");
        } else if (value == 127) {
            resetCaption = valueCaption = QStringLiteral("OFF");
        }
        const QFont font = SkinFonts::Font(QStringLiteral("System"), 10);
        g.setFont(font);
        if (!resetCaption.isEmpty()) {
            g.setPen(QColor::fromRgb(ResetCaptionColour));
            g.drawText((ColumnWidth - captionWidth(font, resetCaption)) / 2, int(ResetBut[0].Top) + 10,
                       resetCaption);
        }
        if (!valueCaption.isEmpty()) {
            g.setPen(QColor::fromRgb(ValueCaptionColour));
            g.drawText((ColumnWidth - captionWidth(font, valueCaption)) / 2, int(Label[0].Top) + 7,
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
    const QImage &column = Slider[std::size_t(index)].SliderBack;
    for (int y = 0; y < column.height(); y += BandRows)
        g.drawImage(QPoint(int(Slider_Left(index)), y), column, QRect(0, y, column.width(), std::min(BandRows, column.height() - y)));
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
