// The Write Program dialog offscreen: its panes, layout, category pop-up, keys, and the writes
// into an instrument bank slot and into a phantom bank slot.
#include "WriteDialogFixture.h"
#include "core/app/Session.h"

#include "core/model/ProgramLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {

using WriteDialog = WriteDialogFixture;

// The fixture's edit buffer is named "  Edit Buffer Voice" with category 5, and its current slot
// is bank 2, program 10.
TEST_F(WriteDialog, TheFirstDialogShowsTheInstrumentPaneFilledFromTheEditBufferAndCurrentProgram)
{
    writesnd &dialog = openDialog();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Write Program to Zarezev VER2"));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    WriteProgContainer &prog = *dialog.WriteProg();
    EXPECT_TRUE(prog.isVisible());
    EXPECT_FALSE(dialog.WritePhan()->isVisible());
    // The hidden pane is moved to x = -2000, out of the window, while the shown pane sits at (0,
    // 30).
    EXPECT_EQ(prog.pos(), QPoint(0, 30));
    EXPECT_EQ(dialog.WritePhan()->pos(), QPoint(-2000, 30));

    EXPECT_EQ(prog.sper()->text(), QStringLiteral("Edit Buffer Voice"));
    EXPECT_EQ(prog.sper()->toolTip(), QStringLiteral("Enter new patch name here"));
    EXPECT_EQ(prog.categX, 5);
    // The category button shows the library label for the edit buffer's category 5.
    EXPECT_EQ(prog.Categ()->text(), NewLibrary_Module::PLIB()->Cat_Label[5]);
    EXPECT_EQ(prog.Label3()->text(), QStringLiteral("New Name:"));
    EXPECT_EQ(prog.Categ11()->text(), QStringLiteral("Program Category:"));
    EXPECT_EQ(prog.Label1()->text(), QStringLiteral("Destination:"));

    // Eight bank rows, the current bank and program selected, the slots of that bank listed.
    List_BoxClass &banks = *prog.Combo_BNK();
    ASSERT_EQ(banks.rowCount(), 8);
    EXPECT_EQ(cell(banks, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(banks, 0, 1), QStringLiteral("BANK USER 1"));
    EXPECT_EQ(cell(banks, 7, 0), QStringLiteral("8"));
    EXPECT_EQ(cell(banks, 7, 1), QStringLiteral("BANK FACTORY 4"));
    // Bank rows are zero-based, so Cur_SBn 2 selects the third row.
    EXPECT_EQ(banks.ListIndex(), 2);
    List_BoxClass &programs = *prog.Combo_PRG();
    ASSERT_EQ(programs.rowCount(), 128);
    EXPECT_EQ(programs.ListIndex(), 10);
    // Row 10 of bank 2 is labelled with its one-based number, 11.
    EXPECT_EQ(cell(programs, 10, 0), QStringLiteral("U 3 P 11"));
    // Slot names are shown padded to 20 characters.
    EXPECT_EQ(cell(programs, 10, 1), QStringLiteral("Slot 2/10").leftJustified(20));
    // Every slot was built with category 1, so the third column shows library label 1.
    EXPECT_EQ(cell(programs, 10, 2), NewLibrary_Module::PLIB()->Cat_Label[1]);

    // The phantom pane got the same name and category, and its lists are the store's.
    EXPECT_EQ(dialog.WritePhan()->sper()->text(), QStringLiteral("Edit Buffer Voice"));
    EXPECT_EQ(dialog.WritePhan()->categX, 5);
    // While the dialog is open, the store's list pointers are the phantom pane's own lists.
    EXPECT_EQ(store->LIST_BANK, dialog.WritePhan()->Combo_Bank());
    EXPECT_EQ(store->LIST_PROG.data(), static_cast<QTableWidget *>(dialog.WritePhan()->Combo_Prog()));
}

TEST_F(WriteDialog, PhantomThenCancelOpensTheNextDialogOnThePhantomPane)
{
    QPointer<writesnd> first = &openDialog();
    // PHANTOM switches this dialog to the phantom pane and parks the instrument pane off-window.
    first->But_PHANTOM()->click();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Write Program to Phantom Banks"));
    EXPECT_EQ(first->WriteProg()->pos(), QPoint(-2000, 30));
    EXPECT_FALSE(first->WriteProg()->isVisible());
    first->scl()->click();
    // Cancel closes the dialog but keeps WRITE_TYPE true, and the next dialog opens on the phantom
    // pane because of it.
    ASSERT_TRUE(gone(first));
    EXPECT_TRUE(store->WRITE_TYPE);

    writesnd &next = openDialog();
    EXPECT_EQ(next.windowTitle(), QStringLiteral("Write Program to Phantom Banks"));
    EXPECT_TRUE(next.WritePhan()->isVisible());
    EXPECT_FALSE(next.WriteProg()->isVisible());
    EXPECT_EQ(next.WritePhan()->pos(), QPoint(0, 30));
    // With no selection recorded, the first bank is selected and no slot.
    EXPECT_EQ(next.WritePhan()->Combo_Bank()->rowCount(), 2);
    // first() returns the first selected row, or -1 for none. With phan_BANK and phan_PROG both
    // -1, bank row 0 is selected and no slot is.
    EXPECT_EQ(PhantomListRows::first(*next.WritePhan()->Combo_Bank()), 0);
    // Two bank rows come from storeOf(2), and each phantom bank lists 128 slots.
    EXPECT_EQ(next.WritePhan()->Combo_Prog()->rowCount(), 128);
    EXPECT_EQ(PhantomListRows::first(*next.WritePhan()->Combo_Prog()), -1);

    // BANKS chooses the instrument pane again, for this dialog and the next.
    next.But_BANKS()->click();
    // BANKS clears WRITE_TYPE, so it also decides which pane the next dialog opens on.
    EXPECT_FALSE(store->WRITE_TYPE);
    EXPECT_EQ(next.windowTitle(), QStringLiteral("Write Program to Zarezev VER2"));
}

TEST_F(WriteDialog, AnOpeningWhileOpenGivesTheSameDialogAndClosingDestroysIt)
{
    QPointer<writesnd> dialog = &openDialog();
    // A second request while the dialog is open reuses the existing dialog rather than creating
    // another.
    ZUZ_MIDI_Module::EditBufferTargets::installed()->showWriteDialog();
    EXPECT_EQ(writesnd::existing(), dialog.data());
    // The "WR" category handler is registered while the dialog exists.
    EXPECT_TRUE(Declaration_Module::hasCategoryHandler(QStringLiteral("WR")));
    dialog->close();
    ASSERT_TRUE(gone(dialog));
    EXPECT_EQ(writesnd::existing(), nullptr);
    // Destroying the dialog removes the handler along with it.
    EXPECT_FALSE(Declaration_Module::hasCategoryHandler(QStringLiteral("WR")));
}

// Window heights against pane heights and the lists of both panes.
TEST_F(WriteDialog, ThePanesAndTheirListsFollowTheWindowHeight)
{
    writesnd &dialog = openDialog();
    // 100 ms after opening the panes take the window's height below their top.
    EXPECT_EQ(dialog.TimerResize()->interval(), 100);
    EXPECT_TRUE(dialog.TimerResize()->isSingleShot());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.TimerResize()->isActive(); }, 2000));
    // The window opens 554 high and the panes start at y = 30, so each pane is 554 - 30 = 524
    // high.
    EXPECT_EQ(dialog.WriteProg()->height(), 524);
    EXPECT_EQ(dialog.WritePhan()->height(), 524);
    struct Case
    {
        int window, pane, rows;
    };
    // In each case the pane is the window height minus 30. The expected rows fit (pane height -
    // 152) / 22 rounded down: 524 gives 16, 488 gives 15 and 260 gives 4.
    for (const Case c : {Case{554, 524, 16}, Case{518, 488, 15}, Case{290, 260, 4}}) {
        dialog.resize(500, c.window);
        QCoreApplication::processEvents();
        ASSERT_EQ(dialog.height(), c.window);
        for (QWidget *pane : {static_cast<QWidget *>(dialog.WriteProg()), static_cast<QWidget *>(dialog.WritePhan())}) {
            EXPECT_EQ(pane->y(), 30) << c.window;
            EXPECT_EQ(pane->height(), c.pane) << c.window;
        }
        for (QTableWidget *bankList : {static_cast<QTableWidget *>(dialog.WriteProg()->Combo_BNK()),
                                       static_cast<QTableWidget *>(dialog.WritePhan()->Combo_Bank())})
            EXPECT_EQ(bankList->geometry(), QRect(100, 60, 288, 90)) << c.window;
        // The program list is rows × 22 + 2 pixels high, so only whole rows fit below its top at
        // 150.
        EXPECT_EQ(dialog.WriteProg()->Combo_PRG()->geometry(), QRect(20, 150, 368, c.rows * 22 + 2)) << c.window;
        EXPECT_EQ(dialog.WritePhan()->Combo_Prog()->geometry(), QRect(20, 150, 368, c.rows * 22 + 2)) << c.window;
    }
    // 488-high panes: 15 rows, 332 pixels.
    dialog.resize(500, 518);
    QCoreApplication::processEvents();
    // 15 rows × 22 + 2 = 332.
    EXPECT_EQ(dialog.WriteProg()->Combo_PRG()->height(), 332);
    // Only the height can change.
    dialog.resize(700, 100);
    QCoreApplication::processEvents();
    // The width stays 500 and the height is held at no less than 290.
    EXPECT_EQ(dialog.size(), QSize(500, 290));
    // Heights are held at no more than 32000.
    dialog.resize(300, 40000);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.size(), QSize(500, 32000));
}

