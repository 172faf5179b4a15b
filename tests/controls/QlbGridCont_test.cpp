// The program picker grid: its scroll model through presses, the wheel, the thumb and the
// arrow keys, the selection rules, and the fills from the bank store.
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "core/app/App_DoubleClick.h"
#include "core/app/Bank_Module.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_MW_Kid.h"
#include "core/app/Session.h"
#include "controls/QlbGridCont.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/ProgramLayout.h"
#include "support/ProgramImages.h"
#include "support/FakeMenuPresenter.h"

#include <cstdlib>
#include <memory>

namespace {

// A style-1 picker of the morpher's size (or another height) with n rows of bank 0.
struct Grid {
    QlbGridCont grid{1};
    QStringList log;

    explicit Grid(int height = 222, qint64 rows = 128)
    {
        grid.resize(210, height);
        grid.Populate_Bank(0);
        grid.setRows(rows);
        grid.SetMax();
        QObject::connect(&grid, &QlbGridCont::ValueChanged, [this](qint64 r) { log << QStringLiteral("ValueChanged %1").arg(r); });
    }

    // A press at (x, y) that is never the second half of a double press.
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        App::DB_X() = -100;
        App::DB_Y() = -100;
        App::m_Ticks() = 0;
        QTest::mousePress(&grid, button, {}, QPoint(x, y));
        QTest::mouseRelease(&grid, button, {}, QPoint(x, y));
    }
    void dragThumb(int y)
    {
        App::DB_X() = -100;
        App::m_Ticks() = 0;
        const int t = 16 + int(grid.scroll().CalculateTop()) + 20;
        QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(200, t));
        QMouseEvent move(QEvent::MouseMove, QPointF(200, y), grid.mapToGlobal(QPointF(200, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &move);
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(200, y));
    }
    void hover(int x)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 50), grid.mapToGlobal(QPointF(x, 50)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&grid, &move);
    }
    // Wheel events, one per step (each moves one row whatever its size); a positive count
    // turns toward the user (down the list over the rows).
    void wheel(int steps)
    {
        for (int i = 0; i < std::abs(steps); ++i) {
            QWheelEvent e(QPointF(50, 50), grid.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, steps > 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&grid, &e);
        }
    }
    void key(Qt::Key k) { QTest::keyClick(&grid, k); }
    qint64 top() { return grid.scroll().TopIndex; }
};

QByteArray programWith(int byte, int value, int category = 0)
{
    QByteArray image = imageNamed("P", 0, category);
    image[byte] = char(value);
    return image;
}

// Fills banks 0-7 with plain programs and restores nothing: each test sets what it reads.
void clearBanks()
{
    for (int b = 0; b < 9; ++b)
        for (auto &p : Declaration_Module::V2_PROG()[size_t(b)])
            p.SetData(imageNamed("P", 0, 1));
}

} // namespace

TEST(QlbGridContTest, StylesSetTheirTables)
{
    QlbGridCont grid(0);
    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.Rows(), 128);
    EXPECT_EQ(grid.RowHeight(), 46);
    EXPECT_EQ(grid.textLefts()[3], 90);
    grid.Set_Style(1);
    EXPECT_EQ(grid.Cols(), 1);
    EXPECT_EQ(grid.Rows(), 127);
    EXPECT_EQ(grid.RowHeight(), 22);
    EXPECT_EQ(grid.textLefts()[1], 64);
    // Any other style changes only the style number.
    grid.Set_Style(2);
    EXPECT_EQ(grid.Style, 2);
    EXPECT_EQ(grid.Cols(), 1);
    EXPECT_EQ(grid.RowHeight(), 22);
    // The column under x: 0-39 column 0, then column 1, and past all columns the last.
    EXPECT_EQ(grid.find_column(39), 0);
    EXPECT_EQ(grid.find_column(40), 1);
    EXPECT_EQ(grid.find_column(500), 1);
}

TEST(QlbGridContTest, ScrollRangeByHeightAndRows)
{
    struct Case {
        int height;
        qint64 rows;
        bool visible;
        qint64 max;
    };
    const Case cases[] = {
        {222, 128, true, 119}, // 10 lines: one empty line shows at the end
        {154, 7, false, 6},    // 7 lines: all fit
        {154, 8, true, 2},     // one more than fits: the bar shows
        {154, 0, false, -1},
    };
    for (const Case &c : cases) {
        Grid g(c.height, c.rows);
        SCOPED_TRACE(QStringLiteral("%1 px, %2 rows").arg(c.height).arg(c.rows).toStdString());
        EXPECT_EQ(g.grid.scroll().scrollVisible, c.visible);
        EXPECT_EQ(g.grid.scroll().Max, c.max);
    }
}

