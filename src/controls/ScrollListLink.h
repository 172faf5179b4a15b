#pragma once

#include <QtGlobal>

class QTableView;

// A scroll bar bound to a list: the bar's range follows the list's rows and
// the list's top row follows the bar.
namespace ScrollListLink {

struct Range {
    qint64 max = 0;     // the bar's Max: row count + 1 - rows that fit
    bool visible = false; // more rows than fit (row count - 1 >= rows that fit)
};

// The range for a list of rowCount rows, listHeight high, whose rows are
// rowHeight high. Rows that fit: listHeight / rowHeight in floating point,
// truncated (none for a row height below 1).
Range ForList(qint64 rowCount, qint64 listHeight, qint64 rowHeight);

// The same for a list view (rows of its model, its height, its default row height).
Range ForList(const QTableView &list);

// Makes row topRow the list's top visible row (the list keeps it in its range).
void ScrollTo(QTableView &list, qint64 topRow);

} // namespace ScrollListLink
