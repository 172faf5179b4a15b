/*
 * Draws the toolbar extension icons itself, in the button text colour, and leaves every other
 * standard icon to the base style.
 */
#include "app/AppStyle.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace {

// Two chevrons pointing right (a horizontal bar's extension) or down (a vertical one).
QIcon extensionIcon(bool horizontal, const QColor &colour)
{
    QIcon icon;
    // One image each at 16 and 32 pixels goes into the icon; the path is drawn in 16-unit
    // coordinates and then scaled, so at 32 pixels each unit is 2 pixels.
    for (int size : {16, 32}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        if (!horizontal) {
            // Rotating 90 degrees about the origin swings the drawing into negative x; shifting by
            // 16 first brings it back into the image and turns the right-pointing chevrons to
            // point down.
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

void AppStyle::install()
{
    QApplication::setStyle(new AppStyle);
}
