// The program drag manager: drag starts from every kind of program list, the drag picture, the
// drop rules, and the outcome of a drop for every source tag on every kind of target list.
// Drops reach the lists as the platform's drag-move and drop events.
#include "DragFixture.h"
#include "core/app/Session.h"

#include "core/app/ProgramDragItem.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "support/ManualTimer.h"

#include <QDir>
#include <QElapsedTimer>

namespace {

// Builds a main window bank panel for each test. It runs on the test clock's timers and is shown,
// so that drag-move and drop events can be aimed at rows of its lists. dm(), startDrag, drop,
// image, sent and questions come from DragFixture.
class DragManager : public DragFixture
{
protected:
    void SetUp() override
    {
        DragFixture::SetUp();
        panel = std::make_unique<BankLista_cont>(nullptr, clock.timers());
        panel->resize(1910, 400);
        panel->show();
        // Events are placed at points in a list's viewport, so the panel must be on screen before
        // any row point means a row.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void TearDown() override
    {
        // The panel goes first, while everything DragFixture set up still exists.
        panel.reset();
        DragFixture::TearDown();
    }

    // The list that shows the given bank in the main window panel.
    List_Box_Class &bankList(int bank) { return *panel->PgGrid(bank); }

    // A drag of one row of a main window bank list.
    std::unique_ptr<QMimeData> dragBankRow(int bank, int row)
    {
        // The row is selected before the drag because a drag with no selected row is refused, as a
        // later test shows.
        bankList(bank).setListindex(row);
        return startDrag(bankList(bank), row);
    }

    ManualClock clock;
    std::unique_ptr<BankLista_cont> panel;
};

// A fresh manager has both source pairs at -1, no recorded programs and drag serial 0.
TEST_F(DragManager, TheStartUpMakesItEmpty)
{
    EXPECT_EQ(dm().exBn_A, -1);
    EXPECT_EQ(dm().exPr_A, -1);
    EXPECT_EQ(dm().exBn_B, -1);
    EXPECT_EQ(dm().exPr_B, -1);
    EXPECT_EQ(dm().DRAG_COUNT, 0);
    EXPECT_EQ(dm().dragSerial(), 0u);
}

// Source_A and Source_B store a bank and row only for a row of 0 or more. A negative row keeps the
// earlier pair, so (5, -1) and (6, -1) change nothing. reset() puts all four back to -1.
TEST_F(DragManager, SourceRowsTakeOnlyRowsOfZeroOrMore)
{
    dm().Source_A(3, 7);
    dm().Source_B(4, 9);
    dm().Source_A(5, -1);
    dm().Source_B(6, -1);
    EXPECT_EQ(std::tuple(dm().exBn_A, dm().exPr_A, dm().exBn_B, dm().exPr_B), std::tuple(3, 7, 4, 9));
    dm().reset();
    EXPECT_EQ(std::tuple(dm().exBn_A, dm().exPr_A, dm().exBn_B, dm().exPr_B), std::tuple(-1, -1, -1, -1));
}

// The rows are selected as 40, 3, 17 but recorded in list order 3, 17, 40. The drag's start row 17
// becomes exPr_A, with bank 1, which is the bank the manager list shows here.
TEST_F(DragManager, ABankRowDragCopiesTheSelectionInListOrderAndNotesTheStartRow)
{
    TestList list(128);
    wireBankManagerList(list);
    list.show();
    list.selectRows({40, 3, 17});
    const std::unique_ptr<QMimeData> item = startDrag(list, 17);
    ASSERT_TRUE(item);
    ASSERT_EQ(dm().DRAG_COUNT, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dm().DRAG[size_t(i)].image(), image(1, std::array{3, 17, 40}[size_t(i)])) << i;
    EXPECT_EQ(dm().exBn_A, 1);
    EXPECT_EQ(dm().exPr_A, 17);
    // The item carries the tag of a bank list drag and the same serial the manager now holds.
    // Later drops match on this serial.
    const auto read = ProgramDragItem::read(*item);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tag, QStringLiteral("drag bank prg"));
    EXPECT_EQ(read->serial, dm().dragSerial());
    // The record holds copies: the store's programs are not shared with it.
    Declaration_Module::V2_PROG()[1][3].setByteAt(100, char(0x7F));
    // Changing byte 100 of the stored program after the drag leaves the first recorded program as
    // it was.
    EXPECT_NE(dm().DRAG[0].image(), image(1, 3));
}

TEST_F(DragManager, ADragWithoutSelectionOrStartRowDoesNotStart)
{
    TestList list(128);
    wireBankManagerList(list);
    list.show();
    list.selectRows({5});
    ASSERT_TRUE(startDrag(list, 5));
    // A refused start keeps the serial, so an item of the earlier start would still match.
    const quint64 serial = dm().dragSerial();
    // A negative start row: refused at once, the record untouched.
    EXPECT_FALSE(startDrag(list, -1));
    EXPECT_EQ(dm().DRAG_COUNT, 1);
    EXPECT_EQ(dm().dragSerial(), serial);
    // No selected row: the record is emptied and stays so.
    list.selectRows({});
    EXPECT_FALSE(startDrag(list, 5));
    EXPECT_EQ(dm().DRAG_COUNT, 0);
    EXPECT_EQ(dm().exPr_A, -1);
}

// The record has no fixed size: all 1500 selected library rows are copied, the first and the last
// in order.
TEST_F(DragManager, TheRecordGrowsToHoldEveryRowOfALongList)
{
    FakeLibrary library;
    for (int i = 0; i < 1500; ++i)
        library.records[4].push_back(storeImage("LIB", i));
    targets.library = [&library] { return &library; };
    TestList list(1500);
    list.show();
    list.selectAll();
    QDrag drag(&list);
    // The arguments are the drag, the list, category 4 and start row 0. The category is noted as
    // exBn_A.
    ASSERT_TRUE(dm().drag_row_LIBLIST(drag, list, 4, 0));
    ASSERT_EQ(dm().DRAG_COUNT, 1500);
    EXPECT_EQ(dm().entry(0).image(), library.records[4][0]);
    EXPECT_EQ(dm().entry(1499).image(), library.records[4][1499]);
    EXPECT_EQ(dm().exBn_A, 4);
}

TEST_F(DragManager, ALibraryDragTakesOnlyRowsOfTheCategoryInListOrder)
{
    FakeLibrary library;
    for (int i = 0; i < 6; ++i)
        library.records[4].push_back(storeImage("LIB", i));
    targets.library = [&library] { return &library; };
    TestList list(9);
    list.show();
    // Rows 7 and 8 lie past the category's records.
    list.selectRows({8, 5, 1, 7});
    QDrag drag(&list);
    ASSERT_TRUE(dm().drag_row_LIBLIST(drag, list, 4, 5));
    // Of the selected rows 8, 5, 1 and 7, only rows 1 and 5 have records in category 4, so two
    // programs are recorded in row order. trimName drops the padding of the stored name.
    ASSERT_EQ(dm().DRAG_COUNT, 2);
    EXPECT_EQ(dm().entry(0).image(), library.records[4][1]);
    EXPECT_EQ(dm().entry(1).image(), library.records[4][5]);
    EXPECT_EQ(dm().entry(1).trimName(), QStringLiteral("LIB 5"));

    // Only rows past the records: the drag does not start.
    list.selectRows({7, 8});
    QDrag none(&list);
    EXPECT_FALSE(dm().drag_row_LIBLIST(none, list, 4, 7));
    EXPECT_EQ(dm().DRAG_COUNT, 0);
}

// Both offspring lists record the selected programs but leave the source pair at -1. Their tags
// are padded with a second space to the same length as the tag of a bank list drag.
TEST_F(DragManager, DragsFromTheOffspringListsNoteNoSource)
{
    std::vector<V2_program> kids(10);
    for (int i = 0; i < 10; ++i)
        kids[size_t(i)].SetData(storeImage("KID", i));
    // Past the last program the lookup gives null.
    targets.kid = [&kids](qint64 i) { return i < qint64(kids.size()) ? &kids[size_t(i)] : nullptr; };
    targets.topKid = targets.kid;
    TestList list(10);
    list.show();
    list.selectRows({2, 4});
    for (bool top : {false, true}) {
        QDrag drag(&list);
        ASSERT_TRUE(top ? dm().drag_row_TOPKIDS(list, drag, 4) : dm().drag_row_KIDS(list, drag, 4));
        EXPECT_EQ(dm().DRAG_COUNT, 2);
        EXPECT_EQ(dm().exBn_A, -1);
        EXPECT_EQ(dm().exPr_A, -1);
        EXPECT_EQ(ProgramDragItem::read(*drag.mimeData())->tag, top ? "drag top  prg" : "drag kid  prg");
    }
}

// The picture is always 160 by 48. One program fills only its first line. Several programs fill a
// first and a second line, and the test expects the first and last names.
TEST_F(DragManager, TheDragPictureShowsOneOrTheFirstAndLastName)
{
    TestList list(128);
    wireBankManagerList(list);
    list.show();
    // The padding around this name lets the last check show that the first line holds the trimmed
    // name.
    Declaration_Module::V2_PROG()[1][3].SetNameA("   Warm Pad   ");
    Declaration_Module::V2_PROG()[1][9].SetNameA("Bass Line");
    Declaration_Module::V2_PROG()[1][12].SetNameA("Glass Bells");

    list.selectRows({3});
    ASSERT_TRUE(startDrag(list, 3));
    const QImage one = lastPicture;
    list.selectRows({3, 9, 12});
    ASSERT_TRUE(startDrag(list, 9));
    const QImage three = lastPicture;
    // The pictures are saved under the test binary directory for viewing, and each save must
    // succeed.
    const QString dir = QStringLiteral(CORVANEL_TEST_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(one.save(dir + QStringLiteral("/drag-picture-one.png")));
    EXPECT_TRUE(three.save(dir + QStringLiteral("/drag-picture-three.png")));

    for (const QImage &picture : {one, three})
        EXPECT_EQ(picture.size(), QSize(160, 48));
    // Text colour in the first line of both; in the second line only with three programs.
    const auto hasText = [](const QImage &picture, int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 6; x < 150; ++x) {
                const QColor c = picture.pixelColor(x, y);
                // A pixel counts as text when it is strongly red, fairly green and low in blue.
                if (c.red() > 180 && c.green() > 130 && c.blue() < 90)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(hasText(one, 3, 17));
    EXPECT_FALSE(hasText(one, 20, 34));
    EXPECT_TRUE(hasText(three, 3, 17));
    EXPECT_TRUE(hasText(three, 20, 34));
    // The first lines agree: both start with the trimmed name of the first program.
    EXPECT_EQ(one.copy(0, 0, 160, 18), three.copy(0, 0, 160, 18));
}

// The top offspring list takes only drags from the bank manager's list, and addToTopOf is called
// once for each recorded program.
TEST_F(DragManager, DropRulesOfTheTopOffspringList)
{
    int added = 0;
    targets.addToTopOf = [&added](const V2_program &) {
        ++added;
        return false;
    };
    TestList top(5);
    top.show();
    top.DropObject = [this](const QMimeData &item, Qt::DropAction) { dm().drop_toTopKids(item); };

    // An empty record: nothing, the rows stay.
    dm().Source_A(2, 2);
    auto item = dragBankRow(0, 5);
    // The reset after the drag empties the record but keeps the item. The drop then finds nothing
    // to add, and the pair set again just before is left alone.
    dm().reset();
    dm().Source_A(2, 2);
    drop(top, rowPoint(top, 1), *item);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(dm().exPr_A, 2);

    // A main window drag: refused and emptied.
    item = dragBankRow(0, 5);
    drop(top, rowPoint(top, 1), *item);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(dm().DRAG_COUNT, 0);

    // A drag from the bank manager's list is appended.
    TestList manager(128);
    wireBankManagerList(manager);
    manager.show();
    manager.selectRows({1, 2});
    item = startDrag(manager, 1);
    drop(top, rowPoint(top, 1), *item);
    // Rows 1 and 2 were selected, so addToTopOf runs twice, and the record is emptied after the
    // drop.
    EXPECT_EQ(added, 2);
    EXPECT_EQ(dm().DRAG_COUNT, 0);
}

// An item names its run and the serial of its drag start. A list takes only an item whose run and
// serial match the latest start.
TEST_F(DragManager, AnItemThatIsNotTheLatestDragIsIgnored)
{
    // Each dragBankRow is a new start, so old carries an earlier serial than latest.
    auto old = dragBankRow(0, 5);
    auto latest = dragBankRow(0, 6);
    ASSERT_TRUE(old && latest);
    const QByteArray before = image(2, 10);
    // An item of an earlier drag start.
    dropOnRow(bankList(2), 10, *old);
    EXPECT_EQ(image(2, 10), before);
    // A refused item keeps the record and sends nothing.
    EXPECT_EQ(dm().DRAG_COUNT, 1);
    // An item of another run, with this run's drag number.
    QMimeData foreign;
    ProgramDragItem::write(foreign, {QStringLiteral("drag bank prg"), ProgramDragItem::thisRun() + 1, dm().dragSerial()});
    dropOnRow(bankList(2), 10, foreign);
    EXPECT_EQ(image(2, 10), before);
    // Damaged data under the private type, and plain text: the list takes neither.
    QMimeData damaged;
    damaged.setData(ProgramDragItem::MimeType, QByteArray("\x00\x01\x02", 3));
    dropOnRow(bankList(2), 10, damaged);
    QMimeData text;
    text.setText(QStringLiteral("drag bank prg"));
    dropOnRow(bankList(2), 10, text);
    EXPECT_EQ(image(2, 10), before);
    EXPECT_EQ(dm().DRAG_COUNT, 1);
    EXPECT_TRUE(sent().isEmpty());
    // The latest one is taken.
    dropOnRow(bankList(2), 10, *latest);
    // The taken item swaps U1 row 6 with bank 2 row 10, so row 6 now holds what row 10 held.
    EXPECT_EQ(image(0, 6), before);
}

// The target pair noted while dragging over one list is not used when the drop lands in another
// list.
TEST_F(DragManager, ATargetNotedInAnotherListDoesNotCount)
{
    const QByteArray u1p7 = image(0, 7);
    const QByteArray u1p3 = image(0, 3);
    const QByteArray f2p7 = image(5, 7);
    // A swap drag: U1 row 3 over U1 row 7, then dropped below the rows of F2.
    auto item = dragBankRow(0, 3);
    dragOver(bankList(0), rowPoint(bankList(0), 7), *item);
    // Dragging over U1 row 7 notes that row as the target.
    EXPECT_EQ(dm().exPr_B, 7);
    // F2 in "Names only " rows, tall enough to show space below its last row.
    List_Box_Class &f2 = bankList(5);
    f2.Change_View(1);
    // Change_View(1) turns F2 to names-only rows. A height of 128 such rows plus 60 pixels leaves
    // empty space below the last row.
    f2.resize(f2.width(), 128 * NewLibrary_Module::NamesRowsHeight + 60);
    const QPoint below(50, f2.viewport()->height() - 10);
    ASSERT_EQ(f2.RowAt(below), -1);
    dragOver(f2, below, *item);
    drop(f2, below, *item);
    EXPECT_EQ(image(0, 7), u1p7);
    EXPECT_EQ(image(0, 3), u1p3);
    EXPECT_EQ(image(5, 7), f2p7);
    EXPECT_TRUE(sent().isEmpty());
    // The swap finds no target row in F2, so nothing is stored or sent, but the record is still
    // emptied.
    EXPECT_EQ(dm().DRAG_COUNT, 0);

    // A copy drag from the bank manager: over U1 row 7, dropped below F2's rows goes to F2 slot 0.
    TestList manager(128);
    wireBankManagerList(manager);
    manager.show();
    manager.selectRows({9});
    const QByteArray dragged = image(1, 9);
    item = startDrag(manager, 9);
    dragOver(bankList(0), rowPoint(bankList(0), 7), *item);
    dragOver(f2, below, *item);
    // The U1 row 7 noted earlier is not used, and with no row under the pointer in F2 the copy
    // lands in slot 0.
    drop(f2, below, *item);
    EXPECT_EQ(image(0, 7), u1p7);
    EXPECT_EQ(image(5, 7), f2p7);
    EXPECT_EQ(image(5, 0), dragged);

    // Within one list the last row stays the target when the pointer leaves the rows.
    manager.selectRows({11});
    item = startDrag(manager, 11);
    dragOver(f2, rowPoint(f2, 120), *item);
    dragOver(f2, below, *item);
    drop(f2, below, *item);
    // Row 120 of F2 was the last row noted in F2 itself, so the drop below the rows goes there.
    EXPECT_EQ(image(5, 120), image(1, 11));
}

// A drop back on the source row sends no dump but selects the row. A swap across banks selects the
// target row and sends two program dumps, the target slot's first and then the source slot's.
TEST_F(DragManager, ASwapSelectsTheTargetRowAndADropOnTheSourceRowSendsNothing)
{
    auto item = dragBankRow(0, 5);
    dropOnRow(bankList(0), 5, *item);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(bankList(0).ListIndex(), 5);
    EXPECT_EQ(dm().DRAG_COUNT, 0);

    const QByteArray a = image(0, 5);
    const QByteArray b = image(5, 10);
    item = dragBankRow(0, 5);
    dropOnRow(bankList(5), 10, *item);
    EXPECT_EQ(image(5, 10), a);
    EXPECT_EQ(image(0, 5), b);
    EXPECT_EQ(bankList(5).ListIndex(), 10);
    ASSERT_EQ(sent().size(), 2);
    EXPECT_EQ(sent()[0], Ver2Sysex::programDump(5, 10, a));
    EXPECT_EQ(sent()[1], Ver2Sysex::programDump(0, 5, b));
}

// A copy drop stores the program recorded at drag start, so a later edit of the source slot does
// not reach the target. A swap instead reads both slots at the drop.
TEST_F(DragManager, ASlotEditedDuringTheDragDoesNotChangeTheDroppedProgram)
{
    TestList manager(128);
    wireBankManagerList(manager);
    manager.show();
    manager.selectRows({9});
    const QByteArray dragged = image(1, 9);
    auto item = startDrag(manager, 9);
    Declaration_Module::V2_PROG()[1][9].SetNameA("Edited Meanwhile");
    dropOnRow(bankList(3), 40, *item);
    EXPECT_EQ(image(3, 40), dragged);
    EXPECT_NE(image(1, 9), dragged);

    // A swap exchanges the slots as they are at the drop: the edit moves with its program.
    item = dragBankRow(0, 5);
    Declaration_Module::V2_PROG()[0][5].SetNameA("Edited During Swap");
    const QByteArray edited = image(0, 5);
    dropOnRow(bankList(0), 6, *item);
    EXPECT_EQ(image(0, 6), edited);
}

// Four programs dropped at slot 124 of bank 6 ask one question naming the first and last slots,
// 124 and 127. All four are stored at once. Only the first dump is sent at once; the other three
// wait and go out one per TimerSpoolPeriod, here 40 ms.
TEST_F(DragManager, SeveralProgramsAreStoredAtOnceAndTheirDumpsArePaced)
{
    WinPrgSend_supportModule::TimerSpoolPeriod() = 40;
    TestList manager(128);
    wireBankManagerList(manager);
    manager.show();
    manager.selectRows({0, 1, 2, 3});
    auto item = startDrag(manager, 0);
    dropOnRow(bankList(6), 124, *item);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Replace Presets: ") + Declaration_Module::FormatPrg(6, 124) + " B6 P124... to  "
                                + Declaration_Module::FormatPrg(6, 127) + " B6 P127?");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(image(6, 124 + i), image(1, i)) << i;
    EXPECT_EQ(sent().size(), 1);
    EXPECT_EQ(dm().pendingDumps(), 3);
    EXPECT_EQ(dm().DRAG_COUNT, 0);
    // A write that reaches a waiting slot meanwhile is what that slot's dump carries.
    const QByteArray renamed = imageNamed("Renamed Meanwhile", '\x44');
    V2_program other;
    other.SetData(renamed);
    // This direct write sends its own dump at once, second in the list. The dump still waiting for
    // slot 127 later carries the renamed program too, which makes five dumps in all.
    ZZZZZ::Send_Write_Program(other, 6, 127, true);
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return sent().size() == 5; }, 5000));
    // Three paced dumps at 40 ms need at least 120 ms. The 5 ms slack, 3 * 40 - 5 = 115, allows
    // for timer rounding.
    EXPECT_GE(waited.elapsed(), 3 * 40 - 5);
    const QList<QByteArray> got = sent();
    EXPECT_EQ(got[0], Ver2Sysex::programDump(6, 124, image(1, 0)));
    EXPECT_EQ(got[1], Ver2Sysex::programDump(6, 127, renamed));
    EXPECT_EQ(got[2], Ver2Sysex::programDump(6, 125, image(1, 1)));
    EXPECT_EQ(got[3], Ver2Sysex::programDump(6, 126, image(1, 2)));
    EXPECT_EQ(got[4], Ver2Sysex::programDump(6, 127, renamed));
    EXPECT_EQ(dm().pendingDumps(), 0);
}

