// Binding the store to a bank list and a program list, showing banks and factory banks, the
// selection, and what happens when the lists' window is gone.
#include "PhantomFixture.h"

#include "core/app/CommandDispatch.h"
#include "support/FakeCommandTargets.h"
#include "core/app/Declarations.h"
#include "core/files/FactoryData.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"

#include <QPointer>

namespace {

// A name as the list shows it: the 20 name bytes, blanks included.
QString padded(const char *name)
{
    // Blanks pad the name to 20 characters; a longer name is not cut.
    return QString::fromLatin1(name).leftJustified(20);
}

QString listCell(const QTableWidget &list, int row, int column)
{
    const QTableWidgetItem *item = list.item(row, column);
    // A cell with no item reads as an empty string, so a missing cell fails the comparison instead
    // of crashing.
    return item ? item->text() : QString();
}

void selectRows(QTableWidget &list, std::initializer_list<int> rows)
{
    // Cleared first, so that exactly the given rows end up selected, each as a whole row.
    list.clearSelection();
    for (int row : rows)
        list.selectionModel()->select(list.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QByteArray factoryBank(int bank)
{
    // A factory bank is the BankBytes slice at its index, counted from the payload offset found in
    // the resource text.
    const QByteArray &text = FactoryData::resourceText();
    return text.mid(ZUZ_FileL_Module::AllBanksPayloadOffset(text) + bank * PhantomBankFile::BankBytes,
                    PhantomBankFile::BankBytes);
}

} // namespace

TEST_F(PhantomFixture, PopulateShowsTheFirstBankWithNoProgramSelected)
{
    PhantomClass &s = storeOf(3);
    BoundLists lists;
    s.ACTIVE = true;
    // populate lists every bank as "n." with its name, shows bank 0 and selects no program.
    s.populate(lists.bank, lists.prog);
    ASSERT_EQ(lists.bank->rowCount(), 3);
    EXPECT_EQ(listCell(*lists.bank, 0, 0), "1.");
    EXPECT_EQ(listCell(*lists.bank, 2, 1), "BANK C");
    EXPECT_EQ(s.phan_BANK, 0);
    EXPECT_EQ(s.phan_PROG, -1);
    ASSERT_EQ(lists.prog->rowCount(), 128);
    EXPECT_EQ(listCell(*lists.prog, 0, 0), "001");
    EXPECT_EQ(listCell(*lists.prog, 127, 0), "128");
    EXPECT_EQ(listCell(*lists.prog, 7, 1), padded("B0 7"));
    EXPECT_TRUE(lists.prog->selectedItems().isEmpty());
    // The working copies hold the programs of the bank that is shown.
    EXPECT_EQ(s.PHAN_P[7].image(), s.get_prgData(0, 7));
    EXPECT_EQ(lists.prog->columnCount(), 4);
}

TEST_F(PhantomFixture, ChangingTheBankKeepsTheProgramRow)
{
    PhantomClass &s = storeOf(3);
    BoundLists lists;
    s.ACTIVE = true;
    s.populate(lists.bank, lists.prog);
    selectRows(*lists.prog, {5});
    // After assert_BP accepts the selection, phan_PROG holds row 5.
    ASSERT_TRUE(s.assert_BP());
    EXPECT_EQ(s.phan_PROG, 5);
    // Choosing another bank reloads the program list with that bank's names and keeps program row
    // 5.
    selectRows(*lists.bank, {2});
    EXPECT_EQ(s.phan_BANK, 2);
    EXPECT_EQ(s.phan_PROG, 5);
    EXPECT_EQ(listCell(*lists.prog, 5, 1), padded("B2 5"));
    EXPECT_EQ(s.get_Selected(), QList<int>{5});
}

TEST_F(PhantomFixture, PopulateAfterTheSelectedBankWentAway)
{
    PhantomClass &s = storeOf(3);
    BoundLists lists;
    s.ACTIVE = true;
    s.populate(lists.bank, lists.prog);
    selectRows(*lists.bank, {2});
    selectRows(*lists.prog, {9});
    ASSERT_TRUE(s.assert_BP());
    // Two banks are left, so the chosen bank 2 no longer exists.
    s.uCount = 1; // bank 2 removed
    s.populate(lists.bank, lists.prog);
    EXPECT_EQ(lists.bank->rowCount(), 2);
    // populate falls back to bank 0 and clears the program selection.
    EXPECT_EQ(s.phan_BANK, 0);
    EXPECT_EQ(s.phan_PROG, -1);
    EXPECT_EQ(listCell(*lists.prog, 9, 1), padded("B0 9"));
    EXPECT_TRUE(lists.prog->selectedItems().isEmpty());
}

TEST_F(PhantomFixture, SelectedRowsComeInAscendingOrder)
{
    PhantomClass &s = storeOf(1);
    BoundLists lists;
    s.ACTIVE = true;
    s.populate(lists.bank, lists.prog);
    EXPECT_TRUE(s.get_Selected().isEmpty());
    selectRows(*lists.prog, {9, 2, 5});
    // Rows come back sorted whatever the order they were picked in, and phan_PROG follows the
    // lowest one.
    EXPECT_EQ(s.get_Selected(), (QList<int>{2, 5, 9}));
    EXPECT_EQ(s.phan_PROG, 2);
}

TEST_F(PhantomFixture, UpdateRowWritesTheWorkingCopyIntoTheSelectedBank)
{
    PhantomClass &s = storeOf(2);
    BoundLists lists;
    s.ACTIVE = true;
    s.populate(lists.bank, lists.prog);
    const QByteArray before = s.DATA[0];
    // No program selected, or a negative row: nothing.
    s.PHAN_P[3].SetNameA("Changed");
    // No program is selected yet, and below a negative row is given: neither changes the bank.
    s.Update_Row(3);
    selectRows(*lists.prog, {3});
    s.Update_Row(-1);
    EXPECT_EQ(s.DATA[0], before);
    // With row 3 selected, the working copy is written into bank 0 at slot 3 and its list cell is
    // renewed; bank 1 is untouched.
    s.Update_Row(3);
    EXPECT_EQ(s.get_prgData(0, 3), s.PHAN_P[3].image());
    EXPECT_EQ(listCell(*lists.prog, 3, 1), padded("Changed"));
    EXPECT_EQ(s.DATA[1], s.banks()[1]);
}

TEST_F(PhantomFixture, FactoryModeShowsAFactoryBankAndChangesNoPhantomBank)
{
    PhantomClass &s = storeOf(2);
    BoundLists lists;
    s.ACTIVE = true;
    s.populate(lists.bank, lists.prog);
    selectRows(*lists.bank, {1});
    const QList<QByteArray> banks = s.banks();

    // With ACTIVE false, the list shows a factory bank: program row 0 is chosen and phan_BANK
    // keeps 1.
    s.ACTIVE = false;
    s.Change_FactoryList(3);
    EXPECT_EQ(s.collectPhantomBank(), factoryBank(3));
    EXPECT_EQ(s.phan_PROG, 0);
    EXPECT_EQ(s.phan_BANK, 1);
    // The selection test takes the factory bank: EDIT and Copy work with no phantom bank.
    s.phan_BANK = -1;
    EXPECT_TRUE(s.assert_BP());
    EXPECT_EQ(s.phan_BANK, -1);
    s.PHAN_P[0].SetNameA("Not stored");
    s.phan_BANK = 1;
    // The list cell changes but no stored bank does.
    s.Update_Row(0);
    EXPECT_EQ(listCell(*lists.prog, 0, 1), padded("Not stored"));
    EXPECT_EQ(s.banks(), banks);

    // -1, and while received data is applied: nothing.
    s.PHAN_P[0].SetNameA("kept");
    // A negative index, and a change made while received data is applied, both leave the working
    // copy as it was.
    s.Change_FactoryList(-1);
    {
        Declarations::ApplyingScope applying;
        s.Change_FactoryList(0);
    }
    EXPECT_EQ(s.PHAN_P[0].trimName(), "kept");
}

TEST_F(PhantomFixture, SendAndEditWithNothingSelectedDoesNothing)
{
    PhantomClass &s = storeOf(1);
    BoundLists lists;
    s.ACTIVE = true;
    s.populate(lists.bank, lists.prog);
    QList<MainView> views;
    FakeCommandTargets targets;
    targets.organizeEdit = [&views](MainView view) { views << view; };
    // With no program row selected, no edit view is asked for.
    s.Send_and_edit();
    EXPECT_TRUE(views.isEmpty());
    selectRows(*lists.prog, {4});
    s.Send_and_edit();
    EXPECT_FALSE(views.isEmpty());
}

// The lists die with their owner at the end of the block. The store keeps its choice of bank and
// program, and every later call works on the store without touching the gone lists.
TEST_F(PhantomFixture, ListsGoneWithTheirWindowLeaveOnlyTheStoreToChange)
{
    PhantomClass &s = storeOf(3);
    s.ACTIVE = true;
    {
        BoundLists lists;
        s.populate(lists.bank, lists.prog);
        selectRows(*lists.bank, {1});
        selectRows(*lists.prog, {5});
        ASSERT_TRUE(s.assert_BP());
    }
    EXPECT_TRUE(s.LIST_BANK.isNull());
    EXPECT_TRUE(s.LIST_PROG.isNull());
    EXPECT_EQ(s.phan_BANK, 1);
    EXPECT_EQ(s.phan_PROG, 5);

    // A late write lands in the chosen slot.
    ASSERT_TRUE(s.assert_BP());
    s.PHAN_P[5].SetData(imageNamed("Late", 0x22));
    s.Update_Row(5);
    EXPECT_EQ(s.get_prgData(1, 5), imageNamed("Late", 0x22));
    EXPECT_EQ(s.get_Selected(), QList<int>{5});

    // Every other operation runs on the store alone.
    s.Select_Bank();
    s.populate(nullptr, nullptr);
    EXPECT_TRUE(s.add_Bank(bankOf("N"), "New"));
    EXPECT_EQ(s.uCount, 3);
    s.EXE_AddInitializedBank();
    EXPECT_EQ(s.uCount, 4);
    s.Send_and_edit();
    dialogs->answer = tempFile("gone.ver2_banks");
    EXPECT_TRUE(s.File_Save_Set());
    // Loading the four-bank file saved above replaces the five banks in the store.
    s.menu_FileLoadBankCollectionFile();
    EXPECT_EQ(s.uCount, 4);
    s.menu_LoadFromProgramBank(0);
    s.menu_LoadFromGeneticsTopOffSpring();
    // Between them, the two loads add one bank.
    EXPECT_EQ(s.uCount, 5);
    answer = QMessageBox::No;
    // With the question answered No, the new collection leaves a single bank.
    s.menu_EditNewCollection();
    EXPECT_EQ(s.uCount, 0);
    EXPECT_FALSE(s.assert_BP()); // bank 1 is gone
    s.ACTIVE = false;
    s.Change_FactoryList(2);
    EXPECT_EQ(s.collectPhantomBank(), factoryBank(2));
    EXPECT_TRUE(s.assert_BP());
}

TEST_F(PhantomFixture, AddBankSelectsTheNewRowAndProgramRowZero)
{
    PhantomClass &s = storeOf(3);
    BoundLists lists;
    s.ACTIVE = true;
    s.populate(lists.bank, lists.prog);
    selectRows(*lists.prog, {7});
    // The new bank becomes the selected row, program row 0 is selected, and the name "x" is shown
    // as "4", the bank's number.
    ASSERT_TRUE(s.add_Bank(bankOf("New"), "x"));
    EXPECT_EQ(lists.bank->rowCount(), 4);
    EXPECT_EQ(listCell(*lists.bank, 3, 0), "4.");
    EXPECT_EQ(listCell(*lists.bank, 3, 1), "4");
    EXPECT_EQ(s.phan_BANK, 3);
    EXPECT_EQ(s.phan_PROG, 0);
    EXPECT_EQ(listCell(*lists.prog, 1, 1), padded("New 1"));
}
