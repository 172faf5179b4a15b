// The banks view in the main window: how the user reaches it, and program selection through
// its eight lists (the current slot, the one selected row, and what goes to the instrument).
#include "BanksFixture.h"
#include "core/app/Session.h"

#include "editor/EditXFixture.h"

#include "app/Screenshots.h"
#include "banks/BankLista_cont.h"
#include "banks/PRBK_cont.h"
#include "controls/Program_Module_Selection.h"
#include "editor/ParBar.h"
#include "editor/TopFrame.h"
#include "controls/QlbBut.h"

#include <QTest>

namespace {

// Builds on EditXFixture, then refills the bank store and resets the MIDI channel, the GONOT flag,
// the current slot and the row height before openWindow(). Each test therefore starts with the
// window showing the fixture's slot names and with slot 0/0 current.
class BanksInWindow : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        fillBankStore();
        Key_Piano_Module::MIDI_CH() = 0;
        Declarations::GONOT() = false;
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
        NewLibrary_Module::RowsHeight() = NewLibrary_Module::ExpandedRowsHeight;
        openWindow();
    }

    // These are process-wide statics that other suites share. They are put back before the base
    // teardown closes the window.
    void TearDown() override
    {
        Key_Piano_Module::MIDI_CH() = 0;
        Declarations::GONOT() = false;
        NewLibrary_Module::RowsHeight() = NewLibrary_Module::ExpandedRowsHeight;
        EditXFixture::TearDown();
    }

    // The banks panel holds one program list per bank. PgGrid(bank) is list 0 to 7, in the same
    // order as the banks.
    BankLista_cont *panel() const { return prbk()->BankHolder(); }
    List_Box_Class *list(int bank) const { return panel()->PgGrid(bank); }

    // The selected row of each list.
    QList<int> selection() const
    {
        // ListIndex() is the selected row of a list. The tests expect -1 in every list that has no
        // selection.
        QList<int> rows;
        for (int i = 0; i < 8; ++i)
            rows << list(i)->ListIndex();
        return rows;
    }

    static QList<int> onlySelected(int bank, int row)
    {
        // Builds eight -1 entries and sets one row. For example, onlySelected(2, 10) gives {-1,
        // -1, 10, -1, -1, -1, -1, -1}.
        QList<int> rows(8, -1);
        rows[bank] = row;
        return rows;
    }

    // The expected bytes are a control change 32 carrying the bank, a program change, and then a
    // SysEx message carrying bank and program. The channel is added to both status bytes. For
    // example, channel 9, bank 7 and program 127 give B9 20 07 C9 7F F0 01 2F 05 07 7F F7.
    static QByteArray selectionMessages(int channel, int bank, int program)
    {
        const char bytes[] = {char(0xB0 + channel), 32, char(bank), char(0xC0 + channel), char(program),
                              char(0xF0),           1,  0x2F,       5,  char(bank),       char(program), char(0xF7)};
        return QByteArray(bytes, sizeof bytes);
    }

    // An ASSERT here only leaves this helper. Callers therefore wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    void showBanks()
    {
        V2_FunctionsModule::OrganizeEdit(MainView::Banks);
        ASSERT_TRUE(prbk()->isVisible());
    }
};

// Two routes to the banks view are tested: the FileProgramBanks menu item, and the ParBar's BUTB
// button after switching back to the voice view.
TEST_F(BanksInWindow, TheFileMenuAndTheBanksButtonShowTheBanksView)
{
    AppCommandTargets targets(TimerService::qt()); // the views are switched through them
    ASSERT_TRUE(window->menu()->item(QStringLiteral("FileProgramBanks"))->isEnabled());
    window->menu()->item(QStringLiteral("FileProgramBanks"))->trigger();
    EXPECT_TRUE(prbk()->isVisible());
    EXPECT_EQ(V2_FunctionsModule::Display_Type(), MainView::Banks);
    V2_FunctionsModule::OrganizeEdit(MainView::Voice);
    EXPECT_FALSE(prbk()->isVisible());
    ParBar *bar = window->findChild<ParBar *>();
    ASSERT_NE(bar, nullptr);
    bar->BUTB()->Clicked();
    EXPECT_TRUE(prbk()->isVisible());
    // The view fills the edit area, with its top at y 26.
    EXPECT_EQ(prbk()->geometry(),
              QRect(int(V2_FunctionsModule::Edit_Left()), 26, int(V2_FunctionsModule::Edit_Width()),
                    int(V2_FunctionsModule::Edit_Height())));
}

