// The phantom bank list: its look, and renaming a bank in place.
#include "PhantomFixture.h"

#include "phantom/PhantomBankListClass.h"
#include "phantom/PhantomListRows.h"

#include <QLineEdit>
#include <QTest>

namespace {

// A bank list and a program list in a shown window, as the phantom panel holds them.
struct ShownLists
{
    // The bank list is made four rows plus two pixels high, so that with three banks the band of a
    // fourth row stays empty and can be checked. The program list sits below it. The window is
    // shown and exposed before any test clicks or grabs it.
    ShownLists()
    {
        owner.resize(465, 300);
        bank = new PhantomBankListClass(&owner);
        bank->setGeometry(10, 10, 445, 4 * PhantomBankListClass::RowHeight + 2);
        prog = new QTableWidget(0, 4, &owner);
        prog->setGeometry(10, 110, 445, 150);
        owner.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }
    QPoint rowPoint(int row) const
    {
        // Returns a point at the viewport's horizontal middle, 11 pixels into the row. With a row
        // height of 22, row 1 gives y = 33, the middle of that row.
        return QPoint(bank->viewport()->width() / 2, row * PhantomBankListClass::RowHeight + 11);
    }
    // Finds the in-place editor as a QLineEdit child of the viewport. This is null while no name
    // is being edited.
    QLineEdit *editor() const { return bank->viewport()->findChild<QLineEdit *>(); }
    QWidget owner;
    PhantomBankListClass *bank = nullptr;
    QTableWidget *prog = nullptr;
};

// A cell without an item reads as an empty string, so a missing cell fails the comparison instead
// of dereferencing null.
QString cell(const QTableWidget &list, int row, int column)
{
    const QTableWidgetItem *item = list.item(row, column);
    return item ? item->text() : QString();
}

} // namespace

TEST_F(PhantomFixture, BankListRowsAndColours)
{
    PhantomClass &s = storeOf(3);
    // ACTIVE is set before populate, so the lists are filled in phantom mode from the store's
    // three banks, BANK A to BANK C.
    ShownLists lists;
    s.ACTIVE = true;
    s.populate(lists.bank, lists.prog);
    ASSERT_EQ(lists.bank->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        // The number column is one-based with a trailing dot: row 0 shows "1.".
        EXPECT_EQ(cell(*lists.bank, row, 0), QString::number(row + 1) + '.');
        EXPECT_EQ(cell(*lists.bank, row, 1), QStringLiteral("BANK ") + QChar('A' + row));
    }
    // Populating leaves the first bank selected.
    EXPECT_EQ(lists.bank->ListIndex(), 0);
    EXPECT_EQ(lists.bank->columnWidth(0), 38);
    EXPECT_EQ(lists.bank->rowHeight(2), 22);

    // The text colours: the selected row's in every column, else by column.
    struct Case { int row, selected, column; QRgb colour; };
    // The selected row (0) has the light colour in both columns. An unselected row, including
    // every row when the selection is -1, has 0xD3A412 in the number column and white in the name
    // column. The alpha byte is masked off before comparing.
    for (const Case &c : {Case{0, 0, 0, 0xFFFFEE}, Case{0, 0, 1, 0xFFFFEE}, Case{1, 0, 0, 0xD3A412},
                          Case{1, 0, 1, 0xFFFFFF}, Case{2, -1, 0, 0xD3A412}, Case{2, -1, 1, 0xFFFFFF}})
        EXPECT_EQ(PhantomBankListClass::List_CellText(c.row, c.selected, c.column).rgb() & 0xFFFFFF, c.colour)
            << c.row << ' ' << c.selected << ' ' << c.column;

    // The selected row blue in both cells, another row the LCD strip, below the rows black.
    const QImage shot = lists.bank->viewport()->grab().toImage();
    // Three pixels in from the right edge keeps the sample inside the name column of each row.
    const int right = shot.width() - 3;
    EXPECT_EQ(shot.pixel(right, 11) & 0xFFFFFF, 0x0080C0u);
    // Point (36, 2) lies in the number column, which is 38 wide, in row 0. It must also be
    // selection blue, so the highlight covers both cells.
    EXPECT_EQ(shot.pixel(36, 2) & 0xFFFFFF, 0x0080C0u);
    // The middle of row 1 (y = 33) is neither selection blue nor the black background.
    const QRgb strip = shot.pixel(right, 22 + 11) & 0xFFFFFF;
    EXPECT_NE(strip, 0x0080C0u);
    EXPECT_NE(strip, 0x000000u);
    // y = 3 * 22 + 10 = 76 falls in the band of a fourth row, below the three real rows, where the
    // viewport is black.
    EXPECT_EQ(shot.pixel(right, 3 * 22 + 10) & 0xFFFFFF, 0x000000u);
}

TEST_F(PhantomFixture, BankListEmptyIsBlackAndDoubleClickDoesNothing)
{
    PhantomClass &s = storeOf(0);
    ShownLists lists;
    s.ACTIVE = true;
    s.populate(lists.bank, lists.prog);
    ASSERT_EQ(lists.bank->rowCount(), 0);
    // Lastrow is preset to 5 as a marker. A double-click that found a row would overwrite it.
    lists.bank->Lastrow = 5;
    QTest::mouseDClick(lists.bank->viewport(), Qt::LeftButton, {}, lists.rowPoint(0));
    EXPECT_EQ(lists.bank->Lastrow, 5);
    EXPECT_EQ(lists.editor(), nullptr);
    const QImage shot = lists.bank->viewport()->grab().toImage();
    // With no rows at all, the middle of the viewport is black.
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2) & 0xFFFFFF, 0x000000u);
}

