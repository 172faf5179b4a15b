#include "app/AppStyle.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QProgressBar>
#include <QStyleOptionProgressBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The device pixels to a pixel of a painter that draws on whole device pixels with no more
// than a whole-numbered scale (that of a high resolution device); 0 for any other painter.
int drawingScale(const QPainter *painter)
{
    const QTransform &world = painter->worldTransform();
    const QTransform &device = painter->deviceTransform();
    if (world.type() > QTransform::TxTranslate || device.type() > QTransform::TxScale || device.m11() != device.m22()
        || device.m11() < 1 || device.m11() != std::round(device.m11()) || device.dx() != std::round(device.dx())
        || device.dy() != std::round(device.dy()))
        return 0;
    return int(device.m11());
}

// The lines (columns of a horizontal bar, rows of an upright one) [from, from + count) of a
// picture of the given size in device pixels, counted from the side the fill grows from.
QRect pictureLines(int from, int count, const QSize &size, bool horizontal, bool fromEnd)
{
    const int at = fromEnd ? (horizontal ? size.width() : size.height()) - from - count : from;
    return horizontal ? QRect(at, 0, count, size.height()) : QRect(0, at, size.width(), count);
}

// Whether two lines of a picture are the same, pixel for pixel.
bool sameLines(const QImage &image, int a, int b, bool horizontal, bool fromEnd)
{
    const QRect first = pictureLines(a, 1, image.size(), horizontal, fromEnd);
    const QRect second = pictureLines(b, 1, image.size(), horizontal, fromEnd);
    if (!horizontal)
        return std::equal(image.constScanLine(first.top()), image.constScanLine(first.top()) + image.bytesPerLine(),
                          image.constScanLine(second.top()));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (line[first.left()] != line[second.left()])
            return false;
    }
    return true;
}

// Whether a line of a picture is clear.
bool clearLine(const QImage &image, int at, bool horizontal, bool fromEnd)
{
    const QRect line = pictureLines(at, 1, image.size(), horizontal, fromEnd);
    for (int y = line.top(); y <= line.bottom(); ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = line.left(); x <= line.right(); ++x) {
            if (pixels[x] != 0)
                return false;
        }
    }
    return true;
}

// Where a bar's fill ends, in pixels from the side it grows from, as the style works it out.
int fillLength(const QStyleOptionProgressBar &bar, int length)
{
    return int((qint64(bar.progress) - bar.minimum) * length / (qint64(bar.maximum) - bar.minimum));
}

