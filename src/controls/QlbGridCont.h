#pragma once

#include "controls/DrawnGrid.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

class QDrag;
class QMimeData;

// The program picker grid: an owner-drawn list of bank-store programs, one (bank, program)
// pair per row in BN and PR, with one selected row (Row, -1 for none) and its own scroll bar
// in a 20-pixel column at the right edge. The owner supplies every cell's text through
// GetCaption and hears of a pick through ValueChanged.
//
// Style 1 is the two-column picker (22-pixel rows) of the genetics and morpher views; style 0
// the six-column list with 46-pixel rows, whose lower right part raises Pop.
//
// A press that selects a row with Alt, Shift or Ctrl (Command on macOS) held arms a program
// drag, which the first move of that press starts: the grid's (Index, Row) becomes the first
// source of a bank exchange and the drag carries the selected row's picture. Only style-0 grids
// take such a drag: the row under the pointer becomes the second source, and the drop exchanges
// the two bank slots. A plain click in a style-0 grid makes its selected row the first source.
class QlbGridCont : public DrawnGrid
{
    Q_OBJECT

public:
    explicit QlbGridCont(int style = 1, QWidget *parent = nullptr);

    // ---- What owners read and write ----
    qint64 Style = 0;
    QVector<qint64> BN; // bank of each row
    QVector<qint64> PR; // program of each row
    // The bank this grid stands for in an exchange; negative (as for every picker grid) makes
    // a source the exchange never takes.
    qint64 Index = -1;
    // The selecting press had a modifier held: its first move starts a program drag.
    bool drag_OBJ = false;

    // The MIME type of a grid's program drag, and what it carries: the tag and this run.
    static inline const QString DragMimeType = QStringLiteral("application/x-corvanel-grid-drag");
    static QByteArray dragPayload();
    static bool isGridDrag(const QMimeData &item);

    // Runs a prepared drag; by default QDrag::exec. Tests run it by hand.
    std::function<void(QDrag &drag)> ExecDrag;

    // The owner's text of a cell; no handler leaves the cell blank.
    std::function<QString(qint64 row, qint64 column)> GetCaption;

    void setRows(qint64 rows) { m_scroll.Rows = rows; }

    // ---- Layout ----
    // Stores the style and, for 0 or 1, applies its columns, row height and colours.
    void Set_Style(qint64 style);
    void SetMax();
    void Action() { reDraw(false); }
    void reDraw(bool erase);
    // The row under a point (x is not used).
    qint64 get_Row(qint64 x, qint64 y) const;
    // Moves the selection one row (-1 or 1) and tells the owner, as the arrow keys do.
    void Increment(qint64 step) override;

    // ---- Program drag ----
    // The picture of one row as it is drawn now (Width - 20 by the row height).
    QImage drawRow(qint64 row);
    // Notes (bank, program) as the first exchange source and drags the selected row from
    // (x, y): the item carries the row's picture and the grid-drag tag.
    void Bank_Drag_start(qint64 x, qint64 y, qint64 bank, qint64 program);
    // A grid drag dropped on this grid: exchanges the two noted sources (when both are bank
    // slots and differ). Any other item changes nothing.
    void Bank_Drag_End(const QMimeData &item);

    // ---- Contents ----
    void Populate_Bank(qint64 bank);
    // Every program of banks 0-7 whose layer A arpeggiator is on.
    void Populate_Arp();
    // Every program of banks 0-7 of the category (a stored category above 25 counts as 0).
    void Populate_Cat(qint64 category);
    // Copies of the last breeding's offspring, put into the scratch bank 8; nothing before the
    // first breeding.
    void Populate_FromKids();
    // The category chosen from a pop-up menu of the library's 26 category names; a dismissed
    // menu changes nothing.
    void Populate_Cat_Menu();

    // Paints the whole grid into g, as the paint event does: the rows for styles 0 and 1 (in
    // style 1 the frame under the ground below the rows), the scroll column on the page colour.
    void RepaintMe(QPainter &g) override;
    void RePaint(QPainter &g) { RepaintMe(g); }

    // The style's column settings (entries 0 to Cols).
    const std::array<qint64, 6> &textLefts() const { return m_textLefts; }
    const std::array<qint64, 6> &colWidths() const { return m_colWidth; }

signals:
    void ValueChanged(qint64 row);
    // Style 0 only: a plain press on the lower part of a row right of column 3's text.
    void Pop(qint64 row, qint64 column, qint64 x, qint64 y);
    // Style 0 only: a contextual press on a row.
    void Pop_Menu(qint64 row, qint64 column, qint64 x, qint64 y);
    void mouse_DoubleClick();

protected:
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;
    void releaseAt(QPoint at) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QString cellText(qint64 row, qint64 column) override;

private:
    void fillDone();

    Qt::KeyboardModifiers m_pressModifiers;
};