TEST_F(WriteDialog, AnotherBankRowSelectsTheCurrentProgramAgain)
{
    writesnd &dialog = openDialog();
    WriteProgContainer &prog = *dialog.WriteProg();
    // A program picked by hand is lost when the bank changes.
    prog.Combo_PRG()->selectRow(5);
    ASSERT_EQ(prog.Combo_PRG()->ListIndex(), 5);
    // Choosing bank row 7 selects the current program 10 again, not row 5.
    prog.Combo_BNK()->selectRow(7);
    EXPECT_EQ(prog.Combo_PRG()->ListIndex(), 10);
    // Row 7 is labelled F 4, with one-based program numbers from 1 to 128.
    EXPECT_EQ(cell(*prog.Combo_PRG(), 0, 0), QStringLiteral("F 4 P 1"));
    EXPECT_EQ(cell(*prog.Combo_PRG(), 127, 0), QStringLiteral("F 4 P 128"));
    EXPECT_EQ(cell(*prog.Combo_PRG(), 127, 1), QStringLiteral("Slot 7/127").leftJustified(20));
}

TEST_F(WriteDialog, ACurrentBankAboveSevenSelectsNoBankAndOkWritesNothing)
{
    // The dialog has only eight bank rows (0 to 7), so bank 9 matches no row.
    session().slot.Cur_SBn = 9;
    writesnd &dialog = openDialog();
    EXPECT_EQ(dialog.WriteProg()->Combo_BNK()->ListIndex(), -1);
    // The rest of the filling ran.
    EXPECT_EQ(dialog.WriteProg()->sper()->text(), QStringLiteral("Edit Buffer Voice"));
    const QByteArray edit = Declaration_Module::EVL_EDIT().image();
    dialog.WriteProg()->sper()->setText(QStringLiteral("Not Written"));
    // With no bank selected, OK neither closes the dialog nor writes: the edit buffer stays the
    // same and no MIDI packet is sent.
    dialog.oks()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(writesnd::existing(), &dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), edit);
    EXPECT_TRUE(output.packets().isEmpty());
}

