/*
 * Centres windows on the primary screen and picks pen colours for list cells, depending on whether
 * the palette is dark or light.
 */
#include "controls/WindowUtils.h"

#include "core/app/Declaration_Module.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace Declaration_Module {

void CenterWithSize(QWidget *window)
{
    if (!window)
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect();
    const int w = window->width();
    const int h = window->height();
    window->show();
    // Example: with 1080 available rows and a 400-row window, (1080 - 400) / 2 = 340; a 1200-row
    // window gives -60, which AssertSize receives together with the range 0 to the available
    // height.
    const qint64 top = AssertSize(qint64((double(avail.height()) - h) / 2.0), 0, avail.height());
    const qint64 left = AssertSize(qint64((double(avail.width()) - w) / 2.0), 0, avail.width());
    // The available area need not start at 0, so its origin is added.
    window->move(avail.x() + int(left), avail.y() + int(top));
}

} // namespace Declaration_Module

namespace Additions_Module {
namespace {

// In the dark palette only column 0 gets a fixed colour. In the light palette the selected row is
// black in every column; other rows get the number colour in column 0 and white elsewhere.
std::optional<QColor> cellTextColor(qint64 row, qint64 selectedRow, qint64 column, QRgb lightNumberColor)
{
    if (isDarkAppearance()) {
        if (column == 0)
            return QColor(QRgb(0xB58B0F));
        return std::nullopt;
    }
    if (row == selectedRow)
        return QColor(QRgb(0x000000));
    return column == 0 ? QColor(lightNumberColor) : QColor(QRgb(0xFFFFFF));
}

void applyCellText(QPainter &g, qint64 row, qint64 selectedRow, qint64 column, QRgb lightNumberColor)
{
    if (const auto color = cellTextColor(row, selectedRow, column, lightNumberColor))
        g.setPen(*color);
}

} // namespace

bool isDarkAppearance()
{
    // Lightness runs from 0 to 255, so below 128 counts as dark.
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

void Top_CellText(QPainter &g, qint64 row, qint64 selectedRow, qint64 column)
{
    applyCellText(g, row, selectedRow, column, 0xFCD381);
}

void Kid_CellText(QPainter &g, qint64 row, qint64 selectedRow, qint64 column)
{
    applyCellText(g, row, selectedRow, column, 0x8BBEF1);
}

} // namespace Additions_Module