// The second drop stores its programs at once, but its first dump waits a full interval after the
// first drop's last dump. Right after the drop, both of its dumps are still pending.
TEST_F(DragManager, ADropRightAfterAnotherWaitsAnIntervalBeforeItsFirstDump)
{
    // Long enough that the second drop surely comes within the interval after the first
    // drop's last dump, even on a loaded machine.
    WinPrgSend_supportModule::TimerSpoolPeriod() = 500;
    TestList manager(128);
    wireBankManagerList(manager);
    manager.show();
    manager.selectRows({0, 1});
    auto item = startDrag(manager, 0);
    dropOnRow(bankList(6), 10, *item);
    ASSERT_EQ(sent().size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sent().size() == 2; }, 5000));

    manager.selectRows({2, 3});
    item = startDrag(manager, 2);
    dropOnRow(bankList(6), 20, *item);
    EXPECT_EQ(image(6, 20), image(1, 2));
    EXPECT_EQ(sent().size(), 2);
    EXPECT_EQ(dm().pendingDumps(), 2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sent().size() == 4; }, 5000));
    const QList<QByteArray> got = sent();
    EXPECT_EQ(got[2], Ver2Sysex::programDump(6, 20, image(1, 2)));
    EXPECT_EQ(got[3], Ver2Sysex::programDump(6, 21, image(1, 3)));
}

