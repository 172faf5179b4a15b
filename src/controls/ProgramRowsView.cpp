/*
 * Implements the behaviour the program lists share on three Qt views as one template, instantiated
 * at the end for the types the header declares extern. The DragList queries read the row count and
 * selection from the view's model and selection model. Row drags start in startDrag and are filled
 * by the list's fillRowDrag. An incoming drag is checked with takesDrag on enter, move and drop,
 * while refusesDropAt is asked only during the move and takeDrop runs once a drop is accepted.
 * m_takesPresses blocks presses, double clicks and keys, but not drags.
 */
#include "controls/ProgramRowsView.h"

#include "core/app/ProgramDragItem.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>
#include <vector>

template <class View>
ProgramRowsView<View>::ProgramRowsView(QWidget *parent) : View(parent)
{
    // Rows are dragged out through the list; what is dropped in the list decides.
    this->setDragEnabled(true);
    this->setDragDropMode(QAbstractItemView::DragDrop);
    // No drop indicator is drawn between rows.
    this->setDropIndicatorShown(false);
}

template <class View>
int ProgramRowsView<View>::ListCount() const
{
    // A view without a model counts as empty.
    return this->model() ? this->model()->rowCount() : 0;
}

template <class View>
bool ProgramRowsView<View>::isSelectedRow(int row) const
{
    // A row outside 0 to count-1 is false before the selection model is asked.
    return row >= 0 && row < ListCount() && this->selectionModel()->isRowSelected(row, {});
}

template <class View>
QList<int> ProgramRowsView<View>::selectedRowList() const
{
    const int count = ListCount();
    // One flag per row, so overlapping ranges mark a row only once: ranges 2 to 5 and 4 to 7 with
    // a count of 6 give 2, 3, 4, 5.
    std::vector<bool> selected(size_t(std::max(count, 0)), false);
    for (const QItemSelectionRange &range : this->selectionModel()->selection()) {
        // Ranges under a child index are skipped; only top-level rows count.
        if (range.parent().isValid())
            continue;
        const int first = std::max(range.top(), 0);
        // Each range is clipped to the rows that exist.
        const int last = std::min(range.bottom(), count - 1);
        for (int r = first; r <= last; ++r)
            selected[size_t(r)] = true;
    }
    QList<int> rows;
    for (int r = 0; r < count; ++r) {
        if (selected[size_t(r)])
            rows.append(r);
    }
    return rows;
}

template <class View>
int ProgramRowsView<View>::RowAt(const QPoint &at) const
{
    const QModelIndex index = this->indexAt(at);
    // Points outside any row give -1.
    return index.isValid() ? index.row() : -1;
}

template <class View>
bool ProgramRowsView<View>::fillRowDrag(QDrag &, int)
{
    return false;
}

template <class View>
bool ProgramRowsView<View>::takesDrag(const QMimeData &data) const
{
    return ProgramDragItem::isProgramDrag(data);
}

template <class View>
bool ProgramRowsView<View>::refusesDropAt(const QPoint &, const QMimeData &, Qt::DropAction)
{
    return false;
}

template <class View>
void ProgramRowsView<View>::takeDrop(const QMimeData &, Qt::DropAction)
{
}

template <class View>
bool ProgramRowsView<View>::viewportEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    // Presses and double clicks are accepted and consumed so the view neither selects nor starts a
    // drag; other viewport events still reach the view.
    if (!m_takesPresses && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        event->accept();
        return true;
    }
    return View::viewportEvent(event);
}

template <class View>
void ProgramRowsView<View>::keyPressEvent(QKeyEvent *event)
{
    if (!m_takesPresses) {
        // Ignoring the key lets it go on to the parent widgets.
        event->ignore();
        return;
    }
    View::keyPressEvent(event);
}

template <class View>
void ProgramRowsView<View>::enterEvent(QEnterEvent *event)
{
    View::enterEvent(event);
    // The view handles the enter first, then the list's hook runs.
    pointerEntered();
}

template <class View>
void ProgramRowsView<View>::startDrag(Qt::DropActions)
{
    const QModelIndex current = this->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    // Without a current row no drag starts.
    if (row < 0)
        return;
    auto *drag = new QDrag(this);
    // The drag gets empty mime data for fillRowDrag to fill; a refused drag is deleted here so no
    // unused QDrag stays parented to the list.
    drag->setMimeData(new QMimeData);
    if (!fillRowDrag(*drag, row)) {
        delete drag;
        return;
    }
    // The actions the view offers are not used: the drag always allows copy and move, with copy as
    // the default.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

template <class View>
void ProgramRowsView<View>::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data && takesDrag(*data))
        event->acceptProposedAction();
    else
        event->ignore();
}

template <class View>
void ProgramRowsView<View>::dragMoveEvent(QDragMoveEvent *event)
{
    const QMimeData *data = event->mimeData();
    // A move is refused when the data is missing, not taken, or refused at that point; ignoring it
    // marks that point as no drop target.
    if (!data || !takesDrag(*data) || refusesDropAt(event->position().toPoint(), *data, event->proposedAction())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

template <class View>
void ProgramRowsView<View>::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // The drop checks takesDrag again but not refusesDropAt.
    if (!data || !takesDrag(*data)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drop is accepted before takeDrop runs, so the source sees the proposed action whatever
    // takeDrop does.
    takeDrop(*data, event->proposedAction());
}

// These explicit instantiations provide the code for the header's extern template declarations.
template class ProgramRowsView<QTableView>;
template class ProgramRowsView<QListView>;
template class ProgramRowsView<QTableWidget>;