TEST_F(PhantomFixture, BankListRenamesInPlaceAtEveryKey)
{
    PhantomClass &s = storeOf(3);
    ShownLists lists;
    s.ACTIVE = true;
    s.populate(lists.bank, lists.prog);
    QTest::mouseClick(lists.bank->viewport(), Qt::LeftButton, {}, lists.rowPoint(1));
    ASSERT_EQ(lists.bank->ListIndex(), 1);
    // A single click selects the row but does not make its name editable. Only the double-click
    // does.
    EXPECT_FALSE(lists.bank->isNameEditable(1));
    QTest::mouseDClick(lists.bank->viewport(), Qt::LeftButton, {}, lists.rowPoint(1));
    EXPECT_EQ(lists.bank->Lastrow, 1);
    // Only the double-clicked row becomes editable; row 0 stays read-only.
    EXPECT_TRUE(lists.bank->isNameEditable(1));
    EXPECT_FALSE(lists.bank->isNameEditable(0));
    QLineEdit *editor = lists.editor();
    ASSERT_NE(editor, nullptr);
    // Selecting everything first makes the first typed key replace the old name.
    editor->selectAll();
    QString typed;
    for (QChar c : QStringLiteral("Pads 2")) {
        QTest::keyClick(editor, c.toLatin1());
        typed += c;
        // After each key, both the cell and the stored name already hold the text typed so far,
        // before any commit.
        EXPECT_EQ(cell(*lists.bank, 1, 1), typed);
        EXPECT_EQ(s.BANK_NAME[1], typed.toUtf8());
    }
    // Deleting the whole name stores an empty name.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    // An empty name is stored as an empty QByteArray.
    EXPECT_EQ(s.BANK_NAME[1], QByteArray());
    QTest::keyClicks(editor, "Strings");
    QTest::keyClick(editor, Qt::Key_Return);
    // Return does not change the stored name further; it was already stored key by key.
    EXPECT_EQ(s.BANK_NAME[1], "Strings");
    // The editor closes when the event loop comes round.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lists.bank->isNameEditable(1); }, 5000));
    EXPECT_EQ(cell(*lists.bank, 1, 1), "Strings");
    // The other banks keep their names through the edit.
    EXPECT_EQ(s.BANK_NAME[0], "BANK A");
    EXPECT_EQ(s.BANK_NAME[2], "BANK C");
}

TEST_F(PhantomFixture, BankListDoubleClickSetsBackTheEarlierCell)
{
    PhantomClass &s = storeOf(3);
    ShownLists lists;
    s.ACTIVE = true;
    s.populate(lists.bank, lists.prog);
    // The double-click is driven through the list's own handlers here, with the row selected by
    // selectRun instead of the mouse.
    PhantomListRows::selectRun(*lists.bank, 0);
    lists.bank->Event_DoubleClick();
    EXPECT_TRUE(lists.bank->isNameEditable(0));
    PhantomListRows::selectRun(*lists.bank, 2);
    lists.bank->Event_DoubleClick();
    EXPECT_EQ(lists.bank->Lastrow, 2);
    // Opening a second row for editing ends the first row's editability, and Lastrow follows to
    // the new row.
    EXPECT_FALSE(lists.bank->isNameEditable(0));
    EXPECT_TRUE(lists.bank->isNameEditable(2));
    // An edit renames the row it is in.
    lists.bank->Event_CellTextChange(2, 1, QStringLiteral("Leads"));
    EXPECT_EQ(s.BANK_NAME[2], "Leads");
    // Losing focus ends editing of the row.
    lists.bank->Event_CellLostFocus();
    EXPECT_FALSE(lists.bank->isNameEditable(2));
    // The number column is never renamed.
    lists.bank->Event_CellTextChange(2, 0, QStringLiteral("9."));
    // A change in column 0 is ignored, so the cell keeps "3.".
    EXPECT_EQ(cell(*lists.bank, 2, 0), "3.");
}

TEST_F(PhantomFixture, BankListEditInFactoryModeStaysOnScreenOnly)
{
    PhantomClass &s = storeOf(2);
    ShownLists lists;
    s.ACTIVE = true;
    s.populate(lists.bank, lists.prog);
    // Switching to factory mode after populate leaves the phantom rows on screen. An edit there
    // changes only the cell, not BANK_NAME.
    s.ACTIVE = false;
    PhantomListRows::selectRun(*lists.bank, 1);
    lists.bank->Event_DoubleClick();
    lists.bank->Event_CellTextChange(1, 1, QStringLiteral("Mine"));
    EXPECT_EQ(cell(*lists.bank, 1, 1), "Mine");
    EXPECT_EQ(s.BANK_NAME[1], "BANK B");
    // Filling the list again shows the stored name.
    s.ACTIVE = true;
    // Populating again in phantom mode replaces the on-screen edit with the stored name.
    s.populate(lists.bank, lists.prog);
    EXPECT_EQ(cell(*lists.bank, 1, 1), "BANK B");
}
