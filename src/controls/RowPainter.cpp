#include "controls/RowPainter.h"

#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// The part of the background pictures that is stretched over a row.
constexpr int BackgroundSourceWidth = 240;
// The narrowest a fitted text is drawn, as a share of its width.
constexpr double MinNarrowing = 0.75;

} // namespace

RowPainter::RowPainter(QPainter &g, const QRect &cell)
    : m_g(g)
    , W(std::max(cell.width(), 0))
    , H(std::max(cell.height(), 0))
{
    m_g.save();
    m_g.translate(cell.topLeft());
    m_g.setClipRect(QRect(0, 0, W, H));
    m_g.setRenderHint(QPainter::TextAntialiasing, true);
    m_g.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

RowPainter::~RowPainter()
{
    m_g.restore();
}

void RowPainter::fill(QRgb colour)
{
    m_g.fillRect(QRect(0, 0, W, H), QColor::fromRgb(colour));
}

void RowPainter::face(bool selected, QRgb band, const QString &pictureName)
{
    if (selected)
        fill(band);
    else
        background(pictureName);
}

void RowPainter::background(const QString &pictureName)
{
    const QImage &picture = Back_Module::Picture(pictureName);
    if (picture.isNull())
        return;
    const int sourceHeight = std::min(H, picture.height());
    m_g.drawImage(QRect(0, 0, W, H), picture, QRect(0, 0, std::min(BackgroundSourceWidth, picture.width()), sourceHeight));
}

void RowPainter::text(int x, int y, int size, QRgb colour, const QString &text)
{
    m_g.setFont(SkinFonts::Font(QStringLiteral("System"), size, m_bold));
    m_g.setPen(QColor::fromRgb(colour));
    m_g.drawText(QPoint(x, y), text);
}

void RowPainter::fittedText(int x, int y, int size, QRgb colour, const QString &text, int right)
{
    m_g.setFont(SkinFonts::Font(QStringLiteral("System"), size, m_bold));
    m_g.setPen(QColor::fromRgb(colour));
    drawFitted(m_g, QPointF(x, y), text, right);
}

namespace {

// How a text of that width goes into that room: whole (1), narrowed by the factor returned, or
// (0) ending in an ellipsis, since narrowing it further would make it hard to read.
double narrowing(double width, double room)
{
    if (width <= room || room <= 0)
        return 1.0;
    const double factor = room / width;
    return factor < MinNarrowing ? 0.0 : factor;
}

} // namespace

void RowPainter::drawFitted(QPainter &g, QPointF at, const QString &text, double right)
{
    const QFontMetricsF metrics(g.font());
    const double width = metrics.horizontalAdvance(text);
    const double room = right - at.x();
    const double factor = narrowing(width, room);
    if (factor == 1.0) {
        g.drawText(at, text);
        return;
    }
    if (factor == 0.0) {
        g.drawText(at, metrics.elidedText(text, Qt::ElideRight, room));
        return;
    }
    g.save();
    g.translate(at);
    g.scale(factor, 1.0);
    g.drawText(QPointF(0, 0), text);
    g.restore();
}

void RowPainter::drawFitted(QPainter &g, const QRectF &box, int flags, const QString &text)
{
    const QFontMetricsF metrics(g.font());
    const double width = metrics.horizontalAdvance(text);
    const double factor = narrowing(width, box.width());
    if (factor == 1.0) {
        g.drawText(box, flags, text);
        return;
    }
    if (factor == 0.0) {
        g.drawText(box, flags, metrics.elidedText(text, Qt::ElideRight, box.width()));
        return;
    }
    // Drawn at its full width in a box as wide, then squeezed into the box's own width.
    g.save();
    g.translate(box.left(), 0);
    g.scale(factor, 1.0);
    g.drawText(QRectF(0, box.top(), width, box.height()), flags, text);
    g.restore();
}

void RowPainter::bottomLine()
{
    m_g.setPen(QColor::fromRgb(RowColours::BottomLine));
    m_g.drawLine(0, H - 1, W, H - 1);
}