TEST(QlbGridContTest, WheelReachesMaxAndArrowStopsOneShort)
{
    Grid g;
    g.grid.show();
    for (int i = 0; i < 200; ++i)
        g.wheel(1);
    EXPECT_EQ(g.top(), 119);
    EXPECT_EQ(g.grid.scroll().Value, 119);
    g.wheel(-1);
    EXPECT_EQ(g.top(), 118);

    // Over the scroll column the same turn goes the other way.
    g.hover(205);
    g.wheel(-1);
    EXPECT_EQ(g.top(), 119);
    g.hover(50);

    // The down arrow from the top, row by row to the last row.
    Grid k;
    k.grid.show();
    for (int i = 0; i < 300; ++i)
        k.key(Qt::Key_Down);
    EXPECT_EQ(k.grid.Row, 127);
    EXPECT_EQ(k.top(), 118);
    // At the last row the down arrow raises nothing.
    k.log.clear();
    k.key(Qt::Key_Down);
    EXPECT_TRUE(k.log.isEmpty());
}

TEST(QlbGridContTest, ShortGridIgnoresBarAndWheel)
{
    for (qint64 rows : {7, 8}) {
        Grid g(154, rows);
        g.grid.show();
        g.hover(205);
        g.wheel(1);
        g.hover(50);
        g.wheel(1);
        g.press(205, 150); // down arrow
        if (rows == 7) {
            EXPECT_EQ(g.top(), 0);
        } else {
            // 8 rows in 7 lines: Max 2, the arrow pages to it.
            EXPECT_EQ(g.top(), 2);
        }
        EXPECT_EQ(g.grid.Row, -1) << "a press in the scroll column selects nothing";
    }
}

TEST(QlbGridContTest, ThumbDragFollowsPointer)
{
    struct Case {
        int y;
        qint64 position;
    };
    for (const Case c : {Case{37, 0}, Case{100, 50}, Case{200, 119}}) {
        Grid g;
        g.grid.show();
        if (c.y == 37) {
            g.wheel(5); // start away from 0
            ASSERT_EQ(g.top(), 5);
        }
        g.dragThumb(c.y);
        EXPECT_EQ(g.grid.scroll().Value, c.position) << "y " << c.y;
        EXPECT_EQ(g.top(), c.position);
    }
}

TEST(QlbGridContTest, BarPresses)
{
    Grid g;
    g.grid.show();
    g.press(205, 221); // down arrow
    EXPECT_EQ(g.top(), 10);
    g.press(205, 5); // up arrow
    EXPECT_EQ(g.top(), 0);
    g.press(205, 150); // track below the thumb
    EXPECT_EQ(g.top(), 10);
    g.press(205, 17); // track above the thumb (thumb top 16 + 12)
    EXPECT_EQ(g.top(), 0);
    EXPECT_TRUE(g.log.isEmpty());
}

