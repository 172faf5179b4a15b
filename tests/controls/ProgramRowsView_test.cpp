// What every program list shares, on a table view, a list view and a table widget: the drag
// manager's view of the rows, drags coming in and going out, the switch that stops presses and
// keys, the pointer entering; and the table's opening once and its row count.
#include "controls/ProgramRowsView.h"
#include "controls/ProgramTableView.h"
#include "core/app/ProgramDragItem.h"
#include "support/DragInto.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A table of plain black rows.
class TableRows : public ProgramTableView
{
public:
    // The table's row count goes through setRows; the last test shows this also empties the
    // selection without emitting selectionChanged.
    void fill(int count) { setRows(count); }
    // Each view moves its current index to column 0 of the row, which is a whole row in all three
    // views.
    void setListindex(int row) override { setCurrentIndex(model()->index(row, 0)); }
    // Counts calls to opened(); the last test expects 1 after the first show and after every later
    // Event_Open, hide and show.
    int opens = 0;

protected:
    void opened() override { ++opens; }
    // Fills every cell black; the tests check geometry and events, not pixels.
    void paintCell(QPainter &g, const QStyleOptionViewItem &option, int, int) override
    {
        g.fillRect(option.rect, Qt::black);
    }
};

// A list view over a list of strings.
class ListRows : public ProgramRowsView<QListView>
{
public:
    ListRows() { setModel(&m_rows); }
    // Replaces the whole string list with count copies of "x", so the model has exactly count
    // rows.
    void fill(int count) { m_rows.setStringList(QStringList(count, QStringLiteral("x"))); }
    void setListindex(int row) override { setCurrentIndex(model()->index(row, 0)); }

private:
    QStringListModel m_rows;
};

// A table widget of one column, as the phantom banks' lists are.
class WidgetRows : public ProgramRowsView<QTableWidget>
{
public:
    // With a single column, column 0 spans the row, as it does in the other two views.
    WidgetRows() { setColumnCount(1); }
    void fill(int count) { setRowCount(count); }
    void setListindex(int row) override { setCurrentIndex(model()->index(row, 0)); }
};

// Records what the shared plumbing asks of the list; refuses drops at one point.
template <class View>
class Probe : public View
{
public:
    // Extended selection lets select() add several ranges. Showing the view gives visualRect real
    // geometry, and for the table the first show opens it, so opens is already 1 at 231.
    Probe()
    {
        this->resize(200, 200);
        this->setSelectionMode(QAbstractItemView::ExtendedSelection);
        this->fill(20);
        this->show();
    }

    using View::startDrag;
    // Each row that fillRowDrag was asked about, in call order.
    QList<int> dragRows;
    // The value fillRowDrag returns; false by default.
    bool fillsDrag = false;
    // Starts outside the viewport, so no drop is refused until a test sets it to a row's point.
    QPoint refuseAt{-1, -1};
    // Each point refusesDropAt was asked about.
    QList<QPoint> askedAt;
    // The program payload of each drop handed on, in order.
    QList<QByteArray> dropped;
    int entered = 0;

    // Centre of the row's column 0 cell in viewport coordinates, the coordinates RowAt and the
    // drag events use.
    QPoint rowPoint(int row) { return this->visualRect(this->model()->index(row, 0)).center(); }

protected:
    bool fillRowDrag(QDrag &, int row) override
    {
        dragRows << row;
        return fillsDrag;
    }
    // Refuses only at exactly refuseAt; every other point is accepted.
    bool refusesDropAt(const QPoint &at, const QMimeData &, Qt::DropAction) override
    {
        askedAt << at;
        return at == refuseAt;
    }
    // Keeps the bytes under the program drag type, so a test can match them to the marker it sent.
    void takeDrop(const QMimeData &data, Qt::DropAction) override { dropped << data.data(ProgramDragItem::MimeType); }
    void pointerEntered() override { ++entered; }
};

template <class View>
class ProgramRowsViewTest : public ::testing::Test
{
protected:
    // Each test gets a fresh probe of the view under test: 20 rows, shown.
    Probe<View> list;