// A name as typed against the name the slot stores.
TEST_F(WriteDialog, OkWritesTheEditBufferIntoTheChosenInstrumentSlotWithoutAQuestion)
{
    struct Case
    {
        QString typed;
        QByteArray stored;
    };
    // A name longer than 20 characters is cut to 20, a shorter one is padded with spaces, and an
    // empty one becomes 20 spaces.
    for (const Case &c : {Case{QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), "ABCDEFGHIJKLMNOPQRST"},
                          Case{QStringLiteral("Pad"), "Pad                 "},
                          Case{QString(), QByteArray(20, ' ')}}) {
        // Kept as a std::string only to label each case's failure messages.
        const std::string what = c.typed.toStdString();
        writesnd &dialog = openDialog();
        QPointer<writesnd> open = &dialog;
        WriteProgContainer &prog = *dialog.WriteProg();
        prog.sper()->setText(c.typed);
        // The chooser has to be set before Categ_MouseDown, which opens the pop-up and takes its
        // answer.
        chooseCategory(17);
        prog.Categ_MouseDown();
        prog.Combo_BNK()->selectRow(6);
        prog.Combo_PRG()->selectRow(40);
        dialog.oks()->click();
        ASSERT_TRUE(gone(open)) << what;
        V2_program &slot = Declaration_Module::V2_PROG()[6][40];
        EXPECT_EQ(slot.Name(), c.stored) << what;
        EXPECT_EQ(slot.Cat(), 17) << what;
        EXPECT_EQ(Declaration_Module::EVL_EDIT().Name(), c.stored) << what;
        // After the write, the edit buffer carries the new name and category and equals the slot's
        // image.
        EXPECT_EQ(slot.image(), Declaration_Module::EVL_EDIT().image()) << what;
    }
    // Writing over an instrument slot asks no confirmation.
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(WriteDialog, TheCategoryChoiceReachesBothPanesAndNoChoiceChangesNothing)
{
    writesnd &dialog = openDialog();
    // Chooser -1 closes the pop-up without a choice, leaving both panes on category 5.
    chooseCategory(-1);
    dialog.WritePhan()->Categ_MouseDown();
    EXPECT_EQ(dialog.WriteProg()->categX, 5);
    EXPECT_EQ(dialog.WritePhan()->categX, 5);
    // A choice made from the phantom pane also sets the instrument pane's category and label.
    chooseCategory(12);
    dialog.WritePhan()->Categ_MouseDown();
    for (auto [categX, label] : {std::pair{dialog.WriteProg()->categX, dialog.WriteProg()->Categ()},
                                 std::pair{dialog.WritePhan()->categX, dialog.WritePhan()->Categ()}}) {
        EXPECT_EQ(categX, 12);
        EXPECT_EQ(label->text(), NewLibrary_Module::PLIB()->Cat_Label[12]);
    }
}