TEST(QlbGridContTest, ArrowKeysAndPresses)
{
    struct Case {
        const char *name;
        qint64 start;
        qint64 topBefore;
        Qt::Key key;
        qint64 row;
        qint64 topAfter;
        QStringList log;
    };
    const Case cases[] = {
        {"down with none selected", -1, 0, Qt::Key_Down, 0, 0, {"ValueChanged 0"}},
        {"up with none selected", -1, 0, Qt::Key_Up, 0, 0, {"ValueChanged 0"}},
        {"up on row 0", 0, 0, Qt::Key_Left, 0, 0, {}},
        {"inside the view", 52, 50, Qt::Key_Right, 53, 50, {"ValueChanged 53"}},
        {"past the last line", 59, 50, Qt::Key_Down, 60, 51, {"ValueChanged 60"}},
        {"above the top line", 50, 50, Qt::Key_Up, 49, 49, {"ValueChanged 49"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        g.grid.show();
        g.wheel(int(c.topBefore));
        ASSERT_EQ(g.top(), c.topBefore);
        g.grid.Row = c.start;
        g.key(c.key);
        EXPECT_EQ(g.grid.Row, c.row);
        EXPECT_EQ(g.top(), c.topAfter);
        EXPECT_EQ(g.log, c.log);
    }

    // Other keys pass on.
    Grid g;
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&g.grid, &other);
    EXPECT_FALSE(other.isAccepted());

    // A press selects the row under it, also a contextual one; below the last row it picks the
    // last row; the same row again raises again.
    Grid s(222, 3);
    s.grid.show();
    s.press(50, 30);
    s.press(50, 30, Qt::RightButton);
    s.press(50, 200);
    EXPECT_EQ(s.log, (QStringList{"ValueChanged 1", "ValueChanged 1", "ValueChanged 2"}));
    EXPECT_EQ(s.grid.Row, 2);

    // A double press raises the double press and no second pick.
    Grid d;
    d.grid.show();
    QSignalSpy doubles(&d.grid, &QlbGridCont::mouse_DoubleClick);
    d.press(50, 30);
    QTest::mousePress(&d.grid, Qt::LeftButton, {}, QPoint(50, 30));
    QTest::mouseRelease(&d.grid, Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(d.log, QStringList{"ValueChanged 1"});
}

TEST(QlbGridContTest, ListIndexSelectsWithoutEvent)
{
    struct Case {
        qint64 asked;
        qint64 row;
    };
    for (const Case c : {Case{200, 127}, Case{-5, -1}, Case{40, 40}}) {
        Grid g;
        g.grid.ListIndex(c.asked);
        EXPECT_EQ(g.grid.Row, c.row) << c.asked;
        EXPECT_TRUE(g.log.isEmpty());
        EXPECT_EQ(g.top(), 0) << "ListIndex does not scroll";
    }
}

TEST(QlbGridContTest, StyleZeroPressRules)
{
    QlbGridCont grid(0);
    grid.resize(220, 460);
    grid.Populate_Bank(2);
    grid.show();
    QSignalSpy pops(&grid, &QlbGridCont::Pop);
    QSignalSpy picks(&grid, &QlbGridCont::ValueChanged);
    App::m_Ticks() = 0;
    QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(100, 40));
    ASSERT_EQ(pops.count(), 1);
    EXPECT_EQ(pops[0][0].toLongLong(), 0);
    EXPECT_EQ(pops[0][1].toLongLong(), 2);
    EXPECT_EQ(picks.count(), 0);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(100, 40));
    App::m_Ticks() = 0;
    QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_EQ(picks.count(), 1);
    EXPECT_EQ(grid.Row, 0);
}

TEST(QlbGridContTest, Fills)
{
    clearBanks();
    // Arpeggiator: layer A on in U1 5 and F4 127; layer B alone in U2 0 is not listed.
    Declaration_Module::V2_PROG()[0][5].SetData(programWith(ProgramLayout::ArpOnOff, 1, 1));
    Declaration_Module::V2_PROG()[7][127].SetData(programWith(ProgramLayout::ArpOnOff, 1, 1));
    Declaration_Module::V2_PROG()[1][0].SetData(programWith(ProgramLayout::ArpOnOff + 1024, 1, 1));
    // Category 0 takes the stored categories above 25 too, and rewrites them.
    Declaration_Module::V2_PROG()[3][9].SetData(imageNamed("Q", 0, 0));
    Declaration_Module::V2_PROG()[2][1].SetData(imageNamed("Q", 0, 40));

    Grid g;
    g.grid.show();
    g.wheel(7);
    g.grid.Row = 12;
    g.grid.Populate_Arp();
    EXPECT_EQ(g.grid.BN, (QVector<qint64>{0, 7}));
    EXPECT_EQ(g.grid.PR, (QVector<qint64>{5, 127}));
    EXPECT_EQ(g.grid.Rows(), 2);
    EXPECT_EQ(g.grid.Row, -1);
    EXPECT_EQ(g.top(), 0);
    EXPECT_TRUE(g.log.isEmpty());

    g.grid.Populate_Cat(0);
    EXPECT_EQ(g.grid.BN, (QVector<qint64>{2, 3}));
    EXPECT_EQ(g.grid.PR, (QVector<qint64>{1, 9}));
    EXPECT_EQ(Declaration_Module::V2_PROG()[2][1].byteAt(ProgramLayout::CategoryByte), 0);

    g.grid.Populate_Bank(4);
    EXPECT_EQ(g.grid.Rows(), 128);
    EXPECT_EQ(g.grid.BN.front(), 4);
    EXPECT_EQ(g.grid.PR.back(), 127);

    // Nothing arpeggiated: an empty grid, which ignores presses.
    clearBanks();
    g.grid.Populate_Arp();
    EXPECT_EQ(g.grid.Rows(), 0);
    g.press(50, 10);
    EXPECT_EQ(g.grid.Row, -1);
    EXPECT_TRUE(g.log.isEmpty());
}