// Two chevrons pointing right (a horizontal bar's extension) or down (a vertical one).
QIcon extensionIcon(bool horizontal, const QColor &colour)
{
    QIcon icon;
    for (int size : {16, 32}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        if (!horizontal) {
            p.translate(16, 0);
            p.rotate(90);
        }
        QPainterPath path;
        for (qreal x : {4.0, 8.5}) {
            path.moveTo(x, 4.5);
            path.lineTo(x + 3.5, 8);
            path.lineTo(x, 11.5);
        }
        p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

AppStyle::AppStyle() = default;

QIcon AppStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        const QPalette palette = widget ? widget->palette() : QApplication::palette();
        return extensionIcon(icon == SP_ToolBarHorizontalExtensionButton, palette.color(QPalette::ButtonText));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

bool AppStyle::barsCacheable() const
{
    return baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

QRect AppStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (!bar || !widget
        || (element != SE_ProgressBarGroove && element != SE_ProgressBarContents && element != SE_ProgressBarLabel)
        || !barsCacheable())
        return QProxyStyle::subElementRect(element, option, widget);
    // Everything the style reads for these rectangles but the value and the text.
    const int flags = int(bar->state & State_Horizontal) | int(bar->direction) << 16 | int(bar->textVisible) << 20
        | int(bar->textAlignment) << 21;
    const QFont font = widget->font();
    for (const BarRect &known : std::as_const(m_barRects)) {
        if (known.element == int(element) && known.rect == bar->rect && known.flags == flags && known.font == font)
            return known.result;
    }
    const QRect result = QProxyStyle::subElementRect(element, option, widget);
    // A few bars of a few sizes; the bound only matters for a run of many sizes.
    if (m_barRects.size() >= 64)
        m_barRects.clear();
    m_barRects.append({int(element), bar->rect, flags, font, result});
    return result;
}

void AppStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (!bar || !qobject_cast<const QProgressBar *>(widget) || option->rect.isEmpty() || !barsCacheable()
        || (element != CE_ProgressBar && element != CE_ProgressBarGroove && element != CE_ProgressBarContents)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    if (element == CE_ProgressBarContents) {
        if (!drawFillFromPicture(*bar, painter, widget))
            QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    if (element == CE_ProgressBar) {
        // The bar in its three parts, as the style underneath draws it, with the parts' places
        // from this style, where they are worked out once.
        QStyleOptionProgressBar part = *bar;
        part.rect = subElementRect(SE_ProgressBarGroove, bar, widget);
        drawControl(CE_ProgressBarGroove, &part, painter, widget);
        part.rect = subElementRect(SE_ProgressBarContents, bar, widget);
        drawControl(CE_ProgressBarContents, &part, painter, widget);
        if (bar->textVisible) {
            part.rect = subElementRect(SE_ProgressBarLabel, bar, widget);
            QProxyStyle::drawControl(CE_ProgressBarLabel, &part, painter, widget);
        }
        return;
    }
    // The device's own scale, which for a drawing redirected to another device (as into a
    // picture of the widget) is that device's rather than the widget's.
    const int ratio = drawingScale(painter);
    if (ratio == 0) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QString key = QStringLiteral("AppStyle/groove/") + QString::number(option->rect.width()) + QLatin1Char('x')
        + QString::number(option->rect.height()) + QLatin1Char('/') + QString::number(int(option->state))
        + QLatin1Char('/') + QString::number(int(option->direction)) + QLatin1Char('/')
        + QString::number(option->palette.cacheKey()) + QLatin1Char('/') + QString::number(ratio);
    QPixmap groove;
    if (!QPixmapCache::find(key, &groove)) {
        groove = QPixmap(option->rect.size() * ratio);
        groove.setDevicePixelRatio(ratio);
        groove.fill(Qt::transparent);
        QStyleOptionProgressBar atOrigin = *bar;
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        QPainter p(&groove);
        QProxyStyle::drawControl(element, &atOrigin, &p, widget);
        p.end();
        QPixmapCache::insert(key, groove);
    }
    painter->drawPixmap(option->rect.topLeft(), groove);
}

bool AppStyle::drawFillFromPicture(const QStyleOptionProgressBar &bar, QPainter *painter, const QWidget *widget) const
{
    const bool horizontal = bar.state & State_Horizontal;
    const int length = horizontal ? bar.rect.width() : bar.rect.height();
    // A busy bar (no range) animates; a bar at its minimum shows no fill.
    if (bar.maximum <= bar.minimum || bar.progress <= bar.minimum || bar.progress > bar.maximum)
        return false;
    // The pictures hold the whole widget: what the style draws depends on where the drawing is
    // cut off, and the bar is cut off at the widget's edges.
    const QRect frame = widget->rect();
    if (!frame.contains(bar.rect))
        return false;
    // Pictures are laid on whole pixels and blended over what is there: a painter that scales,
    // turns or moves by part of a pixel, or blends otherwise, gets the style's own drawing.
    const int scale = drawingScale(painter);
    if (scale == 0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // The style stops a busy bar's animation, which the bar owns, when it next draws the bar
    // with a value; while the bar has an animation running, the style draws it.
    if (bar.styleObject) {
        for (const QObject *child : bar.styleObject->children()) {
            const auto *animation = qobject_cast<const QAbstractAnimation *>(child);
            if (animation && animation->state() == QAbstractAnimation::Running)
                return false;
        }
    }

    // The style fills a horizontal bar from the left, or from the right when right to left;
    // an upright one from the bottom; inverted appearance turns either round.
    const bool fromEnd = horizontal ? (bar.direction == Qt::RightToLeft) != bar.invertedAppearance
                                    : !bar.invertedAppearance;
    // The bar's rectangle within the widget, not only its size: the style's upright bar
    // depends on where it lies.
    const QString key = QStringLiteral("AppStyle/fill/") + QString::number(frame.width()) + QLatin1Char('x')
        + QString::number(frame.height()) + QLatin1Char('/') + QString::number(bar.rect.x()) + QLatin1Char(',')
        + QString::number(bar.rect.y()) + QLatin1Char(',') + QString::number(bar.rect.width()) + QLatin1Char('x')
        + QString::number(bar.rect.height()) + QLatin1Char('/') + QString::number(int(bar.state)) + QLatin1Char('/')
        + QString::number(int(bar.direction)) + QLatin1Char('/') + QString::number(int(bar.invertedAppearance))
        + QLatin1Char('/') + QString::number(bar.palette.cacheKey()) + QLatin1Char('/') + QString::number(scale);
    // The style's drawing of this bar filled to the given length.
    const auto drawnByStyle = [&](const QStyleOptionProgressBar &filled) {
        QImage image(frame.size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        QStyleOptionProgressBar alone = filled;
        // The picture is the style's drawing alone, with nothing of the bar's own state.
        alone.styleObject = nullptr;
        QPainter p(&image);
        p.translate(-frame.topLeft());
        QProxyStyle::drawControl(CE_ProgressBarContents, &alone, &p, widget);
        return image;
    };
    const auto filledTo = [&](int fill) {
        QStyleOptionProgressBar filled = bar;
        filled.minimum = 0;
        filled.maximum = length;
        filled.progress = fill;
        return filled;
    };

    if (bar.progress == bar.maximum) {
        // A full bar has both ends rounded: a picture of its own, copied whole.
        const QString completeKey = key + QStringLiteral("/complete");
        QPixmap picture;
        if (!QPixmapCache::find(completeKey, &picture)) {
            picture = QPixmap::fromImage(drawnByStyle(filledTo(length)));
            QPixmapCache::insert(completeKey, picture);
        }
        painter->drawPixmap(frame.topLeft(), picture);
        return true;
    }

    const auto known = m_fillLayouts.constFind(key);
    if (known != m_fillLayouts.cend() && !known->usable)
        return false;
    // Where a fill ends in the picture, counted from the side it grows from.
    const int before = horizontal ? (fromEnd ? frame.right() - bar.rect.right() : bar.rect.left() - frame.left())
                                  : (fromEnd ? frame.bottom() - bar.rect.bottom() : bar.rect.top() - frame.top());
    const auto fillEnd = [&](int fill) { return (before + fill) * scale; };
    // A fill too short for its start and end is the style's to draw.
    const auto composable = [&](const FillLayout &layout, int fill) {
        return fill > 0 && fill < length && fillEnd(fill) - layout.endBeforeFill >= layout.middle;
    };
    QPixmap picture;
    FillLayout layout;
    if (known != m_fillLayouts.cend() && QPixmapCache::find(key, &picture)) {
        layout = *known;
    } else {
        // The style's drawing at a long fill that leaves room after its end.
        const int reference = length - std::max(8, length / 4);
        if (reference <= 0)
            return false;
        const QImage image = drawnByStyle(filledTo(reference));
        picture = QPixmap::fromImage(image);
        if (known != m_fillLayouts.cend()) {
            layout = *known; // the picture was dropped from the cache and is drawn again
        } else {
            // The run of equal lines around the fill's middle is the middle; the start lies
            // before it, and the end, with everything after it, follows it.
            const int lines = horizontal ? image.width() : image.height();
            const int probe = fillEnd(reference / 2);
            int first = probe;
            while (first > 0 && sameLines(image, first - 1, probe, horizontal, fromEnd))
                --first;
            int last = probe;
            while (last + 1 < lines && sameLines(image, last + 1, probe, horizontal, fromEnd))
                ++last;
            layout.middle = first;
            layout.end = last + 1;
            // Blending clear lines changes nothing: the end stops at the last line drawn on.
            int drawn = lines;
            while (drawn > layout.end && clearLine(image, drawn - 1, horizontal, fromEnd))
                --drawn;
            layout.endLength = drawn - layout.end;
            layout.endBeforeFill = fillEnd(reference) - layout.end;
            // The pictures must draw what the style draws: checked once against its own drawing
            // at the shortest fill they can draw, the longest one short of full, and the middle
            // of this bar's range (which also checks where the fill is taken to end). Should
            // they differ, as another version of the style might draw otherwise, the style
            // draws these bars.
            int shortest = 1;
            while (shortest < length && !composable(layout, shortest))
                ++shortest;
            QList<QStyleOptionProgressBar> checks;
            if (shortest < reference)
                checks = {filledTo(shortest), filledTo(length - 1)};
            QStyleOptionProgressBar halfway = bar;
            halfway.progress = int(bar.minimum + (qint64(bar.maximum) - bar.minimum) / 2);
            if (!checks.isEmpty() && halfway.progress > bar.minimum && composable(layout, fillLength(halfway, length)))
                checks.append(halfway);
            layout.usable = !checks.isEmpty();
            for (const QStyleOptionProgressBar &check : std::as_const(checks)) {
                QImage composed(image.size(), QImage::Format_ARGB32_Premultiplied);
                composed.setDevicePixelRatio(scale);
                composed.fill(Qt::transparent);
                QPainter p(&composed);
                drawFill(&p, QPointF(0, 0), picture, layout, fillEnd(fillLength(check, length)), horizontal, fromEnd);
                p.end();
                if (composed != drawnByStyle(check)) {
                    layout.usable = false;
                    break;
                }
            }
            // A few bars of a few sizes; the bound only matters for a run of many sizes.
            if (m_fillLayouts.size() >= 64)
                m_fillLayouts.clear();
            m_fillLayouts.insert(key, layout);
            if (!layout.usable)
                return false;
        }
        QPixmapCache::insert(key, picture);
    }
    const int fill = fillLength(bar, length);
    if (!composable(layout, fill))
        return false;
    drawFill(painter, frame.topLeft(), picture, layout, fillEnd(fill), horizontal, fromEnd);
    return true;
}

void AppStyle::drawFill(QPainter *painter, const QPointF &origin, const QPixmap &picture, const FillLayout &layout,
                        int fillEnd, bool horizontal, bool fromEnd)
{
    const QSize size = picture.size();
    const int lines = horizontal ? size.width() : size.height();
    const qreal ratio = picture.devicePixelRatio();
    // Lines copied one to one, never scaled: a scaled copy blends neighbouring pixels (with
    // smooth pixmap drawing) and takes the slow way.
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    const auto copy = [&](int to, int count, int from) {
        if (count <= 0)
            return;
        const QRect target = pictureLines(to, count, size, horizontal, fromEnd);
        painter->drawPixmap(QRectF(origin + QPointF(target.topLeft()) / ratio, QSizeF(target.size()) / ratio), picture,
                            QRectF(pictureLines(from, count, size, horizontal, fromEnd)));
    };
    const int endAt = fillEnd - layout.endBeforeFill;
    copy(0, layout.middle, 0);
    // The middle's lines are all alike: it is copied in pieces of the picture's middle.
    for (int at = layout.middle; at < endAt;) {
        const int count = std::min(endAt - at, layout.end - layout.middle);
        copy(at, count, layout.middle);
        at += count;
    }
    copy(endAt, std::min(layout.endLength, lines - endAt), layout.end);
    if (smooth)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void AppStyle::install()
{
    QApplication::setStyle(new AppStyle);
}