TEST_F(WriteDialog, TheCategoryLabelIsOrangeExceptWithTheDarkAppearance)
{
    const QPalette kept = QApplication::palette();
    for (bool dark : {false, true}) {
        QPalette palette = kept;
        // A dark window colour with light text stands for the dark appearance, and a light one
        // with dark text for the other.
        palette.setColor(QPalette::Window, dark ? QColor(0x20, 0x20, 0x20) : QColor(0xEE, 0xEE, 0xEE));
        palette.setColor(QPalette::WindowText, dark ? QColor(0xDD, 0xDD, 0xDD) : QColor(0x10, 0x10, 0x10));
        QApplication::setPalette(palette);
        writesnd &dialog = openDialog();
        // Under the dark palette, the label uses the palette's own WindowText colour instead of
        // orange.
        const QColor expected = dark ? QColor(0xDD, 0xDD, 0xDD) : QColor::fromRgb(0xFF9200);
        EXPECT_EQ(dialog.WriteProg()->Categ()->palette().color(QPalette::WindowText), expected) << dark;
        EXPECT_EQ(dialog.WritePhan()->Categ()->palette().color(QPalette::WindowText), expected) << dark;
        // Deleted directly so the next iteration opens a new dialog under the new palette.
        delete &dialog;
    }
    QApplication::setPalette(kept);
}

TEST_F(WriteDialog, ThePopUpIsNoDeactivationButAnotherWindowIs)
{
    writesnd &dialog = openDialog();
    WriteProgContainer &prog = *dialog.WriteProg();
    prog.sper()->setText(QStringLiteral("Typed Name"));
    // The pop-up takes the activation while it is open and gives it back when it closes.
    chooseCategory(3, [&dialog] {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&dialog, &deactivate);
    });
    // The activation that follows the pop-up must keep the typed name and the chosen category 3.
    prog.Categ_MouseDown();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&dialog, &activate);
    EXPECT_EQ(prog.sper()->text(), QStringLiteral("Typed Name"));
    EXPECT_EQ(prog.categX, 3);

    // Another window taking the activation: the next activation fills the panes again.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&dialog, &deactivate);
    QApplication::sendEvent(&dialog, &activate);
    // After an ordinary deactivation, the next activation fills the panes from the edit buffer
    // again, discarding the typed name and the category choice.
    EXPECT_EQ(prog.sper()->text(), QStringLiteral("Edit Buffer Voice"));
    EXPECT_EQ(prog.categX, 5);
}