TEST_F(BanksInWindow, SelectingMakesTheSlotCurrentAndTellsTheInstrument)
{
    // Selecting 5/7 first means the later selection of 2/10 must also clear list 5. Clearing the
    // output afterwards leaves only the second selection's bytes to compare.
    Program_Module::SelectBankProgram(5, 7);
    output.clear();
    Program_Module::SelectBankProgram(2, 10);
    EXPECT_EQ(selection(), onlySelected(2, 10));
    EXPECT_EQ(session().slot.Cur_SBn, 2);
    EXPECT_EQ(session().slot.Cur_SPr, 10);
    EXPECT_EQ(output.bytes(), selectionMessages(0, 2, 10));

    struct Case
    {
        const char *name;
        int channel, bank, program;
    };
    // The channel case checks the channel nibble (0xB9, 0xC9). The repeated 4/0 case expects a
    // selection from code to send the full messages again.
    for (const Case c : {Case{"channel 10", 9, 7, 127}, Case{"a factory bank after a user bank", 0, 4, 0},
                         Case{"the same slot again", 0, 4, 0}, Case{"back to a user bank", 15, 0, 64}}) {
        output.clear();
        Key_Piano_Module::MIDI_CH() = c.channel;
        Program_Module::SelectBankProgram(c.bank, c.program);
        EXPECT_EQ(selection(), onlySelected(c.bank, c.program)) << c.name;
        EXPECT_EQ(output.bytes(), selectionMessages(c.channel, c.bank, c.program)) << c.name;
    }
}

TEST_F(BanksInWindow, ASlotOutsideTheStoreChangesNothingAndSendsNothing)
{
    Program_Module::SelectBankProgram(3, 33);
    output.clear();
    // Each pair has a bank outside 0-7 or a program outside 0-127. The selection, the current slot
    // and the output must all stay as 3/33 left them.
    for (const auto &[bank, program] : QList<std::pair<int, int>>{{3, -1}, {-1, 5}, {8, 5}, {2, 128}, {2, -2}, {100, 1000}}) {
        Program_Module::SelectBankProgram(bank, program);
        EXPECT_EQ(selection(), onlySelected(3, 33)) << bank << "/" << program;
        EXPECT_EQ(session().slot.Cur_SBn, 3);
        EXPECT_EQ(session().slot.Cur_SPr, 33);
        EXPECT_TRUE(output.bytes().isEmpty()) << bank << "/" << program;
    }
}

TEST_F(BanksInWindow, WhileDataIsAppliedTheSelectionChangesButNothingIsSent)
{
    // With GONOT set, the selection and Cur_SBn still move to 6/1. No byte reaches the output.
    Declarations::GONOT() = true;
    Program_Module::SelectBankProgram(6, 1);
    EXPECT_EQ(selection(), onlySelected(6, 1));
    EXPECT_EQ(session().slot.Cur_SBn, 6);
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(BanksInWindow, AClickOnARowSelectsItsSlotOnce)
{
    ASSERT_NO_FATAL_FAILURE(showBanks());
    output.clear();
    List_Box_Class *l = list(2);
    // The rectangle taken before scrollTo only checks that row 10 has one. The click uses the
    // rectangle taken after scrolling, and the offset (20, 10) lands inside that row.
    const QRect cell = l->visualRect(l->model()->index(10, 0));
    l->scrollTo(l->model()->index(10, 0));
    const QRect shown = l->visualRect(l->model()->index(10, 0));
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, shown.topLeft() + QPoint(20, 10));
    EXPECT_EQ(selection(), onlySelected(2, 10));
    EXPECT_EQ(output.bytes(), selectionMessages(0, 2, 10));
    // The keyboard moves the selection as a click does.
    output.clear();
    // Key_Down moves from row 10 to row 11. It sends the same three messages that a click on 2/11
    // would.
    QTest::keyClick(l, Qt::Key_Down);
    EXPECT_EQ(selection(), onlySelected(2, 11));
    EXPECT_EQ(output.bytes(), selectionMessages(0, 2, 11));
}

TEST_F(BanksInWindow, ARowSelectedFromCodeIsScrolledIntoView)
{
    ASSERT_NO_FATAL_FAILURE(showBanks());
    // Rows near both ends of list 6 (120, then 2) force scrolling in both directions. Row 127
    // checks the last row of a list.
    for (const auto &[bank, program] : QList<std::pair<int, int>>{{6, 120}, {6, 2}, {1, 127}, {7, 64}}) {
        Program_Module::SelectBankProgram(bank, program);
        List_Box_Class *l = list(bank);
        EXPECT_TRUE(l->viewport()->rect().contains(l->visualRect(l->model()->index(program, 0))))
            << bank << "/" << program;
    }
}

TEST_F(BanksInWindow, ScreenshotsOfTheBanksView)
{
    ASSERT_NO_FATAL_FAILURE(showBanks());
    // The default category names are installed for the pictures. The provider is removed at the
    // end so that later tests see none.
    V2_program::setCategoryNameProvider([](qint64 c) { return NewLibrary_Module::Default_Category(c); });
    Program_Module::SelectBankProgram(1, 2);
    struct Shot
    {
        int mode;
        const char *name;
    };
    // Modes 0, 1 and 2 of Change_List_View_Mode each give one picture of the same window.
    for (const Shot s : {Shot{0, "banks_view_expanded"}, Shot{1, "banks_view_names"}, Shot{2, "banks_view_categories"}}) {
        NewLibrary_Module::Change_List_View_Mode(s.mode);
        EXPECT_TRUE(saveScreenshot(*window, QString::fromLatin1(s.name)));
    }
    // FACTORY slides the panel to the factory banks before the last picture.
    prbk()->BUT_FB()->Clicked();
    EXPECT_TRUE(saveScreenshot(*window, QStringLiteral("banks_view_factory")));
    V2_program::setCategoryNameProvider({});
}

} // namespace
