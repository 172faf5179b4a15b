// The bank manager's program list on its own: its rows, selection or audition of a row, its
// context menu's texts, and Copy, Paste, Rename and Initialize with the Send window.
#include "banks/BanksFixture.h"
#include "core/app/Session.h"

#include "support/FakeCommandTargets.h"
#include "support/FakeSendWindow.h"
#include "support/ManualTimer.h"

#include "../app/Screenshots.h"

#include "core/midi/WinPrgSend_supportModule.h"
#include "library/ListBox_Prog_Class.h"
#include "banks/WinPrgSend.h"
#include "core/midi/Ver2Sysex.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Runs the program list against the banks fixture with bank 2 current. Its audition switch and
// open callback are wired to fields the tests read.
class ListBoxProg : public BanksFixture
{
protected:
    // Manual time for the Send window's timers, moved on only by the tests.
    ManualClock clock;
    FakeSendWindow sendWindow;
    ListBox_Prog_Class list;
    bool audition = false;
    // Counts calls of the list's OpenMe callback.
    int opened = 0;

    void SetUp() override
    {
        BanksFixture::SetUp();
        // Set to 0 here and again in TearDown, so no setting of it carries over between tests.
        WinPrgSend_supportModule::TimerSpoolPeriod() = 0;
        session().slot.Cur_SBn = 2;
        list.isAUTO = [this] { return audition; };
        list.OpenMe = [this] { ++opened; };
        list.resize(300, 400);
        // Clearing after opening means each test sees only the bytes it causes.
        list.Event_Open();
        output.clear();
    }

    void TearDown() override
    {
        // Removes any Send window a test created, then runs its deferred deletes before the
        // fixture's state goes.
        delete WinPrgSend::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WinPrgSend_supportModule::TimerSpoolPeriod() = 0;
        BanksFixture::TearDown();
    }

