#pragma once

#include "controls/ProgramTableView.h"

#include <functional>
#include <vector>

class QDrag;
class QMimeData;
class QPainter;

// A list of bank programs: every row stands for one slot of the bank store and holds no text;
// the owner paints each row from the slot's program. The list records the slot of the rows
// it adds itself (BANK, PROG), turns selection changes and clicks into requests to its owner
// (ACTION, Pop_Menu, Pop_Cat) and asks the owner for the slot of a row (get_BankNo,
// get_ProgNo). An owner's function left empty is skipped; an unanswered question gives 0.
//
// A selection set from code (setListindex) raises no ACTION: program selection sets the
// selection of every bank list, among them the one whose ACTION started it.
class List_Box_Class : public ProgramTableView
{
    Q_OBJECT
public:
    explicit List_Box_Class(QWidget *parent = nullptr);
    ~List_Box_Class() override;

    // Rows whose slot is recorded: 0 to 10000.
    static constexpr int RecordedRows = 10001;

    // True only while setListindex changes the selection.
    bool blocked = false;
    // The bank (0-7) and program (0-127) of row r, written by Add_Row and the fills. Entries at
    // or past the row count keep what an earlier fill left there.
    std::vector<int> BANK;
    std::vector<int> PROG;

    // Requests and questions to the owner.
    std::function<void(int bank, int program)> ACTION;
    std::function<void()> OpenMe;
    std::function<void(int bank, int program, int x, int y)> Pop_Menu;
    std::function<void(int bank, int program, int x, int y)> Pop_Cat;
    std::function<int(int row)> get_BankNo;
    std::function<int(int row)> get_ProgNo;

    // The owner's painting of a row: the background step, then the text step, each with the
    // row's rectangle in the painter's coordinates. True means the owner painted it and the
    // list draws nothing of its own for that step.
    std::function<bool(QPainter &g, int row, int column, const QRect &cell)> CellBackgroundPaint;
    std::function<bool(QPainter &g, int row, int column, const QRect &cell)> CellTextPaint;
    // A row drag (DragRow of the table) asks the owner to fill the drag.
    // Drags carry a program drag item (the only kind the list takes).
    // A drag moves over the list at (x, y): true refuses the drop.
    std::function<bool(int x, int y, const QMimeData &data, Qt::DropAction action)> DragOver;
    std::function<void(const QMimeData &data, Qt::DropAction action)> DropObject;

    // The selected row, -1 when none.
    int ListIndex() const;

    // Selects the row (-1: none) without raising ACTION, scrolls it into view, and redraws.
    void setListindex(int row) override;
    // Row height 48 (mode 0), 20 (mode 1) or 32 (any other mode), then a redraw.
    void Change_View(int mode);
    // Appends one row and records its slot.
    void Add_Row(int bank, int program);
    // Appends count rows at once without recording slots (owners that answer the questions).
    void AppendRows(int count);
    // Removes every row: no row stays selected and no ACTION is raised.
    void DeleteAllRows();

    // The fills: every row is removed first, then the slots that pass are appended, bank 0 to
    // 7 and within each bank program 0 to 127.
    void Populate_Cat(int category);
    void Populate_Bank(int bank);
    void Populate_Arp();
    void Populate_Unison();

    // The list's own events. Event_Open (of the table) runs once, on the first show or the
    // first call: it takes the row height of the view mode, then raises OpenMe.
    void Event_Change();
    // A click on a cell at (x, y) from the cell's top left; contextual for the context-menu
    // click. False: the list's own click handling goes on.
    bool Event_CellClick(int row, int column, int x, int y, bool contextual);

protected:
    void opened() override;
    void paintCell(QPainter &g, const QStyleOptionViewItem &option, int row, int column) override;
    bool refusesDropAt(const QPoint &at, const QMimeData &data, Qt::DropAction action) override;
    void takeDrop(const QMimeData &data, Qt::DropAction action) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    template <typename Test>
    void populateAll(Test test);
};