TEST(QlbGridContTest, KidsAndMenuLeaveTheListWhenThereIsNothing)
{
    clearBanks();
    for (auto &kid : Declaration_Module::MW_Kid())
        kid = V2_program();
    Grid g;
    g.grid.show();
    g.wheel(3);
    g.grid.Row = 4;
    const auto unchanged = [&] {
        EXPECT_EQ(g.grid.Rows(), 128);
        EXPECT_EQ(g.grid.Row, 4);
        EXPECT_EQ(g.top(), 3);
        EXPECT_EQ(g.grid.BN.front(), 0);
    };
    g.grid.Populate_FromKids();
    unchanged();

    // A dismissed category menu; the menu lists the 26 categories with their numbers as tags.
    MenuNode shown;
    FakeMenuPresenter presenter;
    presenter.onPopUp = [&](const MenuNode &root, int) {
        shown = root;
        return qint64(-1);
    };
    g.grid.Populate_Cat_Menu();
    unchanged();
    ASSERT_EQ(shown.children.size(), 26U);
    EXPECT_EQ(shown.children[25].tag.value_or(-1), 25);

    // A choice fills the category.
    Declaration_Module::V2_PROG()[6][3].SetData(imageNamed("K", 0, 2));
    presenter.onPopUp = [](const MenuNode &, int) { return qint64(2); };
    g.grid.Populate_Cat_Menu();
    EXPECT_EQ(g.grid.BN, QVector<qint64>{6});
    EXPECT_EQ(g.grid.PR, QVector<qint64>{3});

    // After a breeding: copies in bank 8, which a new breeding does not change.
    for (int i = 0; i < 128; ++i)
        Declaration_Module::MW_Kid()[size_t(i)].SetData(imageNamed("KID", char(i)));
    g.grid.Populate_FromKids();
    EXPECT_EQ(g.grid.Rows(), 128);
    EXPECT_EQ(g.grid.BN.front(), 8);
    EXPECT_EQ(Declaration_Module::V2_PROG()[8][9].byteAt(0), 9);
    Declaration_Module::MW_Kid()[9].setByteAt(0, 99);
    EXPECT_EQ(Declaration_Module::V2_PROG()[8][9].byteAt(0), 9);
    for (auto &kid : Declaration_Module::MW_Kid())
        kid = V2_program();
}

TEST(QlbGridContTest, Painting)
{
    // Three rows in a 222-pixel grid: rows at y 0, 22 and 44, black from 66, no scroll bar.
    Grid g(222, 3);
    g.grid.GetCaption = [](qint64 row, qint64 column) { return QStringLiteral("r%1c%2").arg(row).arg(column); };
    g.grid.Row = 1;
    QImage shot(g.grid.size(), QImage::Format_ARGB32);
    shot.fill(Qt::magenta);
    {
        QPainter p(&shot);
        g.grid.RePaint(p);
    }
    EXPECT_EQ(shot.pixelColor(100, 30), QColor::fromRgb(0x4E4E4E)) << "the selected row";
    EXPECT_EQ(shot.pixelColor(100, 43), QColor::fromRgb(0x7C7C7C)) << "the line under a row";
    EXPECT_EQ(shot.pixelColor(100, 120), QColor::fromRgb(0x000000)) << "below the rows";
    EXPECT_EQ(shot.pixelColor(0, 10), QColor::fromRgb(0x7C7C7C)) << "the frame beside the rows";
    EXPECT_EQ(shot.pixelColor(200, 100), QColor::fromRgb(0x202124)) << "no bar";

    Grid full;
    QImage withBar(full.grid.size(), QImage::Format_ARGB32);
    {
        QPainter p(&withBar);
        full.grid.RePaint(p);
    }
    EXPECT_NE(withBar.pixelColor(200, 100), QColor::fromRgb(0x202124)) << "the track";
    EXPECT_EQ(withBar.pixelColor(191, 100), QColor::fromRgb(0x202124)) << "the gap left of the bar";
}

