// The bank list box: fills, the slot questions, selection from code and by click, the
// category zone and the row heights of the view modes.
#include "banks/BanksFixture.h"

#include "controls/List_Box_Class.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

namespace {

// A 230×376 list. Its ACTION, Pop_Menu and Pop_Cat callbacks record the (bank, program) they are
// given, in order, so a test can compare whole sequences or see that none came. Its get_BankNo and
// get_ProgNo answer from the list's own BANK and PROG arrays.
class ListBox : public BanksFixture
{
protected:
    void SetUp() override
    {
        BanksFixture::SetUp();
        list.setGeometry(0, 0, 230, 376);
        list.ACTION = [this](int bank, int program) { actions << QPair<int, int>(bank, program); };
        list.Pop_Menu = [this](int bank, int program, int, int) { menus << QPair<int, int>(bank, program); };
        list.Pop_Cat = [this](int bank, int program, int, int) { cats << QPair<int, int>(bank, program); };
        list.get_BankNo = [this](int row) { return list.BANK[size_t(row)]; };
        list.get_ProgNo = [this](int row) { return list.PROG[size_t(row)]; };
    }

    // Images with the given arpeggiator and unison switches of layer A and a category.
    static void setSlot(int bank, int program, int category, bool arp, bool unison)
    {
        // The switch bytes of the named image are overwritten at their ProgramLayout offsets, and
        // the result is stored in the shared V2_PROG store at [bank][program].
        QByteArray image = imageNamed("X", 0, category);
        image[ProgramLayout::ArpOnOff] = arp ? 1 : 0;
        image[ProgramLayout::Unison] = unison ? 1 : 0;
        Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].SetData(image);
    }

    // Resets all 8 banks of 128 programs to category 0 with both switches off, so each test sees
    // only the slots it sets.
    static void clearAllSwitches()
    {
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                setSlot(b, p, 0, false, false);
    }

    // Reads the filled rows back as (bank, program) pairs, up to ListCount.
    QList<QPair<int, int>> rows() const
    {
        QList<QPair<int, int>> r;
        for (int i = 0; i < list.ListCount(); ++i)
            r << QPair<int, int>(list.BANK[size_t(i)], list.PROG[size_t(i)]);
        return r;
    }

    List_Box_Class list;
    QList<QPair<int, int>> actions, menus, cats;
};

TEST_F(ListBox, FillsListTheSlotsThatPassInBankThenProgramOrder)
{
    clearAllSwitches();
    // The slots are set out of bank and program order, so the expected lists check that fills sort
    // by bank and then by program.
    setSlot(6, 3, 7, true, false);
    setSlot(1, 127, 7, false, true);
    setSlot(1, 5, 7, true, true);
    setSlot(7, 127, 9, false, false);
    struct Case
    {
        const char *name;
        std::function<void()> fill;
        QList<QPair<int, int>> expected;
    };
    const QList<Case> cases = {
        {"category 7", [this] { list.Populate_Cat(7); }, {{1, 5}, {1, 127}, {6, 3}}},
        {"category 9", [this] { list.Populate_Cat(9); }, {{7, 127}}},
        {"a category no program has", [this] { list.Populate_Cat(25); }, {}},
        {"arpeggiator", [this] { list.Populate_Arp(); }, {{1, 5}, {6, 3}}},
        {"unison", [this] { list.Populate_Unison(); }, {{1, 5}, {1, 127}}},
    };
    // The same list is refilled for each case, so every fill must replace the rows of the one
    // before.
    for (const Case &c : cases) {
        c.fill();
        EXPECT_EQ(rows(), c.expected) << c.name;
    }
    list.Populate_Bank(5);
    ASSERT_EQ(list.ListCount(), 128);
    for (int r = 0; r < 128; ++r) {
        EXPECT_EQ(list.BANK[size_t(r)], 5);
        EXPECT_EQ(list.PROG[size_t(r)], r);
    }
    // Category 0 takes every other program of the store; a stored category above 25 counts
    // as 0 and is put right on the way.
    Declaration_Module::V2_PROG()[3][64].setByteAt(ProgramLayout::CategoryByte, char(40));
    list.Populate_Cat(0);
    EXPECT_EQ(list.ListCount(), 1024 - 4);
    EXPECT_TRUE(rows().contains(QPair<int, int>(3, 64)));
    EXPECT_EQ(image(3, 64)[ProgramLayout::CategoryByte], 0);
    EXPECT_TRUE(actions.isEmpty());
}

TEST_F(ListBox, ARefillLeavesNoRowSelectedAndRaisesNoAction)
{
    list.Populate_Bank(2);
    // A row chosen from code, then a refill: the new rows start with nothing selected.
    list.setListindex(40);
    ASSERT_EQ(list.ListIndex(), 40);
    list.Populate_Bank(3);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(actions.isEmpty());
}

TEST_F(ListBox, SelectionFromCodeRaisesNoActionAndScrollsTheRowIntoView)
{
    list.Populate_Bank(4);
    // The list is shown and exposed so that visualRect has real geometry to test scrolling
    // against.
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QRect view = list.viewport()->rect();
    // The rows jump down, up and down again, so the view must scroll both ways.
    for (int row : {127, 64, 0, 100}) {
        list.setListindex(row);
        EXPECT_EQ(list.ListIndex(), row);
        EXPECT_TRUE(view.intersects(list.visualRect(list.model()->index(row, 0)))) << row;
    }
    list.setListindex(-1);
    EXPECT_EQ(list.ListIndex(), -1);
    // blocked is raised while code selects, to keep ACTION quiet, and must be down again
    // afterwards.
    EXPECT_FALSE(list.blocked);
    EXPECT_TRUE(actions.isEmpty());
    // The user's selection raises ACTION with the slot of the row.
    list.selectRow(9);
    EXPECT_EQ(actions, (QList<QPair<int, int>>{{4, 9}}));
}

