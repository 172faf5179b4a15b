#pragma once

#include <QList>
#include <QPoint>

// What the program drag manager needs of a program list: its rows, which of them are selected,
// the row at a point of the list, and selecting one row after a drop. The bank lists, and the
// library, offspring and phantom lists when they come, implement it.
class DragList
{
public:
    virtual ~DragList() = default;

    virtual int ListCount() const = 0;
    virtual bool isSelectedRow(int row) const = 0;
    // The selected rows in ascending order. Lists that know their selection as ranges answer
    // without asking row by row.
    virtual QList<int> selectedRowList() const
    {
        QList<int> rows;
        const int count = ListCount();
        for (int i = 0; i < count; ++i) {
            if (isSelectedRow(i))
                rows.append(i);
        }
        return rows;
    }
    // The row at the point (in the list's own coordinates), -1 where there is no row.
    virtual int RowAt(const QPoint &at) const = 0;
    // Selects the row alone (-1: none) without acting on the selection.
    virtual void setListindex(int row) = 0;
};