namespace {

// Two style-0 lists standing for banks 1 and 2, the exchange's sources cleared, a recording
// output; every drag a grid starts is kept instead of run.
class GridDrag : public ::testing::Test
{
protected:
    RecordingMidiOutput output;
    QlbGridCont list1{0};
    QlbGridCont list2{0};
    QList<std::shared_ptr<QMimeData>> drags;
    QList<QImage> pictures;

    void SetUp() override
    {
        clearBanks();
        resetExchange();
        MIDI_Module::setOutput(&output);
        for (auto [list, bank] : {std::pair{&list1, 1}, std::pair{&list2, 2}}) {
            list->Index = bank;
            list->resize(210, 460);
            list->Populate_Bank(bank);
            keepDrags(*list);
        }
    }

    void TearDown() override
    {
        MIDI_Module::setOutput(nullptr);
        resetExchange();
        clearBanks();
    }

    static void resetExchange()
    {
        session().exchange.Exch_Bn_A = session().exchange.Exch_Bn_B = -1;
        session().exchange.Exch_Pr_A = session().exchange.Exch_Pr_B = 0;
        session().exchange.EXCH_ENA = false;
        Bank_Module::dragprg_OBJ() = false;
    }

    void keepDrags(QlbGridCont &grid)
    {
        grid.ExecDrag = [this](QDrag &drag) {
            auto copy = std::make_shared<QMimeData>();
            for (const QString &format : drag.mimeData()->formats())
                copy->setData(format, drag.mimeData()->data(format));
            drags << copy;
            pictures << drag.pixmap().toImage();
        };
    }

    // A press on the grid's point with the modifiers held, moves while held, and the release.
    static void pressMoveRelease(QlbGridCont &grid, QPoint at, Qt::KeyboardModifiers modifiers, int moves)
    {
        App::DB_X() = -100;
        App::DB_Y() = -100;
        App::m_Ticks() = 0;
        QTest::mousePress(&grid, Qt::LeftButton, modifiers, at);
        for (int i = 1; i <= moves; ++i) {
            const QPointF to(at.x() + 3 * i, at.y() + 2 * i);
            QMouseEvent move(QEvent::MouseMove, to, grid.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, modifiers);
            QApplication::sendEvent(&grid, &move);
        }
        QTest::mouseRelease(&grid, Qt::LeftButton, modifiers, at + QPoint(3 * moves, 2 * moves));
    }

    // The item dragged over the grid's point and dropped there, as the platform sends it.
    static bool dropAt(QlbGridCont &target, QPoint at, const QMimeData &item)
    {
        QDragEnterEvent enter(at, Qt::MoveAction, &item, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&target, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::MoveAction, &item, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&target, &move);
        QDropEvent drop(QPointF(at), Qt::MoveAction, &item, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&target, &drop);
        return drop.isAccepted();
    }

    static QPoint rowPoint(int row) { return QPoint(60, 46 * row + 20); }
};

QByteArray slotName(int bank, int program)
{
    return Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].image().mid(ProgramLayout::NameA, 4);
}

void nameSlot(int bank, int program, const QByteArray &name)
{
    Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].SetData(imageNamed(name, 0, 1));
}

} // namespace