    // QItemSelectionModel::Select keeps earlier ranges, so repeated calls add up to a union.
    void select(int first, int last)
    {
        list.selectionModel()->select(QItemSelection(list.model()->index(first, 0), list.model()->index(last, 0)),
                                      QItemSelectionModel::Select);
    }

    // The marker is the only payload, so it comes back unchanged in Probe::dropped.
    static std::unique_ptr<QMimeData> programDrag(const QByteArray &marker)
    {
        auto data = std::make_unique<QMimeData>();
        data->setData(ProgramDragItem::MimeType, marker);
        return data;
    }

    // Enter, move and drop at the point as the platform sends them; whether each was accepted.
    DragInto::Outcome dragTo(const QPoint &at, const QMimeData &data)
    {
        return DragInto::at(*list.viewport(), at, data);
    }
};

using Views = ::testing::Types<TableRows, ListRows, WidgetRows>;
// Every typed test runs once for each of the three views in Views.
TYPED_TEST_SUITE(ProgramRowsViewTest, Views);

TYPED_TEST(ProgramRowsViewTest, AnswersTheDragManagerFromTheRowsAndTheSelection)
{
    auto &list = this->list;
    EXPECT_EQ(list.ListCount(), 20);
    // Overlapping ranges give each row once, in ascending order.
    this->select(9, 9);
    // Union of {9}, {4..7} and {2..5}: rows 4 and 5 are selected twice but are listed once, giving
    // 2,3,4,5,6,7,9.
    this->select(4, 7);
    this->select(2, 5);
    EXPECT_EQ(list.selectedRowList(), (QList<int>{2, 3, 4, 5, 6, 7, 9}));
    struct Case
    {
        int row;
        bool selected;
    };
    // -1 and 20 lie one before the first row and one past the last; 1 and 19 are in range but
    // unselected.
    for (const Case c : {Case{-1, false}, Case{1, false}, Case{2, true}, Case{9, true}, Case{19, false}, Case{20, false}})
        EXPECT_EQ(list.isSelectedRow(c.row), c.selected) << c.row;
    EXPECT_EQ(list.RowAt(list.rowPoint(3)), 3);
    EXPECT_EQ(list.RowAt(list.rowPoint(0)), 0);
    // With two rows left, a point two pixels above the bottom of the 200-high viewport lies below
    // them, so RowAt gives -1.
    list.fill(2);
    EXPECT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.RowAt(QPoint(10, list.viewport()->height() - 2)), -1);
}