TEST_F(WriteDialog, EscapePressesNoButtonReturnPressesOkAndTypedKeysStayInTheName)
{
    writesnd &dialog = openDialog();
    QPointer<writesnd> open = &dialog;
    WriteProgContainer &prog = *dialog.WriteProg();
    // The arpeggiator state is saved so each key press can be checked as a toggle against it.
    const bool arpeggiator = Declaration_Module::EVL_EDIT().Arp_A_ON();

    // Typed into the name field, "6" is part of the name, not the arpeggiator's shortcut.
    prog.sper()->setFocus();
    prog.sper()->clear();
    // Keys typed into the name field stay in the text and do not reach the dialog's shortcuts.
    QTest::keyClicks(prog.sper(), QStringLiteral("Lead 6"));
    EXPECT_EQ(prog.sper()->text(), QStringLiteral("Lead 6"));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().Arp_A_ON(), arpeggiator);
    // Reaching the dialog itself, it is the shortcut.
    QTest::keyClick(&dialog, Qt::Key_6, Qt::NoModifier);
    EXPECT_NE(Declaration_Module::EVL_EDIT().Arp_A_ON(), arpeggiator);
    QTest::keyClick(&dialog, Qt::Key_6, Qt::NoModifier);
    ASSERT_EQ(Declaration_Module::EVL_EDIT().Arp_A_ON(), arpeggiator);

    // Escape, whether sent to the field or to the dialog, neither cancels nor closes it.
    QTest::keyClick(prog.sper(), Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_FALSE(open.isNull());
    EXPECT_TRUE(dialog.isVisible());

    // Return in the name field acts as OK and writes into the current slot, bank 2, program 10.
    QTest::keyClick(prog.sper(), Qt::Key_Return);
    ASSERT_TRUE(gone(open));
    // The stored name is the typed text padded to 20 characters.
    EXPECT_EQ(Declaration_Module::V2_PROG()[2][10].Name(), QByteArray("Lead 6").leftJustified(20));
}

// Phantom-pane tests; WRITE_TYPE decides which pane opens.
class PhantomWrite : public WriteDialogFixture
{
protected:
    // The dialog on the phantom pane with bank 1 chosen.
    writesnd &openOnBankOne()
    {
        // WRITE_TYPE true makes the dialog open on the phantom pane, and phan_BANK 1 selects bank
        // row 1.
        store->WRITE_TYPE = true;
        store->phan_BANK = 1;
        writesnd &dialog = openDialog();
        EXPECT_EQ(store->phan_BANK, 1);
        EXPECT_EQ(PhantomListRows::first(*dialog.WritePhan()->Combo_Bank()), 1);
        return dialog;
    }
};

TEST_F(PhantomWrite, OkWithoutASlotLeavesTheDialogOpenAndWritesNothing)
{
    // Runs with the store both active and inactive; in both, a missing slot must block the write.
    for (bool active : {true, false}) {
        store->ACTIVE = active;
        writesnd &dialog = openOnBankOne();
        const QList<QByteArray> banks = store->banks();
        const QByteArray edit = Declaration_Module::EVL_EDIT().image();
        dialog.WritePhan()->sper()->setText(QStringLiteral("Typed"));
        // No slot is selected, since phan_PROG is -1.
        ASSERT_EQ(store->phan_PROG, -1);
        // OK keeps the dialog and the typed name, and leaves the store's banks and the edit buffer
        // untouched.
        dialog.oks()->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(writesnd::existing(), &dialog) << active;
        EXPECT_EQ(dialog.WritePhan()->sper()->text(), QStringLiteral("Typed")) << active;
        EXPECT_EQ(store->banks(), banks) << active;
        EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), edit) << active;
        EXPECT_EQ(store->ACTIVE, active);
        // Deleted so the next iteration opens a fresh dialog.
        delete &dialog;
    }
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(PhantomWrite, ABankRenamedInPlaceInTheDialogIsRenamedInTheStore)
{
    writesnd &dialog = openOnBankOne();
    PhantomBankListClass &banks = *dialog.WritePhan()->Combo_Bank();
    // A double-click makes bank row 1's name editable.
    banks.Event_DoubleClick();
    EXPECT_TRUE(banks.isNameEditable(1));
    // A change in the name cell renames bank 1 in the store at once.
    banks.Event_CellTextChange(1, 1, QStringLiteral("RENAMED IN DIALOG"));
    EXPECT_EQ(store->names().value(1), QByteArray("RENAMED IN DIALOG"));
    // Losing focus ends the editing.
    banks.Event_CellLostFocus();
    EXPECT_FALSE(banks.isNameEditable(1));
}