TEST_F(ListBox, ACellClickSelectsFirstThenOffersTheMenuOrTheCategories)
{
    list.Populate_Bank(1);
    // The cases set the zone's top at y 21: y 20 at zoneX + 1 is outside, y 21 is inside.
    const int zoneX = list.width() - 70; // strictly greater is inside
    struct Case
    {
        const char *name;
        int row, x, y;
        bool contextual;
        bool action, menu, cat;
    };
    // The cases trace these rules. A click on an unselected row selects it and raises ACTION, and
    // clicking the selected row again raises none. A plain click inside the zone also offers the
    // categories. A context click offers the menu whether in the zone or not. Row -1 does nothing.
    const QList<Case> cases = {
        {"plain click left of the zone", 3, zoneX, 30, false, true, false, false},
        {"plain click above the zone", 4, zoneX + 1, 20, false, true, false, false},
        {"plain click in the zone", 5, zoneX + 1, 21, false, true, false, true},
        {"the selected row clicked again in the zone", 5, zoneX + 30, 40, false, false, false, true},
        {"context click in the zone", 6, zoneX + 1, 21, true, true, true, false},
        {"context click on the selected row", 6, 10, 5, true, false, true, false},
        {"no row", -1, zoneX + 1, 21, false, false, false, false},
    };
    for (const Case &c : cases) {
        actions.clear();
        menus.clear();
        cats.clear();
        EXPECT_FALSE(list.Event_CellClick(c.row, 0, c.x, c.y, c.contextual)) << c.name;
        using Slots = QList<QPair<int, int>>;
        // Bank 1 is filled, so the slot of a row is (1, row).
        const Slots slot{{1, c.row}};
        EXPECT_EQ(actions, c.action ? slot : Slots()) << c.name;
        EXPECT_EQ(menus, c.menu ? slot : Slots()) << c.name;
        EXPECT_EQ(cats, c.cat ? slot : Slots()) << c.name;
        if (c.row >= 0) {
            EXPECT_EQ(list.ListIndex(), c.row) << c.name;
        }
    }
}

TEST_F(ListBox, UnansweredQuestionsGiveBankAndProgramZero)
{
    list.get_BankNo = {};
    list.get_ProgNo = {};
    // Rows appended without bank data, and no one answers the questions, so the selection reports
    // (0, 0).
    list.AppendRows(3);
    list.selectRow(2);
    EXPECT_EQ(actions, (QList<QPair<int, int>>{{0, 0}}));
}

TEST_F(ListBox, TheViewModesSetTheRowHeight)
{
    // Event_Open takes the row height from the library's RowsHeight setting.
    NewLibrary_Module::RowsHeight() = 20;
    list.Event_Open();
    EXPECT_EQ(list.RowHeight(), 20);
    // Mode 0 gives 48 and mode 1 the library's 20. Mode 2 and the unlisted modes 5 and -1 all give
    // 32.
    const QList<QPair<int, int>> modes = {{0, 48}, {1, 20}, {2, 32}, {5, 32}, {-1, 32}};
    for (const auto &[mode, height] : modes) {
        list.Change_View(mode);
        EXPECT_EQ(list.RowHeight(), height) << mode;
    }
}

// The selected rows as the drag manager reads them: each row once, ascending, whatever the
// order and overlap of the selection's ranges, and the same as asking row by row.
TEST_F(ListBox, SelectedRowsComeOnceInAscendingOrder)
{
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.AppendRows(40);
    EXPECT_TRUE(list.selectedRowList().isEmpty());
    // blocked is held up around each range, so selecting from code raises no ACTION.
    auto select = [this](int top, int bottom, QItemSelectionModel::SelectionFlags how) {
        list.blocked = true;
        list.selectionModel()->select(QItemSelection(list.model()->index(top, 0), list.model()->index(bottom, 0)),
                                      how | QItemSelectionModel::Rows);
        list.blocked = false;
    };
    // Ranges 5–9 and 7–12 overlap, and deselecting 8 splits them. Range 30–33 comes first, yet the
    // answer is still ascending with no repeats.
    select(30, 33, QItemSelectionModel::Select);
    select(5, 9, QItemSelectionModel::Select);
    select(7, 12, QItemSelectionModel::Select);
    select(8, 8, QItemSelectionModel::Deselect);
    const QList<int> expected = {5, 6, 7, 9, 10, 11, 12, 30, 31, 32, 33};
    EXPECT_EQ(list.selectedRowList(), expected);
    // The row-by-row answer of every other list gives the same.
    EXPECT_EQ(list.DragList::selectedRowList(), expected);
    list.selectAll();
    EXPECT_EQ(list.selectedRowList().size(), 40);
    // Deleting every row leaves no selection behind.
    list.DeleteAllRows();
    EXPECT_TRUE(list.selectedRowList().isEmpty());
}

} // namespace