// Answering no stores and sends nothing and keeps the three recorded programs. The next drag
// start, even one refused because no row is selected, empties the record.
TEST_F(DragManager, NoToTheReplaceQuestionKeepsTheRecordUntilTheNextDragStart)
{
    answerYes = false;
    TestList manager(128);
    wireBankManagerList(manager);
    manager.show();
    manager.selectRows({0, 1, 2});
    auto item = startDrag(manager, 0);
    const QByteArray before = image(6, 126);
    dropOnRow(bankList(6), 126, *item);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(image(6, 126), before);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(dm().DRAG_COUNT, 3);
    bankList(4).setListindex(-1);
    EXPECT_FALSE(startDrag(bankList(4), 0));
    EXPECT_EQ(dm().DRAG_COUNT, 0);
}

TEST_F(DragManager, PhantomDropsAskAndWriteFromTheSelectedRow)
{
    FakePhantom phantom;
    for (int i = 0; i < 128; ++i)
        phantom.programs[size_t(i)].SetData(storeImage("PHAN", i));
    targets.phantom = [&phantom] { return &phantom; };
    TestList phantomList(128);
    phantomList.show();
    // Dragging over the phantom list notes bank 0 and the row under the pointer as the target.
    phantomList.DragOver = [this, &phantomList](int x, int y, const QMimeData &, Qt::DropAction) {
        dm().Source_B(0, phantomList.RowAt(QPoint(x, y)), &phantomList);
        return false;
    };
    phantomList.DropObject = [this, &phantomList](const QMimeData &item, Qt::DropAction) {
        dm().drop_toPhantom(phantomList, item);
    };
    TestList manager(128);
    wireBankManagerList(manager);
    manager.show();

    // Factory banks shown: nothing.
    phantom.active = false;
    manager.selectRows({0, 1, 2});
    auto item = startDrag(manager, 0);
    dropOnRow(phantomList, 5, *item);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(phantom.updated.empty());
    EXPECT_EQ(dm().DRAG_COUNT, 0);

    // No destination selected.
    phantom.active = true;
    phantom.selectedProgram = -1;
    item = startDrag(manager, 0);
    dropOnRow(phantomList, 5, *item);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Select destination.")});
    EXPECT_TRUE(phantom.updated.empty());

    // Row 126 selected: rows 127 and 128 asked about, 126 and 127 written.
    phantom.selectedProgram = 126;
    item = startDrag(manager, 0);
    dropOnRow(phantomList, 5, *item);
    ASSERT_EQ(questions.size(), 1);
    // Rows are shown counted from 1, so row 126 reads as 127. The third program would fall past
    // row 127, so only two are written, and the question ends at 128.
    EXPECT_EQ(questions[0], QStringLiteral("Replace: 127 PHAN 126...  ...128 PHAN 127?"));
    EXPECT_EQ(phantom.updated, (std::vector<int>{126, 127}));
    EXPECT_EQ(phantom.programs[126].image(), image(1, 0));
    EXPECT_EQ(phantom.programs[127].image(), image(1, 1));

    // One program asks about its row alone.
    manager.selectRows({4});
    item = startDrag(manager, 4);
    phantom.selectedProgram = 9;
    dropOnRow(phantomList, 5, *item);
    // A single program gives a question without a range: row 9 shown as 10.
    EXPECT_EQ(questions.last(), QStringLiteral("Replace: 10 PHAN 9?"));
}

