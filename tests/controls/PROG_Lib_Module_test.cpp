// The selected rows of a list, as indexes or as the numbers a column shows, and the text that
// names a range of bank slots.
#include "banks/BanksFixture.h"

#include "controls/PROG_Lib_Module.h"

#include <QTableWidget>

namespace {

class ProgLibModule : public BanksFixture
{
protected:
    static void selectRow(QTableWidget &table, int row)
    {
        table.selectionModel()->select(table.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(ProgLibModule, TheSelectedRowsInRowOrder)
{
    QTableWidget table(8, 2);
    table.setSelectionMode(QAbstractItemView::MultiSelection);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    const QStringList cells = {"12", "3.7", "-3.7", "", "abc", "  8 x", "6", "+2"};
    for (int r = 0; r < cells.size(); ++r)
        table.setItem(r, 1, new QTableWidgetItem(cells[r]));

    // Nothing selected, and an empty list: empty, whatever the column.
    for (int column : {-1, 0, 1})
        EXPECT_TRUE(PROG_Lib_Module::Get_ProgramRange(table, column).isEmpty());
    QTableWidget empty(0, 1);
    EXPECT_TRUE(PROG_Lib_Module::Get_ProgramRange(empty, -1).isEmpty());

    for (int r : {6, 2, 5})
        selectRow(table, r);
    EXPECT_EQ(PROG_Lib_Module::Get_ProgramRange(table, -1), (QList<int>{2, 5, 6}));
    EXPECT_EQ(PROG_Lib_Module::Get_ProgramRange(table, 1), (QList<int>{-3, 8, 6}));

    table.clearSelection();
    for (int r = 0; r < cells.size(); ++r)
        selectRow(table, r);
    EXPECT_EQ(PROG_Lib_Module::Get_ProgramRange(table, 1), (QList<int>{12, 3, -3, 0, 0, 8, 6, 2}));
    // A column without cells reads 0.
    EXPECT_EQ(PROG_Lib_Module::Get_ProgramRange(table, 0), QList<int>(8, 0));
}

TEST_F(ProgLibModule, TheRangeText)
{
    Declaration_Module::V2_PROG()[0][7].SetNameA("");
    const struct
    {
        int firstBank, firstProgram, lastBank, lastProgram;
        QString text;
    } cases[] = {
        {0, 4, 0, 9, "U 1 P 5  B0 P4... to U 1 P 10  B0 P9"},
        {0, 4, 0, 5, "U 1 P 5  B0 P4 and U 1 P 6  B0 P5"},
        {0, 4, 0, 6, "U 1 P 5  B0 P4... to U 1 P 7  B0 P6"},
        {3, 0, 3, 0, "U 4 P 1  B3 P0"},
        // Clamped: -1 everywhere is the first slot of U1; 200 and -3 are 127 and 0, not reordered.
        {-1, -1, -1, -1, "U 1 P 1  B0 P0"},
        {9, 200, 9, -3, "F 4 P 128  B7 P127... to F 4 P 1  B7 P0"},
        // The banks are not compared for the " and " form.
        {1, 4, 2, 5, "U 2 P 5  B1 P4 and U 3 P 6  B2 P5"},
        // A blank name: the single slot keeps its two blanks, a range entry is trimmed.
        {0, 7, 0, 7, "U 1 P 8  "},
        {0, 7, 0, 8, "U 1 P 8 and U 1 P 9  B0 P8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(PROG_Lib_Module::String_ProgramRange(c.firstBank, c.firstProgram, c.lastBank, c.lastProgram), c.text);
    }
}

TEST(ProgLibLeadingNumber, AsAListCellIsRead)
{
    const struct
    {
        const char *text;
        double value;
    } cases[] = {{"12", 12}, {"3.7", 3.7}, {"-3.7", -3.7}, {"", 0}, {"abc", 0}, {" 4", 4}, {"5abc", 5}, {".5", 0.5},
                 {"-", 0}, {"1e3", 1}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(PROG_Lib_Module::leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

} // namespace
