#pragma once

#include "controls/ProgramRowsView.h"

#include <functional>

class QPainter;
class QStyleOptionViewItem;

// The bank lists' table: rows without text in one column that fills the width, no headers and
// no grid, every row as high as the list's row height and painted by the list itself
// (paintCell), black below the last row. The rows are only a count. The list opens once, on its
// first show or its first Event_Open, and then runs its own opening (opened).
class ProgramTableView : public ProgramRowsView<QTableView>
{
    Q_OBJECT
public:
    explicit ProgramTableView(QWidget *parent = nullptr);
    ~ProgramTableView() override;

    // A row drag is about to start from the row: the owner fills the drag's data and answers
    // whether it starts. Without an answer no drag starts.
    std::function<bool(QDrag &drag, int row)> DragRow;

    // The default row height in pixels.
    int RowHeight() const;
    void setRowHeight(int height);
    // Redraws every row.
    void RefreshMe();

    void Event_Open();
    bool isOpen() const { return m_opened; }

protected:
    bool fillRowDrag(QDrag &drag, int row) override;
    // The list's opening, run once.
    virtual void opened() {}
    // Paints one cell inside option.rect; the painter's state is saved around the call.
    virtual void paintCell(QPainter &g, const QStyleOptionViewItem &option, int row, int column) = 0;

    // The row count: setRows replaces every row (no row stays selected, and no selection
    // change is raised), appendRows adds rows below the last.
    void setRows(int count);
    void appendRows(int count);

    void showEvent(QShowEvent *event) override;

private:
    class Rows;
    class Painter;

    Rows *m_rows;
    bool m_opened = false;
};
