/*
 * Keeps the scroll arithmetic for the drawn lists. Max, TopIndex and Value are linked: SetMax
 * derives Max and scrollVisible from Rows and the lines that fit. setTopIndex and SetPosition both
 * call SetMax, and SetPosition makes TopIndex follow Value. press, dragThumb and wheel turn input
 * into position changes and report whether the list moved.
 */
#include "controls/GridScrollModel.h"

#include "controls/Back_Module.h"
#include "controls/ScrollGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The travel of the thumb's top: the track less the thumb.
constexpr qint64 FixedHeights = 2 * GridScrollModel::ArrowHeight + GridScrollModel::ThumbHeight; // 74
// From the top of the list to the middle of a thumb at position 0.
constexpr qint64 ThumbGrab = GridScrollModel::ArrowHeight + GridScrollModel::ThumbHeight / 2;   // 37

} // namespace

qint64 GridScrollModel::visibleLines() const
{
    if (RowHeight <= 0)
        return 0;
    // Height 200 with RowHeight 18 gives 11 lines; lastFullLine gives trunc(10.1) = 10.
    return qint64(std::trunc(double(Height) / double(RowHeight)));
}

qint64 GridScrollModel::lastFullLine() const
{
    if (RowHeight <= 0)
        return -1;
    return qint64(std::trunc(double(Height) / double(RowHeight) - 1.0));
}

qint64 GridScrollModel::rowAt(qint64 y) const
{
    if (RowHeight <= 0 || Rows <= 0)
        return Rows > 0 ? 0 : -1;
    qint64 r = qint64(std::trunc(double(TopIndex) + double(y) / double(RowHeight)));
    if (r < 0)
        r = 0;
    if (r > Rows - 1)
        r = Rows - 1;
    return r;
}

void GridScrollModel::SetMax()
{
    Max = Rows - 1;
    const qint64 v = visibleLines();
    // Rows 30 with 11 lines: Max 29 is not below 11, so the bar shows and Max becomes 30 - 11 + 1
    // = 20. With Rows 10, Max stays 9 and the bar hides.
    if (Max < v) {
        scrollVisible = false;
        return;
    }
    scrollVisible = true;
    Max = Rows - v + 1;
}

void GridScrollModel::setTopIndex(qint64 n)
{
    const qint64 v = visibleLines();
    if (Rows < v || n < 0)
        TopIndex = 0;
    else
        TopIndex = std::min(n, Rows - v + 1);
    SetMax();
}

bool GridScrollModel::SetPosition(qint64 n)
{
    // One test runs before the clamp and one after, so a request past the range on a bar already
    // at that end also reports no move.
    if (n == Value)
        return false;
    n = std::max<qint64>(0, std::min(n, Max));
    if (n == Value)
        return false;
    Value = n;
    SetMax();
    TopIndex = Value;
    return true;
}

bool GridScrollModel::Increase(qint64 step)
{
    return SetPosition(ScrollGeometry::ClampToRange(Value + step, Max));
}

qint64 GridScrollModel::CalculateTop() const
{
    return ScrollGeometry::ThumbOffset(Value, ScrollGeometry::UnitStep(Height - FixedHeights, Max));
}

void GridScrollModel::resetTop()
{
    // setTopIndex refreshes Max before SetPosition clamps with it.
    Value = -999;
    setTopIndex(0);
    SetPosition(TopIndex);
}

GridScrollModel::BarPress GridScrollModel::press(qint64 y)
{
    if (!scrollVisible)
        return BarPress::Ignored;
    // Max is refreshed first so the thumb offset fits the current Height and Rows.
    SetMax();
    const qint64 t = CalculateTop();
    // The order is arrows, then the track above the thumb, then the track below, else the thumb.
    // With Height 200 and t = 63, y 16-78 pages up, 122-184 pages down and 79-121 takes the thumb.
    if (y < ArrowHeight)
        return Increase(-LargeChange) ? BarPress::Moved : BarPress::Ignored;
    if (y > Height - ArrowHeight)
        return Increase(LargeChange) ? BarPress::Moved : BarPress::Ignored;
    if (y < ArrowHeight + t)
        return Increase(-TrackPage) ? BarPress::Moved : BarPress::Ignored;
    if (y > ArrowHeight + t + ThumbHeight)
        return Increase(TrackPage) ? BarPress::Moved : BarPress::Ignored;
    return BarPress::Thumb;
}

bool GridScrollModel::dragThumb(qint64 y)
{
    const auto position = ScrollGeometry::DragValue(y, ThumbGrab, ScrollGeometry::UnitStep(Height - FixedHeights, Max));
    if (!position)
        return false;
    return SetPosition(*position);
}

bool GridScrollModel::wheel(int deltaY, bool overBar)
{
    if (!scrollVisible || deltaY == 0)
        return false;
    if (overBar)
        return Increase(deltaY < 0 ? 1 : -1);
    // Over the rows the top moves one row, then SetPosition clamps it to Max and reports whether
    // it moved.
    setTopIndex(TopIndex + (deltaY < 0 ? -1 : 1));
    return SetPosition(TopIndex);
}

void GridScrollModel::paintBar(QPainter &g, int width) const
{
    if (!scrollVisible)
        return;
    const int left = width - int(BarWidth);
    const int track = int(Height - 2 * ArrowHeight);
    const int top = int(ArrowHeight);
    g.fillRect(left, top, int(BarWidth), track, QColor::fromRgb(0x454545));
    g.setPen(QColor::fromRgb(0x858585));
    g.setBrush(Qt::NoBrush);
    g.drawRect(left, top, int(BarWidth) - 1, track - 1);
    g.save();
    // The clip keeps the thumb inside the track; the arrows are drawn afterwards, over the track's
    // ends.
    g.setClipRect(left, top, int(BarWidth), track);
    g.drawImage(QPoint(left, top + int(CalculateTop())), Back_Module::Picture(QStringLiteral("Thumb_Ver.bmp")));
    g.restore();
    g.drawImage(QPoint(left, 0), Back_Module::Picture(QStringLiteral("Top_Ver.png")));
    g.drawImage(QPoint(left, int(Height - ArrowHeight)), Back_Module::Picture(QStringLiteral("Bottom_Ver.png")));
}
