#include "app/AppStyle.h"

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

namespace {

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
        || (element != CE_ProgressBar && element != CE_ProgressBarGroove)) {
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
        QProxyStyle::drawControl(CE_ProgressBarContents, &part, painter, widget);
        if (bar->textVisible) {
            part.rect = subElementRect(SE_ProgressBarLabel, bar, widget);
            QProxyStyle::drawControl(CE_ProgressBarLabel, &part, painter, widget);
        }
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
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

void AppStyle::install()
{
    QApplication::setStyle(new AppStyle);
}