// The outcome of a single-program drop, for each source tag on each kind of target list.
enum class Outcome { Ignored, Swap, Copy, Append, Move, CopyFromSelected };

// Readable names for EXPECT_STREQ, so a failing pair shows the seen and expected outcomes in
// words.
const char *outcomeName(Outcome o)
{
    switch (o) {
    case Outcome::Ignored: return "ignored";
    case Outcome::Swap: return "swap";
    case Outcome::Copy: return "copy";
    case Outcome::Append: return "append";
    case Outcome::Move: return "move";
    case Outcome::CopyFromSelected: return "copy from the selected row";
    }
    return "?";
}

// For every source and target pair, sets up new stores and lists wired as their windows wire them.
// It drags row 5 from the source, drops it on row 10 of the target (or row 0 of the category box),
// and sorts what changed into one outcome.
TEST_F(DragManager, OutcomeOfEveryTagOnEveryTarget)
{
    enum Source { MainBank, ManagerBank, Library, Kids, TopKids, Phantom, OtherText };
    enum Target { MainTarget, ManagerTarget, LibraryTarget, CategoryBox, TopTarget, PhantomTarget };
    using O = Outcome;
    // Indexed as grid[source][target]. Example: a bank manager drag on the top offspring list
    // appends, while a main window drag there is ignored.
    const std::array<std::array<Outcome, 6>, 7> grid{{
        {O::Swap, O::Copy, O::Append, O::Append, O::Ignored, O::CopyFromSelected},
        {O::Copy, O::Swap, O::Append, O::Append, O::Append, O::CopyFromSelected},
        {O::Copy, O::Copy, O::Swap, O::Move, O::Append, O::CopyFromSelected},
        {O::Copy, O::Copy, O::Append, O::Append, O::Append, O::CopyFromSelected},
        {O::Copy, O::Copy, O::Append, O::Append, O::Ignored, O::CopyFromSelected},
        {O::Copy, O::Copy, O::Append, O::Append, O::Append, O::Swap},
        {O::Copy, O::Copy, O::Append, O::Append, O::Ignored, O::CopyFromSelected},
    }};
    constexpr int SourceRow = 5;
    constexpr int TargetRow = 10;
    constexpr int SelectedPhantomRow = 20;
    constexpr int LibraryCat = 4;
    constexpr int BoxCat = 7;
    constexpr int MainSourceBank = 0;
    constexpr int MainTargetBank = 2;
    // The manager list shows the session's current bank, so copies and swaps with it are read from
    // that bank.
    const int managerBank = int(session().slot.Cur_SBn);

    for (int source = MainBank; source <= OtherText; ++source) {
        for (int target = MainTarget; target <= PhantomTarget; ++target) {
            SCOPED_TRACE(testing::Message() << "source " << source << ", target " << target);
            // The bank store is filled again on each pass, so one pair's changes cannot pass for
            // another pair's outcome.
            fillBankStore();
            questions.clear();
            FakeLibrary library;
            FakeLibraryView view;
            FakePhantom phantom;
            phantom.selectedProgram = SelectedPhantomRow;
            std::vector<V2_program> kids(20);
            std::vector<V2_program> topKids(20);
            for (int i = 0; i < 20; ++i) {
                library.records[LibraryCat].push_back(storeImage("LIB", i));
                library.records[BoxCat].push_back(storeImage("BOX", i));
                kids[size_t(i)].SetData(storeImage("KID", i));
                topKids[size_t(i)].SetData(storeImage("TOP", i));
            }
            for (int i = 0; i < 128; ++i)
                phantom.programs[size_t(i)].SetData(storeImage("PHAN", i));
            int addedToTop = 0;
            targets.library = [&library] { return &library; };
            targets.bankManagerLibrary = [&view] { return &view; };
            targets.kid = [&kids](qint64 i) { return i < 20 ? &kids[size_t(i)] : nullptr; };
            targets.topKid = [&topKids](qint64 i) { return i < 20 ? &topKids[size_t(i)] : nullptr; };
            // Each add goes to the end of topKids and is counted, so an append shows as exactly
            // one new program equal to the dragged one.
            targets.addToTopOf = [&topKids, &addedToTop](const V2_program &p) {
                topKids.push_back(p);
                ++addedToTop;
                return false;
            };
            targets.phantom = [&phantom] { return &phantom; };

            // The lists of the windows to come, wired as those windows wire them.
            TestList manager(128), lib(20), box(1), kidList(20), topList(20), phantomList(128);
            wireBankManagerList(manager);
            lib.DragRow = [this, &lib, &library](QDrag &d, int row) {
                return dm().drag_row_LIBLIST(d, lib, library.Current_Cat(), row);
            };
            lib.DragOver = [this, &lib, &library](int x, int y, const QMimeData &, Qt::DropAction) {
                dm().Source_B(library.Current_Cat(), lib.RowAt(QPoint(x, y)), &lib);
                return false;
            };
            lib.DropObject = [this, &lib, &library](const QMimeData &item, Qt::DropAction) {
                dm().drop_toLibList(item, library.Current_Cat(), drag_Class_Prg::TagLibrary, &lib);
            };
            // A drop on the category box moves the program when its tag is the library's, by
            // drop_toLibCat. Any other tag is appended to the box's category by drop_toLibList.
            box.DropObject = [this](const QMimeData &item, Qt::DropAction) {
                const QString tag = ProgramDragItem::read(item)->tag;
                if (tag == drag_Class_Prg::TagLibrary)
                    dm().drop_toLibCat(item, BoxCat);
                else
                    dm().drop_toLibList(item, BoxCat, tag);
            };
            kidList.DragRow = [this, &kidList](QDrag &d, int row) { return dm().drag_row_KIDS(kidList, d, row); };
            topList.DragRow = [this, &topList](QDrag &d, int row) { return dm().drag_row_TOPKIDS(topList, d, row); };
            topList.DropObject = [this](const QMimeData &item, Qt::DropAction) { dm().drop_toTopKids(item); };
            phantomList.DragRow = [this, &phantomList](QDrag &d, int row) {
                return dm().drag_row_PHAN(phantomList, d, row);
            };
            phantomList.DragOver = [this, &phantomList](int x, int y, const QMimeData &, Qt::DropAction) {
                dm().Source_B(0, phantomList.RowAt(QPoint(x, y)), &phantomList);
                return false;
            };
            phantomList.DropObject = [this, &phantomList](const QMimeData &item, Qt::DropAction) {
                dm().drop_toPhantom(phantomList, item);
            };
            // Every list selects row 5, so whichever list is the source can start its drag from
            // SourceRow.
            for (TestList *l : {&manager, &lib, &box, &kidList, &topList, &phantomList}) {
                l->show();
                l->selectRows({SourceRow});
            }

            // The drag.
            std::unique_ptr<QMimeData> item;
            QByteArray dragged;
            List_Box_Class &mainSource = bankList(MainSourceBank);
            switch (source) {
            case MainBank:
            case OtherText:
                mainSource.setListindex(SourceRow);
                dragged = image(MainSourceBank, SourceRow);
                if (source == MainBank) {
                    item = startDrag(mainSource, SourceRow);
                } else {
                    QDrag d(&mainSource);
                    ASSERT_TRUE(dm().drag_row_PRG(mainSource, d, QStringLiteral("drag any other"), MainSourceBank, SourceRow));
                    item = std::make_unique<QMimeData>();
                    item->setData(ProgramDragItem::MimeType, d.mimeData()->data(ProgramDragItem::MimeType));
                }
                break;
            case ManagerBank:
                dragged = image(managerBank, SourceRow);
                item = startDrag(manager, SourceRow);
                break;
            case Library:
                dragged = library.records[LibraryCat][SourceRow];
                item = startDrag(lib, SourceRow);
                break;
            case Kids:
                dragged = kids[SourceRow].image();
                item = startDrag(kidList, SourceRow);
                break;
            case TopKids:
                dragged = topKids[SourceRow].image();
                item = startDrag(topList, SourceRow);
                break;
            case Phantom:
                dragged = phantom.programs[SourceRow].image();
                item = startDrag(phantomList, SourceRow);
                break;
            }
            ASSERT_TRUE(item);
            ASSERT_EQ(dm().DRAG_COUNT, 1);

            // The drop, and what it did.
            Outcome seen = Outcome::Ignored;
            // Ignored unless the target row now holds the dragged program. It is a swap when the
            // source is a bank list whose source row now holds the target's former program, and a
            // copy otherwise.
            const auto bankOutcome = [&](int bank, List_Box_Class &list) {
                const QByteArray before = image(bank, TargetRow);
                dropOnRow(list, TargetRow, *item);
                if (image(bank, TargetRow) != dragged)
                    return Outcome::Ignored;
                const bool sourceIsBank = source == MainBank || source == ManagerBank;
                const int sourceBank = source == MainBank ? MainSourceBank : managerBank;
                return sourceIsBank && image(sourceBank, SourceRow) == before ? Outcome::Swap : Outcome::Copy;
            };
            switch (target) {
            case MainTarget:
                seen = bankOutcome(MainTargetBank, bankList(MainTargetBank));
                break;
            case ManagerTarget:
                seen = bankOutcome(managerBank, manager);
                break;
            case LibraryTarget: {
                const QByteArray before = library.records[LibraryCat][TargetRow];
                dropOnRow(lib, TargetRow, *item);
                const auto &records = library.records[LibraryCat];
                // There were 20 records, so 21 means one was appended. The appended copy has its
                // category byte set to the list's category, and the view is displayed once.
                if (records.size() == 21) {
                    QByteArray expected = dragged;
                    expected[ProgramLayout::CategoryByte] = char(LibraryCat);
                    EXPECT_EQ(records.back(), expected);
                    EXPECT_EQ(view.displays, 1);
                    seen = Outcome::Append;
                } else if (records[TargetRow] == dragged && records[SourceRow] == before) {
                    EXPECT_EQ(view.refreshes, 1);
                    seen = Outcome::Swap;
                }
                break;
            }
            case CategoryBox:
                dropOnRow(box, 0, *item);
                if (library.records[BoxCat].size() == 21)
                    seen = Outcome::Append;
                else if (view.movedTo == std::vector<qint64>{BoxCat})
                    seen = Outcome::Move;
                break;
            case TopTarget:
                dropOnRow(topList, TargetRow, *item);
                if (addedToTop == 1 && topKids.back().image() == dragged)
                    seen = Outcome::Append;
                break;
            case PhantomTarget: {
                const QByteArray before = phantom.programs[TargetRow].image();
                dropOnRow(phantomList, TargetRow, *item);
                // Checked first: the selected row 20 got the program after one question.
                // Otherwise, a swap exchanges rows 10 and 5 of the phantom.
                if (phantom.programs[SelectedPhantomRow].image() == dragged && questions.size() == 1)
                    seen = Outcome::CopyFromSelected;
                else if (phantom.programs[TargetRow].image() == dragged && phantom.programs[SourceRow].image() == before)
                    seen = Outcome::Swap;
                break;
            }
            }
            EXPECT_STREQ(outcomeName(seen), outcomeName(grid[size_t(source)][size_t(target)]));
            // Every drop, taken or ignored, leaves the record empty.
            EXPECT_EQ(dm().DRAG_COUNT, 0);
            // The targets are cleared at the end of each pass because their lambdas refer to
            // locals of this pass.
            targets.library = {};
            targets.bankManagerLibrary = {};
            targets.kid = {};
            targets.topKid = {};
            targets.addToTopOf = {};
            targets.phantom = {};
        }
    }
}

