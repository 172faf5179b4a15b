#pragma once

#include "phantom/PhantomNameList.h"

#include <QColor>

// The program list of the Phantom Banks window: 128 rows, row r showing program r of the phantom
// or factory bank on display (the store's PHAN_P(r)); the store fills and rewrites the rows.
// Columns: number, name, category, and the send picture. A click in the send column sends the
// program to the instrument's edit buffer and shows it in the editor; a click in the category
// column offers the categories; a double-click renames the selected program in place; a
// contextual click offers the store's program menu; rows are dragged out and programs dropped
// in through the program drag manager.
class PhantomProgListClass : public PhantomNameList
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 22;
    static constexpr int CategoryColumn = 2;
    static constexpr int SendColumn = 3;

    explicit PhantomProgListClass(QWidget *parent = nullptr);

    // Row backgrounds: the stripes by row number, and the highlight of a selected row.
    static QColor stripe(int row) { return QColor::fromRgb(row % 2 == 0 ? 0x353535 : 0x242424); }
    static QColor highlight() { return QColor::fromRgb(0x0093D9); }
    // The text colour of a cell: black on a highlighted row's number and name, else by column.
    static QColor textColour(bool highlighted, int column);

    // A click at the row and column: false lets the list's own handling (selection) follow.
    // Nothing while received data is applied or outside the rows; a row without a name takes
    // the click and does nothing.
    bool Event_CellClick(int row, int column);
    // A double-click: the name cell of the selected program becomes editable and its editor
    // opens; the cell an earlier double-click made editable is set back first.
    void Event_DoubleClick() override;
    // The edited name changed: the cell holds it and the store renames that row's program.
    void Event_CellTextChange(int row, int column, const QString &text) override;
    // The edit ended: the name cell of Lastrow is ordinary again and shows the name as stored.
    void Event_CellLostFocus() override;

signals:
    // After a click in the send column: "Sent: " and the program's name.
    void updateStatus(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Through the program drag manager: a row dragged out, the row under a program drag coming
    // in, the program dropped.
    bool fillRowDrag(QDrag &drag, int row) override;
    bool refusesDropAt(const QPoint &at, const QMimeData &data, Qt::DropAction action) override;
    void takeDrop(const QMimeData &data, Qt::DropAction action) override;

private:
    // Makes the row the only selected one unless it is selected already.
    void makeCurrent(int row);
};
