#pragma once

#include "core/app/DragList.h"

#include <QListView>
#include <QTableView>
#include <QTableWidget>

class QDrag;
class QMimeData;

// What every list of programs shares, on top of its Qt item view (a table view for the bank
// lists, a list view for the library, a table widget for the phantom banks' lists): the program
// drag manager's view of the rows, the dragging of rows out and of programs in, the pointer
// entering, and the switch that makes the list ignore presses while its window is not the
// active one.
//
// A row drag starts from the current row; the list's fillRowDrag fills the drag and answers
// whether it starts. A drag coming in is taken when takesDrag says so (program drags by
// default); refusesDropAt may still refuse it at a point, and a drop hands its data to
// takeDrop.
template <class View>
class ProgramRowsView : public View, public DragList
{
public:
    explicit ProgramRowsView(QWidget *parent = nullptr);

    // The program drag manager's view of the list.
    int ListCount() const override;
    bool isSelectedRow(int row) const override;
    // From the selection's ranges, which may overlap: each row once, in ascending order.
    QList<int> selectedRowList() const override;
    // The row at a point of the viewport, -1 where there is no row.
    int RowAt(const QPoint &at) const override;

    // While false the list ignores presses, double clicks and keys (its window is not the
    // active one); drops still land.
    void setTakesPresses(bool takes) { m_takesPresses = takes; }
    bool takesPresses() const { return m_takesPresses; }

protected:
    // The list's own answers, each with the plain list's default.
    virtual bool fillRowDrag(QDrag &drag, int row);
    virtual bool takesDrag(const QMimeData &data) const;
    virtual bool refusesDropAt(const QPoint &at, const QMimeData &data, Qt::DropAction action);
    virtual void takeDrop(const QMimeData &data, Qt::DropAction action);
    virtual void pointerEntered() {}

    // While the list takes no presses, a press or double click on the viewport stops here and a
    // key is ignored (so it goes to the window).
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool m_takesPresses = true;
};

extern template class ProgramRowsView<QTableView>;
extern template class ProgramRowsView<QListView>;
extern template class ProgramRowsView<QTableWidget>;
