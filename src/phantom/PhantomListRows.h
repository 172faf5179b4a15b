#pragma once

#include <QItemSelectionModel>
#include <QList>
#include <QTableWidget>

#include <algorithm>

// Row selection of the lists bound to the phantom bank store. Every change goes through the
// list's selection model, so the list raises its selection change as for a click.
namespace PhantomListRows {

// The selected rows, ascending.
inline QList<int> selected(const QTableWidget &list)
{
    QList<int> rows;
    if (const QItemSelectionModel *model = list.selectionModel()) {
        for (const QModelIndex &index : model->selectedIndexes())
            rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The lowest selected row, -1 when none.
inline int first(const QTableWidget &list)
{
    const QList<int> rows = selected(list);
    return rows.isEmpty() ? -1 : rows.first();
}

// Selects rows first .. first + count - 1 (those the list has) and nothing else; a first row
// the list does not have selects nothing.
inline void selectRun(QTableWidget &list, qint64 firstRow, qint64 count = 1)
{
    QItemSelectionModel *model = list.selectionModel();
    if (!model)
        return;
    if (firstRow < 0 || firstRow >= list.rowCount() || count < 1) {
        model->clearSelection();
        return;
    }
    const qint64 last = std::min<qint64>(firstRow + count - 1, list.rowCount() - 1);
    const QItemSelection run(list.model()->index(int(firstRow), 0), list.model()->index(int(last), 0));
    model->select(run, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    model->setCurrentIndex(list.model()->index(int(firstRow), 0), QItemSelectionModel::NoUpdate);
}

} // namespace PhantomListRows