// With none of these targets set, a drop on their lists only empties the record, with no question
// and no message, and no drag starts from those lists.
TEST_F(DragManager, WithoutTheirTargetsLaterDropsChangeNothingAndEmptyTheRecord)
{
    TestList manager(128), other(20);
    wireBankManagerList(manager);
    manager.show();
    other.show();
    manager.selectRows({1, 2});
    using Drop = std::function<void(const QMimeData &)>;
    const std::vector<std::pair<const char *, Drop>> drops{
        {"library list", [&](const QMimeData &i) { dm().drop_toLibList(i, 3, drag_Class_Prg::TagLibrary, &other); }},
        {"library category", [&](const QMimeData &i) { dm().drop_toLibCat(i, 3); }},
        {"top offspring", [&](const QMimeData &i) { dm().drop_toTopKids(i); }},
        {"phantom list", [&](const QMimeData &i) { dm().drop_toPhantom(other, i); }},
    };
    for (const auto &[name, dropIt] : drops) {
        auto item = startDrag(manager, 1);
        ASSERT_EQ(dm().DRAG_COUNT, 2) << name;
        dropIt(*item);
        EXPECT_EQ(dm().DRAG_COUNT, 0) << name;
        EXPECT_TRUE(questions.isEmpty()) << name;
        EXPECT_TRUE(messages.isEmpty()) << name;
    }
    // Nor do drags start from their lists.
    other.selectRows({0});
    QDrag drag(&other);
    EXPECT_FALSE(dm().drag_row_LIBLIST(drag, other, 0, 0));
    EXPECT_FALSE(dm().drag_row_KIDS(other, drag, 0));
    EXPECT_FALSE(dm().drag_row_TOPKIDS(other, drag, 0));
    EXPECT_FALSE(dm().drag_row_PHAN(other, drag, 0));
}

} // namespace