TYPED_TEST(ProgramRowsViewTest, TakesProgramDragsOnlyAndHandsTheDropOn)
{
    auto &list = this->list;
    const QPoint at = list.rowPoint(1);
    const auto item = this->programDrag("one");
    // A program drag to row 1: enter, move and drop are all accepted, the payload is handed on,
    // and refusesDropAt is asked once, at that point.
    const auto result = this->dragTo(at, *item);
    EXPECT_TRUE(result.entered && result.moved && result.droppedIn);
    EXPECT_EQ(list.dropped, QList<QByteArray>{"one"});
    EXPECT_EQ(list.askedAt, QList<QPoint>{at});

    // Refused where the list says so: the move to that point is ignored.
    list.refuseAt = list.rowPoint(2);
    list.askedAt.clear();
    // Events are sent by hand here so that the enter and the move can be checked separately.
    QDragEnterEvent enter(list.refuseAt, Qt::CopyAction, item.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(list.viewport(), &enter);
    QDragMoveEvent move(list.refuseAt, Qt::CopyAction, item.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(list.viewport(), &move);
    // The enter is accepted even at the refused point; only the move is ignored, and refusesDropAt
    // is asked once.
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_FALSE(move.isAccepted());
    EXPECT_EQ(list.askedAt, QList<QPoint>{list.refuseAt});
    // A leave ends the drag that this enter began, before the next drag starts.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(list.viewport(), &leave);

    // Anything else is refused everywhere and never reaches the list.
    QMimeData text;
    text.setText(QStringLiteral("Piano"));
    list.askedAt.clear();
    const auto other = this->dragTo(at, text);
    // Text without the program type is refused at every step, refusesDropAt is never called, and
    // dropped still holds only "one".
    EXPECT_FALSE(other.entered || other.moved || other.droppedIn);
    EXPECT_TRUE(list.askedAt.isEmpty());
    EXPECT_EQ(list.dropped.size(), 1);
}

TYPED_TEST(ProgramRowsViewTest, ARowDragStartsFromTheCurrentRowWhenTheListFillsIt)
{
    auto &list = this->list;
    // Clears the current index without touching the selection; with no current row, fillRowDrag is
    // not called.
    list.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    list.startDrag(Qt::CopyAction);
    EXPECT_TRUE(list.dragRows.isEmpty()) << "no current row";
    // With row 6 current, fillRowDrag is asked for row 6 alone, even though it returns false.
    list.setCurrentIndex(list.model()->index(6, 0));
    list.startDrag(Qt::CopyAction);
    EXPECT_EQ(list.dragRows, QList<int>{6});
}

TYPED_TEST(ProgramRowsViewTest, WhileItTakesNoPressesClicksAndKeysChangeNothingButDropsLand)
{
    auto &list = this->list;
    list.setFocus();
    list.setCurrentIndex(list.model()->index(3, 0));
    // setCurrentIndex at 198 also selected row 3. With presses off, the click on row 5 and the
    // double click on row 6 leave only row 3 selected.
    list.setTakesPresses(false);
    EXPECT_FALSE(list.takesPresses());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.rowPoint(5));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.rowPoint(6));
    EXPECT_EQ(list.selectedRowList(), QList<int>{3});
    // The key goes unaccepted and the current row stays 3.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&list, &down);
    EXPECT_FALSE(down.isAccepted());
    EXPECT_EQ(list.currentIndex().row(), 3);
    const auto item = this->programDrag("dropped");
    // Drops still land while presses are off.
    EXPECT_TRUE(this->dragTo(list.rowPoint(1), *item).droppedIn);
    EXPECT_EQ(list.dropped, QList<QByteArray>{"dropped"});

    // With presses back on, the click replaces the selection with row 5, and Down moves the
    // current row from 5 to 6.
    list.setTakesPresses(true);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.rowPoint(5));
    EXPECT_EQ(list.selectedRowList(), QList<int>{5});
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&list, &again);
    EXPECT_EQ(list.currentIndex().row(), 6);
}

TYPED_TEST(ProgramRowsViewTest, ThePointerEnteringIsPassedOn)
{
    auto &list = this->list;
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The enter event goes to the view itself; pointerEntered runs once.
    QCoreApplication::sendEvent(&list, &enter);
    EXPECT_EQ(list.entered, 1);
}

TEST(ProgramTableViewTest, OpensOnceAndResetsItsRowsWithoutASelectionChange)
{
    Probe<TableRows> table;
    EXPECT_EQ(table.opens, 1) << "the first show opens it";
    EXPECT_TRUE(table.isOpen());
    // Calling Event_Open after opening, then hiding and showing, leaves opens at 1.
    table.Event_Open();
    table.hide();
    table.show();
    EXPECT_EQ(table.opens, 1);

    // At height 32, row 1 starts at y 32, and the one column spans the viewport width.
    table.setRowHeight(32);
    EXPECT_EQ(table.RowHeight(), 32);
    EXPECT_EQ(table.visualRect(table.model()->index(1, 0)), QRect(0, 32, table.viewport()->width(), 32));
    EXPECT_EQ(table.visualRect(table.model()->index(0, 0)).width(), table.viewport()->width())
        << "the one column fills the width";

    // Row 4 is selected before the spy starts. Refilling with 7 rows empties the selection without
    // any selectionChanged signal.
    table.selectionModel()->select(table.model()->index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QSignalSpy changes(table.selectionModel(), &QItemSelectionModel::selectionChanged);
    table.fill(7);
    EXPECT_EQ(table.ListCount(), 7);
    EXPECT_TRUE(table.selectedRowList().isEmpty());
    EXPECT_EQ(changes.count(), 0);

    TableRows unshown;
    EXPECT_EQ(unshown.opens, 0);
    // A view that was never shown is opened by its first Event_Open only; the second call does
    // nothing more.
    unshown.Event_Open();
    unshown.Event_Open();
    EXPECT_EQ(unshown.opens, 1) << "the first call opens it";
}

} // namespace