    // Selects the rows as an owner does from code: nothing is acted on.
    void selectRows(const QList<int> &rows, int current = -1)
    {
        // Sets the applying flag for the scope, so selection changes made here act on nothing.
        Declarations::ApplyingScope applying;
        list.selectionModel()->clearSelection();
        for (int r : rows)
            list.selectionModel()->select(list.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (current >= 0)
            list.selectionModel()->setCurrentIndex(list.model()->index(current, 0), QItemSelectionModel::NoUpdate);
    }

    // The SysEx messages sent so far.
    QList<QByteArray> sysex() const
    {
        QList<QByteArray> messages;
        const QByteArray bytes = output.bytes();
        // Splits the recorded bytes into messages from each F0 to the next F7. Bytes outside a
        // message, such as channel messages, are skipped, and a message without its F7 ends the
        // scan.
        for (qsizetype start = bytes.indexOf('\xF0'); start >= 0; start = bytes.indexOf('\xF0', start + 1)) {
            const qsizetype end = bytes.indexOf('\xF7', start);
            if (end < 0)
                break;
            messages.append(bytes.mid(start, end - start + 1));
        }
        return messages;
    }

    // The Send window as the program installs it, run to its end without its modal loop.
    void runSendWindowOnEachFill()
    {
        // Shows the window and presses OK. Moving the clock on 130 seconds lets its timers run
        // out, and the posted deletes then remove it.
        const auto run = [this](WinPrgSend *w) {
            w->show();
            w->PushOK_Action();
            clock.advance(1000 * 130);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // Each request from the list builds the window on the manual clock's timers and runs it to
        // its end, so its SysEx lands in the output.
        sendWindow.pasteWindow = [this, run](qint64 first, qint64 last, const QString &a, const QString &b, int bank) {
            WinPrgSend *w = WinPrgSend::instance(clock.timers());
            w->EXE_PasteToProgramBank(first, last, a, b, bank);
            run(w);
        };
        sendWindow.initializeWindow = [this, run](int bank, const QString &a, const QString &b, const QList<qint64> &slotNumbers) {
            WinPrgSend *w = WinPrgSend::instance(clock.timers());
            w->EXE_Initialize_Programs_In_Bank(bank, a, b, slotNumbers);
            run(w);
        };
    }
};

TEST_F(ListBoxProg, OpensWith128RowsOfTheCurrentBankInTheViewModesHeight)
{
    // Opening calls OpenMe once; the list shows all 128 slots of bank 2 with no row selected, in
    // rows 48 high.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(list.ListCount(), 128);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_FALSE(list.assertSelected());
    EXPECT_EQ(list.RowHeight(), 48);
    selectRows({1}, 1);
    EXPECT_TRUE(saveScreenshot(list, QStringLiteral("bank-manager-program-list")));
    // Mode 1 sets rows 20 high and mode 0 sets them back to 48; the list follows both.
    NewLibrary_Module::Change_List_View_Mode(1);
    EXPECT_EQ(list.RowHeight(), 20);
    NewLibrary_Module::Change_List_View_Mode(0);
    // A second open does not call OpenMe again.
    list.Event_Open(); // once only
    EXPECT_EQ(opened, 1);
}

TEST_F(ListBoxProg, AClickSelectsTheProgramOrAuditionsIt)
{
    list.Action(5);
    EXPECT_EQ(session().slot.Cur_SPr, 5);
    // A plain click makes row 5 current and sends a bank select to bank 2 (controller 32), a
    // program change to 5 and one short SysEx message.
    EXPECT_EQ(output.bytes(), QByteArray("\xB0\x20\x02\xC0\x05\xF0\x01\x2F\x05\x02\x05\xF7", 12));

    // Audition: only the slot's program as the edit buffer; the editor's stays.
    output.clear();
    audition = true;
    Declaration_Module::EVL_EDIT().SetData(imageNamed("Edit", 1));
    list.Action(7);
    EXPECT_EQ(session().slot.Cur_SPr, 7);
    ASSERT_EQ(sysex().size(), 1);
    // Only one 2344-byte dump goes out, and nothing else is sent.
    EXPECT_EQ(sysex().first().size(), 2344);
    EXPECT_EQ(sysex().first(), Ver2Sysex::editBufferDump(image(2, 7)));
    EXPECT_EQ(output.bytes().size(), 2344);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().trimName(), QStringLiteral("Edit"));
    EXPECT_FALSE(Declarations::GONOT());

    // A slot without a whole image sends nothing; GONOT stops everything.
    output.clear();
    // Dropping the last byte leaves slot 8 without a whole image. The row still becomes current,
    // but nothing is sent.
    setImage(2, 8, image(2, 8).chopped(1));
    list.Action(8);
    EXPECT_EQ(session().slot.Cur_SPr, 8);
    EXPECT_TRUE(output.bytes().isEmpty());
    Declarations::GONOT() = true;
    // While GONOT is set, neither a click nor a selection moves the current program away from 8.
    list.Action(9);
    selectRows({});
    list.selectionModel()->select(list.model()->index(9, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(session().slot.Cur_SPr, 8);
    Declarations::GONOT() = false;
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(ListBoxProg, TheMenuNamesTheSelection)
{
    // Slot labels of bank U3 and the fixture's names "B2 P<row>".
    const struct
    {
        QList<int> rows;
        int buffered;
        QStringList items;
    } cases[] = {
        {{4}, 0, {"Copy: U 3 P 5  B2 P4", "", "Rename: U 3 P 5  B2 P4", "Initialize: U 3 P 5  B2 P4", "", "", "", "", ""}},
        {{4}, 2, {"Copy: U 3 P 5  B2 P4", "Paste: B0 P0 and B0 P1", "Rename: U 3 P 5  B2 P4",
                  "Initialize: U 3 P 5  B2 P4", "", "", "", "", ""}},
        {{4, 5}, 2, {"Copy: U 3 P 5  B2 P4 and U 3 P 6  B2 P5", "", "", "Initialize: U 3 P 5  B2 P4 and U 3 P 6  B2 P5",
                     "", "", "", "", ""}},
        {{4, 7, 9}, 0, {"Copy: U 3 P 5  B2 P4... to U 3 P 10  B2 P9", "", "",
                        "Initialize: U 3 P 5  B2 P4... to U 3 P 10  B2 P9", "", "", "", "", ""}},
    };
    for (const auto &c : cases) {
        // Tags each case by its row count and buffered count; 12 is one row with two programs
        // buffered.
        SCOPED_TRACE(c.rows.size() * 10 + c.buffered);
        // Empties the copy buffer before each case's own programs are added.
        NewLibrary_Module::PLIB()->COPY_COUNT = 0;
        for (int k = 0; k < c.buffered; ++k)
            NewLibrary_Module::PLIB()->copy_Add_OneProgram(Declaration_Module::V2_PROG()[0][size_t(k)], false);
        selectRows(c.rows, c.rows.first());
        session().slot.Cur_SPr = c.rows.first();
        // Menu items follow the row labels' one-based numbers. Paste appears only with one row and
        // a full buffer, Rename only with one row, and three rows show as the first to the last.
        EXPECT_EQ(list.PopUpItems(), c.items);
    }
}

TEST_F(ListBoxProg, TheMenuFirstActsOnTheSelectedRowAndADismissalDoesNothing)
{
    selectRows({6}, 6);
    // The current program no longer matches the selected row.
    session().slot.Cur_SPr = 30; // a program change from the instrument meanwhile
    // The fixture's menu pick; -1 is a dismissal, so no command runs.
    pick = -1;
    // Opening the menu first makes the selected row current again and sends its program change,
    // even though the menu is then dismissed.
    EXPECT_TRUE(list.PopUp(10, 10));
    EXPECT_EQ(session().slot.Cur_SPr, 6);
    EXPECT_EQ(output.bytes(), QByteArray("\xB0\x20\x02\xC0\x06\xF0\x01\x2F\x05\x02\x06\xF7", 12));
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 0);
    // No selection: no menu.
    selectRows({});
    // With no row selected no menu opens, and the call returns false.
    EXPECT_FALSE(list.PopUp(10, 10));
}

TEST_F(ListBoxProg, CopyStoresCopiesOfTheSelectedRowsInOrder)
{
    // The buffer already holds one program, which the copy below replaces.
    NewLibrary_Module::PLIB()->copy_Add_OneProgram(Declaration_Module::V2_PROG()[5][5], true);
    selectRows({9, 3, 7});
    // Rows were selected as 9, 3, 7; they are copied in row order 3, 7, 9, and the count becomes
    // 3, not 4.
    list.EXE_CopyFromBank();
    const Library_Class &lib = *NewLibrary_Module::PLIB();
    ASSERT_EQ(lib.COPY_COUNT, 3);
    const QByteArray row3 = image(2, 3);
    EXPECT_EQ(lib.COPY[0].image(), row3);
    EXPECT_EQ(lib.COPY[1].image(), image(2, 7));
    EXPECT_EQ(lib.COPY[2].image(), image(2, 9));
    // A later rename of the slot does not reach the buffer.
    Declaration_Module::V2_PROG()[2][3].SetNameA("Renamed");
    EXPECT_EQ(lib.COPY[0].image(), row3);
    // Copying sends nothing to the instrument.
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(ListBoxProg, APasteAtRow125WritesThreeOfTenBufferedPrograms)
{
    QStringList asked;
    runSendWindowOnEachFill();
    const auto send = sendWindow.pasteWindow;
    sendWindow.pasteWindow = [&](qint64 first, qint64 last, const QString &a, const QString &b, int bank) {
        asked << QStringLiteral("%1-%2").arg(first).arg(last) << a << b;
        send(first, last, a, b, bank);
    };
    // Ten programs from bank 6; the first call starts the buffer afresh.
    for (int k = 0; k < 10; ++k)
        NewLibrary_Module::PLIB()->copy_Add_OneProgram(Declaration_Module::V2_PROG()[6][size_t(k)], k == 0);
    const QByteArray row124 = image(2, 124);
    selectRows({125}, 125);
    // From row 125 only rows 125..127 are left, so three of the ten are written.
    list.EXE_PasteToBank();
    EXPECT_EQ(asked, (QStringList{"125-127", "Write/Replace Programs: ", "U 3 P 126  . . . U 3 P 128 in the Bank?"}));
    const QList<QByteArray> sent = sysex();
    ASSERT_EQ(sent.size(), 3);
    for (int k = 0; k < 3; ++k) {
        // Each written slot is sent as a program dump and stored in bank 2, with the buffer's
        // order kept.
        EXPECT_EQ(sent[k], Ver2Sysex::programDump(2, 125 + k, image(6, k)));
        EXPECT_EQ(image(2, 125 + k), image(6, k));
    }
    // The row before the paste is left unchanged.
    EXPECT_EQ(image(2, 124), row124);

    // At row 127 the one-program question.
    asked.clear();
    selectRows({127}, 127);
    list.EXE_PasteToBank();
    // With one row left the question is singular and names the one program to be written.
    EXPECT_EQ(asked, (QStringList{"127-127", "Write/Replace Program: ", "U 3 P 128 B6 P2 in the Bank?"}));
}

TEST_F(ListBoxProg, InitializeWritesExactlyTheSelectedRows)
{
    QStringList asked;
    runSendWindowOnEachFill();
    const auto send = sendWindow.initializeWindow;
    sendWindow.initializeWindow = [&](int bank, const QString &a, const QString &b, const QList<qint64> &slotNumbers) {
        asked << QString::number(bank) << a << b;
        send(bank, a, b, slotNumbers);
    };
    selectRows({2, 9}, 2);
    // The question spans the first and last selected labels, but only rows 2 and 9 are written,
    // not rows 3 to 8.
    list.EXE_InitializeInBank();
    EXPECT_EQ(asked, (QStringList{"2", "Write/Replace Programs: ", "U 3 P 3  . . . U 3 P 10 in the Bank?"}));
    V2_program initial;
    initial.INITIALIZE();
    const QList<QByteArray> sent = sysex();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0], Ver2Sysex::programDump(2, 2, initial.image()));
    EXPECT_EQ(sent[1], Ver2Sysex::programDump(2, 9, initial.image()));
    // Rows other than 2 and 9 keep the fixture's "B2 P<row>" names.
    for (int row = 0; row < 128; ++row) {
        if (row == 2 || row == 9)
            EXPECT_EQ(image(2, row), initial.image());
        else
            EXPECT_EQ(QString::fromUtf8(image(2, row).mid(235, 20)).trimmed(), QStringLiteral("B2 P%1").arg(row));
    }

    asked.clear();
    selectRows({4}, 4);
    list.EXE_InitializeInBank();
    // One selected row gives the singular question with that slot's label and name.
    EXPECT_EQ(asked, (QStringList{"2", "Write/Replace Program: ", "U 3 P 5 B2 P4 in the Bank?"}));
}

// Rename asks the installed windows for the Rename window on the selected slot of the bank.
TEST_F(ListBoxProg, ADoubleClickRenamesTheSelectedSlot)
{
    QList<QPair<qint64, qint64>> asked;
    FakeCommandTargets targets;
    targets.renameBankProgram = [&asked](qint64 bank, qint64 program) { asked.append({bank, program}); };
    selectRows({});
    // With no row selected no request is made.
    list.EXE_RenameProgram();
    EXPECT_TRUE(asked.isEmpty());
    selectRows({12}, 12);
    // Selected row and current program agree, and the request names bank 2 and program 12.
    session().slot.Cur_SPr = 12;
    list.EXE_RenameProgram();
    EXPECT_EQ(asked, (QList<QPair<qint64, qint64>>{{2, 12}}));
}

} // namespace
