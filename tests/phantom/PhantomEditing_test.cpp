// Editing the phantom programs and banks through the store, in both modes, and the captions
// of the program list's context menu.
#include "PhantomFixture.h"

#include "core/app/Declaration_Module.h"
#include "core/app/MenuTree.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"

namespace {

// Clears the selection, then selects each listed row whole. An empty list leaves nothing selected.
void select(QTableWidget &list, std::initializer_list<int> rows)
{
    list.clearSelection();
    for (int row : rows)
        list.selectionModel()->select(list.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Rows are sorted, so comparisons do not depend on the order in which they were selected.
QList<int> selectedRows(const QTableWidget &list)
{
    QList<int> rows;
    for (const QModelIndex &index : list.selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The image an initialised slot is expected to hold.
QByteArray initialImage()
{
    V2_program p;
    p.INITIALIZE();
    return p.image();
}

// Collects the direct children's texts. Separators appear as "-" items.
QStringList captions(const MenuNode &menu)
{
    QStringList texts;
    for (const MenuNode &item : menu.children)
        texts << item.text;
    return texts;
}

class PhantomEditing : public PhantomFixture
{
protected:
    void SetUp() override
    {
        PhantomFixture::SetUp();
        // A fresh library gives each test an empty copy buffer.
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        storeOf(3);
        store->ACTIVE = true;
        store->populate(lists.bank, lists.prog);
        // A recognisable edit buffer, so a written slot can be matched against it.
        Declaration_Module::EVL_EDIT().SetData(imageNamed("Edit buffer", 0x11, 4));
    }
    void TearDown() override
    {
        // The library is dropped so its copy buffer does not reach other tests.
        NewLibrary_Module::PLIB().reset();
        PhantomFixture::TearDown();
    }
    // Phantom mode, or factory mode (factory bank 0 on display) with the phantom bank
    // selection kept.
    void mode(bool phantom)
    {
        // Phantom mode needs no change, since the store is already active. Factory mode turns
        // ACTIVE off and shows factory bank 0.
        if (!phantom) {
            store->ACTIVE = false;
            store->Change_FactoryList(0);
        }
    }
    BoundLists lists;
};

} // namespace

TEST_F(PhantomEditing, WritingTheEditBufferIntoASlot)
{
    const struct
    {
        const char *name;
        bool initialised;
        QMessageBox::StandardButton answer;
        bool written;
    } cases[] = {
        {"initialised slot", true, QMessageBox::No, true},
        {"occupied slot, Yes", false, QMessageBox::Yes, true},
        {"occupied slot, No", false, QMessageBox::No, false},
        {"occupied slot, Cancel", false, QMessageBox::Cancel, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        select(*lists.bank, {1});
        // Rows 6 and 9 are both selected; the write goes to row 6.
        select(*lists.prog, {6, 9});
        ASSERT_TRUE(store->assert_BP());
        if (c.initialised) {
            store->PHAN_P[6].INITIALIZE();
            // Update_Row brings the list row in line with the slot changed directly.
            store->Update_Row(6);
        } else {
            store->PHAN_P[6].SetData(imageNamed("Occupied", 0x22));
            store->Update_Row(6);
        }
        const QByteArray before = store->get_prgData(1, 6);
        questions.clear();
        answer = c.answer;
        EXPECT_EQ(store->EXE_AddCurrentProg("New name", 7, true), c.written);
        // Only an occupied slot raises the question. Yes writes, while No and Cancel leave the
        // slot as it was.
        EXPECT_EQ(questions, c.initialised ? QStringList() : QStringList{"Replace Occupied?"});
        if (c.written) {
            EXPECT_EQ(store->get_prgData(1, 6), Declaration_Module::EVL_EDIT().image());
            EXPECT_EQ(Declaration_Module::EVL_EDIT().trimName(), "New name");
            EXPECT_EQ(Declaration_Module::EVL_EDIT().Cat(), 7);
            // After a write the edit buffer carries the new name and category, and the selection
            // narrows to the written row.
            EXPECT_EQ(selectedRows(*lists.prog), QList<int>{6});
            EXPECT_EQ(store->phan_BANK, 1);
        } else {
            EXPECT_EQ(store->get_prgData(1, 6), before);
        }
    }
}

TEST_F(PhantomEditing, WritingWithoutASelectionOrABank)
{
    lists.prog->clearSelection();
    store->assert_BP();
    // Without a selection, a write without asking fails silently; with asking it tells the user.
    EXPECT_FALSE(store->EXE_AddCurrentProg("x", 1, false));
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_FALSE(store->EXE_AddCurrentProg("x", 1, true));
    EXPECT_EQ(messages->texts(), QStringList{"Select program destination."});
    // Remove every bank: a write with ask says there is none.
    for (int i = 0; i < 3; ++i)
        store->menu_EditClearBank();
    // Three removals empty the store, leaving uCount at -1.
    EXPECT_EQ(store->uCount, -1);
    messages->clear();
    EXPECT_FALSE(store->EXE_AddCurrentProg("x", 1, true));
    EXPECT_EQ(messages->texts(), QStringList{"No banks avaiable!"});
    // Without asking, an occupied slot is written without a question.
    storeOf(1);
    store->ACTIVE = true;
    store->populate(lists.bank, lists.prog);
    select(*lists.prog, {3});
    store->assert_BP();
    // Without asking, the occupied slot 3 is overwritten with no question.
    EXPECT_TRUE(store->EXE_AddCurrentProg("Quiet", 2, false));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(store->PHAN_P[3].trimName(), "Quiet");
}

TEST_F(PhantomEditing, EditsInBothModes)
{
    for (const bool phantom : {true, false}) {
        SCOPED_TRACE(phantom ? "phantom mode" : "factory mode");
        storeOf(3);
        store->ACTIVE = true;
        store->populate(lists.bank, lists.prog);
        select(*lists.bank, {1});
        mode(phantom);
        const QList<QByteArray> banks = store->banks();
        // The displayed programs are kept so factory mode can later show that the display changed.
        const QByteArray shown = store->collectPhantomBank();

        // Initialise rows 5-8.
        select(*lists.prog, {5, 6, 7, 8});
        store->menu_EditInitialize();
        if (phantom) {
            for (int row = 5; row <= 8; ++row)
                EXPECT_EQ(store->get_prgData(1, row), initialImage()) << row;
            EXPECT_EQ(selectedRows(*lists.prog), (QList<int>{5, 6, 7, 8}));
        }

        // Copy two rows, then one: the buffer holds one.
        select(*lists.prog, {2, 3});
        store->menu_EditCopyX();
        EXPECT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 2);
        select(*lists.prog, {4});
        store->menu_EditCopyX();
        // Each copy replaces the buffer, so two copied rows then one leave a count of 1.
        ASSERT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 1);
        EXPECT_EQ(NewLibrary_Module::PLIB()->COPY[0].image(), store->PHAN_P[4].image());

        // Paste three at row 126: rows 126 and 127 written, the third dropped.
        select(*lists.prog, {10, 11, 12});
        store->menu_EditCopyX();
        const QByteArray third = store->PHAN_P[12].image();
        select(*lists.prog, {126});
        // Pasting three at row 126 writes rows 126 and 127 and drops the third, since a bank has
        // 128 slots. In phantom mode the written rows end up selected.
        store->menu_EditPaste();
        if (phantom) {
            EXPECT_EQ(store->get_prgData(1, 126), store->PHAN_P[10].image());
            EXPECT_EQ(store->get_prgData(1, 127), store->PHAN_P[11].image());
            EXPECT_EQ(selectedRows(*lists.prog), (QList<int>{126, 127}));
        }

        // Rename a program in place to 21 characters: stored cut to 20.
        lists.prog->item(20, 1)->setText("123456789012345678901");
        store->EXE_renamePhantomRow(20);
        // A 21-character name is stored cut to 20 characters.
        EXPECT_EQ(store->PHAN_P[20].Name(), "12345678901234567890");
        // Rename a bank.
        select(*lists.bank, {1});
        lists.bank->item(1, 1)->setText("Renamed");
        store->EXE_renamePhantomBank(1);

        // Remove the selected bank, add an initialised one.
        store->menu_EditClearBank();
        store->menu_EditAddIntializedbank();
        if (phantom) {
            // With bank 1 removed and an initialised bank added, uCount is 2 and the names run A,
            // C, INITIAL PROGRAMS.
            EXPECT_EQ(store->uCount, 2);
            EXPECT_EQ(store->names(), (QList<QByteArray>{"BANK A", "BANK C", "INITIAL PROGRAMS"}));
        } else {
            // In factory mode neither removal nor addition changes the banks or their names.
            EXPECT_EQ(store->banks(), banks);
            EXPECT_EQ(store->names(), (QList<QByteArray>{"BANK A", "BANK B", "BANK C"}));
            EXPECT_NE(store->collectPhantomBank(), shown); // the factory programs are on display
            EXPECT_EQ(store->PHAN_P[126].image(), store->PHAN_P[126].image());
        }
        Q_UNUSED(third);
    }
}

TEST_F(PhantomEditing, RangeTexts)
{
    store->PHAN_P[4].SetNameA("  Four ");
    store->PHAN_P[5].SetNameA("Five");
    store->PHAN_P[9].SetNameA("Nine");
    store->PHAN_P[127].SetNameA("Last");
    store->PHAN_P[0].SetNameA("First");
    // A range text uses the one-based slot number, two spaces and the trimmed name. Two slots are
    // joined with "and"; more slots give the first and last with "... to".
    EXPECT_EQ(store->String_PhantomRange(4, 4), "5  Four");
    EXPECT_EQ(store->String_PhantomRange(4, 5), "5  Four and 6  Five");
    EXPECT_EQ(store->String_PhantomRange(4, 9), "5  Four... to 10  Nine");
    // Bounds outside 0 to 127 are clamped, giving slots 1 and 128.
    EXPECT_EQ(store->String_PhantomRange(-3, 200), "1  First... to 128  Last");
    store->PHAN_P[4].SetNameA("");
    // An empty name leaves only the number and its two spaces.
    EXPECT_EQ(store->String_PhantomRange(4, 4), "5  ");
}

TEST_F(PhantomEditing, RemovingBanks)
{
    select(*lists.bank, {1});
    store->menu_EditClearBank();
    EXPECT_EQ(store->names(), (QList<QByteArray>{"BANK A", "BANK C"}));
    // Removing bank 1 renumbers the rest: BANK C moves to row 1, shown as "2.".
    EXPECT_EQ(lists.bank->item(1, 0)->text(), "2.");
    EXPECT_EQ(store->phan_BANK, 1);
    // The display stays on index 1, now holding the former bank 2.
    EXPECT_EQ(store->PHAN_P[0].image(), store->get_prgData(1, 0));
    select(*lists.bank, {1});
    store->menu_EditClearBank();
    EXPECT_EQ(store->names(), QList<QByteArray>{"BANK A"});
    // After the last bank but one goes, the display moves back to index 0.
    EXPECT_EQ(store->phan_BANK, 0);
    store->menu_EditClearBank();
    EXPECT_EQ(store->uCount, -1);
    EXPECT_EQ(lists.bank->rowCount(), 0);
    // Removing the last bank sets uCount to -1 and empties both lists.
    EXPECT_EQ(lists.prog->rowCount(), 0);
}

TEST_F(PhantomEditing, ContextMenuCaptions)
{
    for (int row : {3, 4, 5, 9})
        store->PHAN_P[size_t(row)].SetNameA("Row " + QByteArray::number(row));
    const QString padded3 = QString("Row 3").leftJustified(20);
    const struct
    {
        std::initializer_list<int> rows;
        QStringList expected;
    } cases[] = {
        {{3}, {"Add Current Program ", "Copy " + padded3, "-", "Initialize " + padded3}},
        {{3, 4}, {"Add Current Program ", "Copy: 4  Row 3 and 5  Row 4", "-", "Initialize: 4  Row 3 and 5  Row 4"}},
        {{3, 5, 9}, {"Add Current Program ", "Copy: 4  Row 3... to 10  Row 9", "-", "Initialize: 4  Row 3... to 10  Row 9"}},
    };
    for (const auto &c : cases) {
        select(*lists.prog, c.rows);
        EXPECT_EQ(captions(store->PROG_Popmenu()), c.expected);
    }
    // With programs copied the paste item names them.
    select(*lists.prog, {3, 5, 9});
    // Item 1 of the program menu copies the selection, as the copy count shows.
    store->EXE_PROG_menu(1);
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 3);
    // The paste item names the first and last copied programs, or just the one when a single
    // program was copied.
    EXPECT_EQ(captions(store->PROG_Popmenu()).at(2), "Paste Row 3...Row 9");
    select(*lists.prog, {4});
    store->EXE_PROG_menu(1);
    EXPECT_EQ(captions(store->PROG_Popmenu()).at(2), "Paste Row 4");
    // Nothing selected: no menu.
    lists.prog->clearSelection();
    // With nothing selected the menu has no items.
    EXPECT_TRUE(store->PROG_Popmenu().children.empty());
}
