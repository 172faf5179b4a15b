// The LCD list box: column colours, its own row height and font, black rows
// below the last one.
#include <QHeaderView>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "controls/List_BoxClass.h"
#include "controls/SkinFonts.h"

namespace {

struct ColourCase {
    int row, selectedRow, column;
    std::optional<QRgb> colour;
};

class CellTextTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(CellTextTest, ColoursByRowThenColumn)
{
    const ColourCase c = GetParam();
    const std::optional<QColor> got = List_BoxClass::List_CellText(c.row, c.selectedRow, c.column);
    // Whether a colour is given must match before values are compared, and the alpha byte is
    // masked off because the cases list only the red, green and blue bits.
    ASSERT_EQ(got.has_value(), c.colour.has_value());
    if (got) {
        EXPECT_EQ(got->rgb() & 0xFFFFFF, *c.colour);
    }
}

// Each case is row, selected row (-1 for none), column and expected colour. Row 4 selected takes
// one colour in columns 0, 2 and 3, even in column 3, which has no colour otherwise. Row 5 beside
// selected row 4 keeps its column's colour.
INSTANTIATE_TEST_SUITE_P(Colours, CellTextTest,
                         ::testing::Values(ColourCase{0, -1, 0, 0xD3A412}, ColourCase{4, -1, 1, 0xFFFFFF},
                                           ColourCase{4, -1, 2, 0x6098D7}, ColourCase{4, -1, 3, std::nullopt},
                                           ColourCase{4, 4, 0, 0xFFFFEE}, ColourCase{4, 4, 2, 0xFFFFEE},
                                           ColourCase{4, 4, 3, 0xFFFFEE}, ColourCase{5, 4, 2, 0x6098D7}));

// Every row gets three cells: its number, a name and a fixed third text.
void Fill(List_BoxClass &list, int rows)
{
    for (int r = 0; r < rows; ++r)
        list.AddRow({QString::number(r), QStringLiteral("Name %1").arg(r), QStringLiteral("BASS")});
}

TEST(List_BoxClassTest, OpeningAppliesItsOwnLookAfterTheOwner)
{
    List_BoxClass list;
    list.resize(300, 200);
    int opened = 0;
    // The handler plays an owner that sets its own column count, row height and font when the list
    // opens. The checks after show() expect a row height of 22 and the skin font, so the list
    // applies its own look after OpenMe returns.
    QObject::connect(&list, &List_BoxClass::OpenMe, [&] {
        ++opened;
        list.setColumnCount(3);
        list.verticalHeader()->setDefaultSectionSize(18);
        list.setFont(QFont(QStringLiteral("Arial"), 9));
    });
    Fill(list, 4);
    list.show();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.rowHeight(0), 22);
    EXPECT_EQ(list.rowHeight(3), 22);
    // Only the pixel size is compared, against the skin's "System" font at 12.
    EXPECT_EQ(list.font().pixelSize(), SkinFonts::Font(QStringLiteral("System"), 12).pixelSize());
    EXPECT_FALSE(list.showGrid());
    list.hide();
    list.show();
    // A hide and a second show raise no second OpenMe.
    EXPECT_EQ(opened, 1);
}

TEST(List_BoxClassTest, ListIndexIsTheFirstSelectedRow)
{
    List_BoxClass list;
    Fill(list, 6);
    EXPECT_EQ(list.ListCount(), 6);
    EXPECT_EQ(list.ListIndex(), -1);
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.selectRow(4);
    list.selectRow(2);
    // Rows 4 and then 2 are selected, and the answer is 2: the lowest selected row, not the latest
    // one.
    EXPECT_EQ(list.ListIndex(), 2);
}

TEST(List_BoxClassTest, RefreshLeavesOneColumn)
{
    List_BoxClass list;
    list.setColumnCount(3);
    list.RefreshMe();
    EXPECT_EQ(list.columnCount(), 1);
}

TEST(List_BoxClassTest, RowsPastTheLastAreBlack)
{
    List_BoxClass list;
    list.resize(240, 200);
    // With no frame the grabbed image starts at the viewport. With two rows of 22 pixels, y 150
    // lies well below the last row, and x 120 is the middle of the width of 240.
    list.setFrameShape(QFrame::NoFrame);
    Fill(list, 2);
    list.show();
    const QImage img = list.grab().toImage();
    EXPECT_EQ(img.pixel(120, 150) & 0xFFFFFF, 0x000000u);
    EXPECT_NE(img.pixel(120, 10) & 0xFFFFFF, 0x000000u); // an LCD strip on a row
}

} // namespace
