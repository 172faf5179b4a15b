/*
 * Derives a scroll bar's range and visibility from a table view's rows and moves the view to the
 * bar's value.
 */
#include "controls/ScrollListLink.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <limits>

namespace ScrollListLink {

Range ForList(qint64 rowCount, qint64 listHeight, qint64 rowHeight)
{
    // Example: 20 rows, a list 200 high and rows 20 high give 10 rows that fit, max 19 - 10 + 2 =
    // 11, and visible because 19 >= 10.
    const qint64 rows = rowHeight < 1 ? 0 : static_cast<qint64>(static_cast<double>(listHeight) / static_cast<double>(rowHeight));
    Range r;
    r.max = rowCount - 1;
    r.visible = r.max >= rows;
    r.max = r.max - rows + 2;
    return r;
}

Range ForList(const QTableView &list)
{
    const qint64 rowCount = list.model() ? list.model()->rowCount() : 0;
    return ForList(rowCount, list.height(), list.verticalHeader()->defaultSectionSize());
}

void ScrollTo(QTableView &list, qint64 topRow)
{
    qint64 position = topRow;
    // In per-pixel mode the view's scroll bar counts pixels, so rows are multiplied by the row
    // height; the result is clamped to int.
    if (list.verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
        position = topRow * list.verticalHeader()->defaultSectionSize();
    position = std::clamp<qint64>(position, 0, std::numeric_limits<int>::max());
    list.verticalScrollBar()->setValue(static_cast<int>(position));
}

} // namespace ScrollListLink