TEST_F(PhantomWrite, WithoutPhantomBanksOkDoesNothing)
{
    // A store with no phantom banks leaves the bank list empty and phan_BANK at -1.
    storeOf(0);
    store->ACTIVE = true;
    store->WRITE_TYPE = true;
    writesnd &dialog = openDialog();
    EXPECT_EQ(dialog.WritePhan()->Combo_Bank()->rowCount(), 0);
    EXPECT_EQ(store->phan_BANK, -1);
    const QByteArray edit = Declaration_Module::EVL_EDIT().image();
    dialog.oks()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(writesnd::existing(), &dialog);
    // uCount stays -1, so OK changed nothing in the store.
    EXPECT_EQ(store->uCount, -1);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), edit);
    EXPECT_TRUE(messages->texts().isEmpty());
}

// The Phantom Banks window's lists stand behind the dialog: showing the phantom banks, or a
// factory bank.
TEST_F(PhantomWrite, OkWritesTheFirstSelectedSlotWithoutAQuestionInEitherMode)
{
    for (bool factoryShown : {false, true}) {
        // Stands for the Phantom Banks window's lists, which the store fills before the dialog
        // opens.
        BoundLists window;
        store->populate(window.bank, window.prog);
        // With a factory bank shown, the store is inactive. The write still goes into phantom bank
        // 1, and ACTIVE keeps its value.
        store->ACTIVE = !factoryShown;
        if (factoryShown)
            store->Change_FactoryList(2);
        // Clears any earlier slot choice so the selection below decides it.
        store->phan_PROG = -1;
        writesnd &dialog = openOnBankOne();
        QPointer<writesnd> open = &dialog;
        WritePhantomContainer &phan = *dialog.WritePhan();
        // The row selected first, 4, becomes phan_PROG, and adding row 7 does not change that.
        PhantomListRows::selectRun(*phan.Combo_Prog(), 4);
        phan.Combo_Prog()->selectionModel()->select(phan.Combo_Prog()->model()->index(7, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(PhantomListRows::selected(*phan.Combo_Prog()), (QList<int>{4, 7}));
        ASSERT_EQ(store->phan_PROG, 4);
        // The other selected slot and the same slot in the other bank are recorded to show that
        // only bank 1, slot 4 is written.
        const QByteArray slotSeven = store->get_prgData(1, 7);
        const QByteArray otherBank = store->get_prgData(0, 4);
        // 26 characters are typed; the first 20, "Into Phantom Slot Fi", are stored.
        phan.sper()->setText(QStringLiteral("Into Phantom Slot Five Now"));
        chooseCategory(9);
        phan.Categ_MouseDown();
        dialog.oks()->click();
        // OK closes the dialog without asking, even with two slots selected.
        ASSERT_TRUE(gone(open)) << factoryShown;

        const QByteArray written = store->get_prgData(1, 4);
        // The written slot carries the cut name and category 9, and equals the edit buffer.
        EXPECT_EQ(written.mid(ProgramLayout::NameA, 20), QByteArray("Into Phantom Slot Fi")) << factoryShown;
        EXPECT_EQ(int(written.at(ProgramLayout::CategoryByte)), 9) << factoryShown;
        EXPECT_EQ(written, Declaration_Module::EVL_EDIT().image()) << factoryShown;
        EXPECT_EQ(store->get_prgData(1, 7), slotSeven) << factoryShown;
        EXPECT_EQ(store->get_prgData(0, 4), otherBank) << factoryShown;
        EXPECT_EQ(store->ACTIVE, !factoryShown);
        // The dialog's lists went with it.
        EXPECT_TRUE(store->LIST_BANK.isNull());
        EXPECT_TRUE(store->LIST_PROG.isNull());
        // The write changed the edit buffer, so it is restored for the next iteration.
        Declaration_Module::EVL_EDIT().SetData(imageNamed("  Edit Buffer Voice", 0x22, 5));
    }
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(PhantomWrite, TheSlotPickedLastIsTheStoresSelectionForTheNextDialog)
{
    writesnd &dialog = openOnBankOne();
    QPointer<writesnd> open = &dialog;
    // Picking row 33 sets phan_PROG at once, before OK.
    dialog.WritePhan()->Combo_Prog()->selectRow(33);
    EXPECT_EQ(store->phan_PROG, 33);
    // Cancel keeps the pick in the store.
    dialog.scl()->click();
    ASSERT_TRUE(gone(open));
    EXPECT_EQ(store->phan_PROG, 33);
    writesnd &next = openDialog();
    // The next dialog restores both the bank row and the slot from the store.
    EXPECT_EQ(PhantomListRows::first(*next.WritePhan()->Combo_Bank()), 1);
    EXPECT_EQ(PhantomListRows::first(*next.WritePhan()->Combo_Prog()), 33);
}

} // namespace