TEST_F(GridDrag, AModifierPressArmsOneDragAtTheFirstMove)
{
    struct Case
    {
        const char *name;
        Qt::KeyboardModifiers modifiers;
        int moves;
        int dragsStarted;
    };
    const Case cases[] = {
        {"Shift", Qt::ShiftModifier, 3, 1},
        {"Alt", Qt::AltModifier, 1, 1},
        {"Ctrl", Qt::ControlModifier, 2, 1},
        {"Shift and Ctrl", Qt::ShiftModifier | Qt::ControlModifier, 4, 1},
        {"no modifier", Qt::NoModifier, 3, 0},
        {"a modifier but no move", Qt::ShiftModifier, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetExchange();
        drags.clear();
        pictures.clear();
        pressMoveRelease(list1, rowPoint(4), c.modifiers, c.moves);
        EXPECT_EQ(list1.Row, 4) << "the press selects";
        EXPECT_EQ(drags.size(), c.dragsStarted);
        // Armed until its first move or the next press.
        EXPECT_EQ(list1.drag_OBJ, c.modifiers != Qt::NoModifier && c.moves == 0);
        EXPECT_EQ(Bank_Module::dragprg_OBJ(), c.dragsStarted > 0);
        // The drag notes its row as the first source; a plain click in a style-0 list does too.
        EXPECT_EQ(session().exchange.Exch_Bn_A, 1);
        EXPECT_EQ(session().exchange.Exch_Pr_A, 4);
        if (c.dragsStarted > 0) {
            EXPECT_TRUE(QlbGridCont::isGridDrag(*drags[0]));
            // The picture is the selected row: the selection's grey, as wide as the list.
            ASSERT_EQ(pictures[0].size(), QSize(210 - 20, 46));
            EXPECT_EQ(pictures[0].pixelColor(2, 2), QColor(0x4E, 0x4E, 0x4E));
        }
    }
    EXPECT_TRUE(output.bytes().isEmpty()) << "nothing is exchanged without a drop";
}

TEST_F(GridDrag, ADropOnAnotherListExchangesTheTwoSlots)
{
    struct Case
    {
        const char *name;
        QlbGridCont *target;
        int targetRow;
        int targetBank;
        bool exchanged;
    };
    const Case cases[] = {
        {"another bank", &list2, 6, 2, true},
        {"the same bank, another row", &list1, 7, 1, true},
        {"the row it came from", &list1, 3, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetExchange();
        drags.clear();
        output.clear();
        nameSlot(1, 3, "AAAA");
        nameSlot(c.targetBank, c.targetRow, "BBBB");
        pressMoveRelease(list1, rowPoint(3), Qt::ShiftModifier, 2);
        ASSERT_EQ(drags.size(), 1);
        EXPECT_TRUE(dropAt(*c.target, rowPoint(c.targetRow), *drags[0]));
        if (c.exchanged) {
            EXPECT_EQ(slotName(1, 3), QByteArray("BBBB"));
            EXPECT_EQ(slotName(c.targetBank, c.targetRow), QByteArray("AAAA"));
            // Both slots are written to the instrument, and both sources are forgotten.
            EXPECT_EQ(output.bytes().count(char(0xF0)), 2);
            EXPECT_EQ(session().exchange.Exch_Bn_A, -1);
            EXPECT_EQ(session().exchange.Exch_Bn_B, -1);
        } else {
            EXPECT_EQ(slotName(1, 3), QByteArray("BBBB")) << "one slot, unchanged";
            EXPECT_TRUE(output.bytes().isEmpty());
        }
    }
}

TEST_F(GridDrag, PickerGridsAndForeignItemsExchangeNothing)
{
    // A picker grid's drag names no bank; a picker grid takes no drop.
    QlbGridCont picker{1};
    picker.resize(210, 154);
    picker.Populate_Bank(1);
    keepDrags(picker);
    nameSlot(1, 2, "AAAA");
    nameSlot(2, 5, "BBBB");
    pressMoveRelease(picker, QPoint(60, 22 * 2 + 10), Qt::AltModifier, 1);
    ASSERT_EQ(drags.size(), 1);
    EXPECT_EQ(session().exchange.Exch_Bn_A, -1);
    EXPECT_EQ(session().exchange.Exch_Pr_A, 2);
    EXPECT_FALSE(picker.acceptDrops());
    EXPECT_TRUE(dropAt(list2, rowPoint(5), *drags[0]));
    EXPECT_FALSE(dropAt(picker, QPoint(60, 10), *drags[0]));

    // Items that are not this run's grid drag are refused and leave the sources as they were.
    resetExchange();
    Bank_Module::Exchange_SetSource_A(1, 2);
    QMimeData plainText;
    plainText.setText(QStringLiteral("Obj_Bank"));
    QMimeData otherRun;
    otherRun.setData(QlbGridCont::DragMimeType, QByteArray("Obj_Bank 12345"));
    for (const QMimeData *item : {&plainText, &otherRun}) {
        EXPECT_FALSE(dropAt(list2, rowPoint(5), *item));
        EXPECT_EQ(session().exchange.Exch_Bn_B, -1);
    }
    EXPECT_EQ(slotName(1, 2), QByteArray("AAAA"));
    EXPECT_EQ(slotName(2, 5), QByteArray("BBBB"));
    EXPECT_TRUE(output.bytes().isEmpty());
}
