// The Program Bank Manager against the simulated instrument over JACK: the arrow that writes
// library programs into the bank through the Send window, "Add Current Program", and a
// library row dragged onto the bank list.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "PBankFixture.h"
#include "core/app/Session.h"

#include "Ver2Simulator.h"
#include "app/AppBankListHooks.h"
#include "app/AppSendWindow.h"
#include "banks/WinPrgSend.h"
#include "library/ProgSearch.h"
#include "library/VIMSearchCombo.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/Program_Module.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>

#include "controls/ArrowButton.h"
#include "controls/LedCheckBox.h"
#include <QTimer>

#include <optional>

namespace {

// An image as it travels in a dump: its last two bytes do not.
QByteArray travelling(QByteArray image)
{
    // The image is taken by value, so the caller's copy keeps its last two bytes; it must be at
    // least 2048 bytes long.
    image[2046] = image[2047] = 0;
    return image;
}

// Adds a JACK server and an instrument simulator to the bank fixture, with the store and the
// simulator holding the same travelling images from the start.
class PBankOverJack : public PBankFixture
{
protected:
    void SetUp() override
    {
        PBankFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        // Receive and request state left over from an earlier test is cleared before any traffic.
        MIDI_Module::resetReceiveState();
        ZUZ_MIDI_Module::lowerRequestFlags();
        // All 8 × 128 slots are rewritten in travelling form and loaded into the simulator, so
        // each store slot equals the simulator's slot.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p) {
                setImage(b, p, travelling(image(b, p)));
                sim.setProgram(b, p, image(b, p));
            }
        sendWindow.emplace(TimerService::qt());
        // A fatal failure in these helpers stops SetUp, and gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        // The snapshot is taken after connecting and indexed b × 128 + p; onlyChanged compares
        // against it.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                before << sim.program(b, p);
    }

    void TearDown() override
    {
        // Any Send window still open is deleted, and deferred deletions are flushed before the
        // installed Send window is removed.
        delete WinPrgSend::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sendWindow.reset();
        // The edit-reply timer is stopped so it cannot fire into the next test.
        ZUZ_MIDI_Module::editReplyTimer().stop();
        ZUZ_MIDI_Module::lowerRequestFlags();
        stopSimulatorOnJack(sim);
        MIDI_Module::resetReceiveState();
        PBankFixture::TearDown();
    }

    // Library records of category 2, as they travel, selected in the library list.
    QList<QByteArray> libraryRows(int count)
    {
        QList<QByteArray> records;
        for (int k = 0; k < count; ++k) {
            // Record k is named "Lib k" with fill byte 0x60 + k, in travelling form so it equals
            // what the simulator will store.
            const QByteArray record =
                travelling(imageNamed("Lib " + QByteArray::number(k), char(0x60 + k), 2));
            lib().AddItem(record, 2);
            records << record;
        }
        lib().Current_Cat = 2;
        w().DISPLAY_CATS();
        // Selecting under the applying scope keeps the selection from auditioning, which would add
        // messages to the simulator's log.
        Declarations::ApplyingScope applying;
        w().LibGrid()->selectAll();
        return records;
    }

    // Presses the library-to-bank arrow; once the Send window shows, `press` answers it (and
    // `during` runs when the third program has arrived). Returns when the window has closed.
    void arrowToBank(const std::function<void(WinPrgSend &)> &press, const std::function<void()> &during = {})
    {
        // The arrow's Action returns only after the Send window has closed, so the window is
        // answered from a timer that fires inside that call.
        bool shown = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            WinPrgSend *send = WinPrgSend::existing();
            // The shown flag makes the timer act only once, on the first poll that finds the
            // window visible.
            if (shown || !send || !send->isVisible())
                return;
            shown = true;
            poll.stop();
            labels = {send->Label_A()->text(), send->Label_B()->text()};
            send->TM()->setValue(30);
            // The simulator's log is cleared just before answering, so the count of three in
            // `during` covers only this send.
            sim.clearReceived();
            press(*send);
            if (during) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return sim.received().size() >= 3; }, PatienceMs));
                during();
            }
        });
        poll.start();
        w().but_ARROW_toBank()->Action();
        // Fails if the Send window never appeared while the arrow's action ran.
        ASSERT_TRUE(shown);
        // The window is deleted later, so deferred deletions are flushed before checking that no
        // Send window is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(WinPrgSend::existing(), nullptr);
    }

    // Every slot of the simulator other than those listed holds what it held at the start.
    void onlyChanged(const QList<std::pair<int, int>> &changed)
    {
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p) {
                if (!changed.contains(std::pair(b, p))) {
                    // For example slot (3, 126) is compared with before[3 × 128 + 126] =
                    // before[510].
                    EXPECT_EQ(sim.program(b, p), before[b * 128 + p]) << b << " " << p;
                }
            }
    }

    MidiGlobalsGuard globals;
    JackServer server;
    // Declared after the server, so the simulator is destroyed before the server.
    Ver2Simulator sim;
    // The Send window as the start-up installs it.
    std::optional<AppSendWindow> sendWindow;
    QList<QByteArray> before;
    QStringList labels;
};

TEST_F(PBankOverJack, ArrowToBankRowOneTwentySixWithThreeRowsOk)
{
    // Three rows are selected, but from row 126 only slots 126 and 127 are left in the bank, so
    // the third record is neither sent nor stored.
    const QList<QByteArray> records = libraryRows(3);
    session().slot.Cur_SBn = 3;
    selectRows(*w().PrgGrid(), {126});
    ASSERT_NO_FATAL_FAILURE(arrowToBank([](WinPrgSend &send) { send.PushOK_Action(); }));
    // The window names slots from 1, so rows 126 and 127 of bank 3 read "U 4 P 127" and "U 4 P
    // 128".
    EXPECT_EQ(labels, (QStringList{"Write/Replace Programs: ", "U 4 P 127  . . . U 4 P 128 in the Bank?"}));
    ASSERT_TRUE(sim.waitForReceived(2, Patience));
    EXPECT_EQ(receivedUntilNow(sim, PatienceMs),
              (QList<QByteArray>{Ver2Sysex::programDump(3, 126, records[0]), Ver2Sysex::programDump(3, 127, records[1])}));
    EXPECT_EQ(sim.program(3, 126), records[0]);
    EXPECT_EQ(sim.program(3, 127), records[1]);
    EXPECT_EQ(image(3, 126), records[0]);
    EXPECT_EQ(image(3, 127), records[1]);
    onlyChanged({{3, 126}, {3, 127}});
}

// Answering Cancel sends nothing and leaves bank 0 slot 126 in the store and every slot in the
// simulator as they were.
TEST_F(PBankOverJack, ArrowToBankCancelledSendsAndStoresNothing)
{
    libraryRows(3);
    selectRows(*w().PrgGrid(), {126});
    const QByteArray slot126 = image(0, 126);
    ASSERT_NO_FATAL_FAILURE(arrowToBank([](WinPrgSend &send) { send.PushCAN_Action(); }));
    EXPECT_TRUE(receivedUntilNow(sim, PatienceMs).isEmpty());
    EXPECT_EQ(image(0, 126), slot126);
    onlyChanged({});
}

TEST_F(PBankOverJack, ABankSelectMidSendLeavesTheCopiesWhereTheyWereSent)
{
    // Eight records go to bank 0 from row 10, filling slots 10 to 17.
    const QList<QByteArray> records = libraryRows(8);
    session().slot.Cur_SBn = 0;
    selectRows(*w().PrgGrid(), {10});
    QList<QByteArray> u2;
    for (int p = 0; p < 128; ++p)
        u2 << image(1, p);
    ASSERT_NO_FATAL_FAILURE(arrowToBank([](WinPrgSend &send) { send.PushOK_Action(); },
                                        [&] {
                                            // Once three programs have arrived, the simulator
                                            // sends a raw message that is expected to move the
                                            // session to bank 1 while the send goes on.
                                            sim.sendRaw(QByteArray("\xB0\x20\x01", 3));
                                            EXPECT_TRUE(QTest::qWaitFor([] { return session().slot.Cur_SBn == 1; },
                                                                        PatienceMs));
                                        }));
    // The last dump may still be on its way to the instrument when the window closes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.program(0, 17) == records[7]; }, PatienceMs));
    EXPECT_EQ(session().slot.Cur_SBn, 1);
    // Every record still lands in bank 0, where it was aimed, in both the store and the simulator,
    // while bank 1 of the store stays as it was.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(image(0, 10 + k), records[k]) << k;
        EXPECT_EQ(sim.program(0, 10 + k), records[k]) << k;
    }
    for (int p = 0; p < 128; ++p)
        EXPECT_EQ(image(1, p), u2[p]) << p;
}

TEST_F(PBankOverJack, AddCurrentProgram)
{
    P_BANK &win = w();
    // The simulator's edit buffer holds a program of category 7, in travelling form.
    const QByteArray edit = travelling(imageNamed("Edit Seven", 0x33, 7));
    sim.setEditBuffer(edit);
    lib().Current_Cat = 2;
    win.DISPLAY_CATS();
    {
        SCOPED_TRACE("a category-7 answer, asked twice, adds once to category 7");
        win.but_Lib_AddCur()->Clicked();
        // Two clicks in a row still add only one record, as checked after the program change
        // below.
        win.but_Lib_AddCur()->Clicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return lib().getCatSize(7) >= 1; }, PatienceMs));
        // Adding switches the library to the program's category 7, and the category label reads
        // "Sync".
        EXPECT_EQ(lib().Current_Cat, 7);
        EXPECT_EQ(win.CurCLab()->text(), QStringLiteral("Sync"));
        // Both answers are in once a program change sent after them has been taken.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim.sentEventCount() >= 2; }, PatienceMs));
        // Instrument messages are taken in order, so once program 77 is current, both earlier
        // answers have been handled.
        sim.selectProgram(0, 77);
        ASSERT_TRUE(QTest::qWaitFor([] { return session().slot.Cur_SPr == 77; }, PatienceMs));
        QCoreApplication::processEvents();
        EXPECT_EQ(lib().getCatSize(7), 1);
        EXPECT_EQ(lib().getItem(0, 7), edit);
        EXPECT_TRUE(messages.isEmpty());
    }
    {
        SCOPED_TRACE("a silent instrument: Check connection. and nothing added");
        ZUZ_MIDI_Module::editReplyTimer().stop();
        // The simulator stops answering, and the running reply timer is stopped first so this case
        // starts its own wait.
        sim.setSilent(true);
        const qint64 total = lib().getCatSize(7);
        win.but_Lib_AddCur()->Clicked();
        // A longer wait than elsewhere, since the message comes only when no answer has arrived.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 3 * PatienceMs));
        EXPECT_EQ(messages, QStringList{"Check connection."});
        EXPECT_EQ(lib().getCatSize(7), total);
    }
}

TEST_F(PBankOverJack, OneLibraryRowDroppedOnABankRowIsOneDump)
{
    const QList<QByteArray> records = libraryRows(1);
    // The library list's drag-start answer fills the drag for row 0; startDrag copies its data, or
    // returns null if the start is refused.
    const auto item = startDrag(*w().LibGrid(), [&](QDrag &d) { return w().LibGrid_DragRow(d, 0); });
    ASSERT_TRUE(item);
    // Dropped at the centre of bank row 33, after scrolling it into view, in the current bank 0.
    dropAt(*w().PrgGrid()->viewport(), rowPoint(*w().PrgGrid(), 33), *item);
    // A single row dropped on the bank asks no yes/no question and sends exactly one dump.
    EXPECT_TRUE(yesNoQuestions.isEmpty());
    EXPECT_EQ(receivedUntilNow(sim, PatienceMs), QList<QByteArray>{Ver2Sysex::programDump(0, 33, records[0])});
    EXPECT_EQ(sim.program(0, 33), records[0]);
    onlyChanged({{0, 33}});
}

TEST_F(PBankOverJack, LibraryAuditions)
{
    P_BANK &win = w();
    const QList<QByteArray> records = libraryRows(3);
    ListBox_ProgLib_Class &list = *win.LibGrid();
    // The icon-zone clicks below land 260 pixels right of and 15 down from a cell's top-left, with
    // rows 48 high.
    list.setDefaultRowHeight(48);
    // Drains whatever arrived before this test's selections.
    receivedUntilNow(sim, PatienceMs);
    {
        SCOPED_TRACE("auto on: a selection sends one edit-buffer dump equal to the record");
        win.AutoLAA()->Value = true;
        list.setSelectedRow(1);
        EXPECT_EQ(receivedUntilNow(sim, PatienceMs), QList<QByteArray>{Ver2Sysex::editBufferDump(records[1])});
        // The icon zone sends nothing more while auto is on.
        const QRect cell = list.visualRect(list.model()->index(1, 0));
        // Clicking the icon zone of the row already selected sends nothing more while auto is on.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(260, 15));
        EXPECT_TRUE(receivedUntilNow(sim, PatienceMs).isEmpty());
    }
    {
        SCOPED_TRACE("auto off: only the icon zone sends");
        win.AutoLAA()->Value = false;
        // With auto off, selecting a row sends nothing; clicking row 0's icon zone sends that
        // record.
        list.setSelectedRow(2);
        EXPECT_TRUE(receivedUntilNow(sim, PatienceMs).isEmpty());
        const QRect cell = list.visualRect(list.model()->index(0, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(260, 15));
        EXPECT_EQ(receivedUntilNow(sim, PatienceMs), QList<QByteArray>{Ver2Sysex::editBufferDump(records[0])});
    }
    {
        SCOPED_TRACE("nothing is sent under the applying flag");
        win.AutoLAA()->Value = true;
        {
            Declarations::ApplyingScope applying;
            list.setSelectedRow(1);
        }
        EXPECT_TRUE(receivedUntilNow(sim, PatienceMs).isEmpty());
    }
}

// Initialize sends one dump for bank 1 program 4; New Bank then sends nothing for either answer.
TEST_F(PBankOverJack, InitializeSendsOneDumpAndNewBankNone)
{
    session().slot.Cur_SBn = 1;
    session().slot.Cur_SPr = 4;
    selectRows(*w().PrgGrid(), {20, 21});
    receivedUntilNow(sim, PatienceMs);
    ASSERT_TRUE(w().runMenuCommand(QStringLiteral("Bank_Initialize")));
    V2_program initial;
    initial.INITIALIZE();
    EXPECT_EQ(receivedUntilNow(sim, PatienceMs), QList<QByteArray>{Ver2Sysex::programDump(1, 4, initial.image())});
    // The simulator holds the initial program in travelling form, while the store keeps all 2048
    // bytes.
    EXPECT_EQ(sim.program(1, 4), travelling(initial.image()));
    onlyChanged({{1, 4}});

    // New Bank, whatever the answer, sends nothing.
    for (int reply : {0, 2}) {
        answer = reply;
        w().runMenuCommand(QStringLiteral("Bank_NewBank"));
        EXPECT_TRUE(receivedUntilNow(sim, PatienceMs).isEmpty()) << reply;
    }
    // Answer 2 initialises the store's bank 1, yet the simulator's slot 77 still equals before[128
    // + 77] = before[205].
    EXPECT_EQ(image(1, 77), initial.image());
    EXPECT_EQ(sim.program(1, 77), before[128 + 77]);
}

TEST_F(PBankOverJack, ASearchMatchSelectsTheProgramOnTheInstrument)
{
    setImage(5, 9, travelling(imageNamed("Glass Bells", 0x44, 18)));
    AppBankListHooks hooks;
    ASSERT_TRUE(w().runMenuCommand(QStringLiteral("Bank_Search")));
    ProgSearch *search = ProgSearch::existing();
    ASSERT_TRUE(search);
    receivedUntilNow(sim, PatienceMs);
    // Lowercase text still finds "Glass Bells".
    search->SearchBox_prg()->setEditText(QStringLiteral("glass bells"));
    const QList<QByteArray> received = receivedUntilNow(sim, PatienceMs);
    // The messages are joined so each expected byte run is found however the traffic was split
    // into messages.
    QByteArray bytes;
    for (const QByteArray &m : received)
        bytes += m;
    EXPECT_TRUE(bytes.contains(QByteArray("\xB0\x20\x05", 3)));
    EXPECT_TRUE(bytes.contains(QByteArray("\xC0\x09", 2)));
    EXPECT_TRUE(bytes.contains(Ver2Sysex::programRequest(5, 9)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.currentBank() == 5; }, PatienceMs));
    // Bank 5 is shown as "F 2" and program 9 as "P 10".
    EXPECT_EQ(search->STAT()->text(), QStringLiteral("F 2 P 10   Glass Bells"));
    delete search;
}

// Typing runs through several matches. The lists follow each one at once; the first goes to
// the instrument at once, and while it is on its way only the latest waiting match is sent,
// after its answer. Return on the match already made sends nothing more.
TEST_F(PBankOverJack, TypingASearchSendsTheFirstMatchThenOnlyTheLatest)
{
    // Each name is a prefix, ignoring case, of the next, so typing "sim u2 p00" passes through
    // each of them as a match in turn.
    const struct
    {
        int bank, program;
        const char *name;
    } named[] = {{0, 20, "Si"}, {0, 40, "Sim"}, {1, 2, "Sim U"}, {1, 5, "Sim U2 P00"}};
    for (const auto &n : named)
        setImage(n.bank, n.program, travelling(imageNamed(n.name, 0x21, 3)));
    AppBankListHooks hooks;
    ASSERT_TRUE(w().runMenuCommand(QStringLiteral("Bank_Search")));
    const QPointer<ProgSearch> search = ProgSearch::existing();
    ASSERT_TRUE(search);
    receivedUntilNow(sim, PatienceMs);
    QLineEdit *field = search->SearchBox_prg()->lineEdit();
    field->setFocus();
    // Only the first match, (0, 20), and the last, (1, 5), are requested; the matches in between
    // are replaced while the first request is outstanding.
    QTest::keyClicks(field, QStringLiteral("sim u2 p00"));
    EXPECT_EQ(session().slot.Cur_SBn, 1);
    EXPECT_EQ(session().slot.Cur_SPr, 5);
    EXPECT_EQ(search->STAT()->text(), QStringLiteral("U 2 P 6   Sim U2 P00"));
    // The latest match's answer is in: the edit buffer holds the instrument's program.
    const QByteArray latest = travelling(sim.program(1, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Declaration_Module::EVL_EDIT().image() == latest; }, PatienceMs));
    // Return on the match already made closes the search by deferred deletion and sends nothing
    // more.
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(search.isNull());

    QList<QByteArray> requests;
    QByteArray channel;
    // SysEx messages, which start with 0xF0, are the program requests; everything else is channel
    // traffic, kept in order.
    for (const QByteArray &m : receivedUntilNow(sim, PatienceMs)) {
        if (m.startsWith('\xF0'))
            requests << m;
        else
            channel += m;
    }
    EXPECT_EQ(requests, (QList<QByteArray>{Ver2Sysex::programRequest(0, 20), Ver2Sysex::programRequest(1, 5)}));
    // The channel traffic holds exactly the selections of the two sent matches, bank 0 program 20
    // and then bank 1 program 5, in that order.
    EXPECT_EQ(channel, QByteArray("\xB0\x20\x00\xC0\x14\xB0\x20\x01\xC0\x05", 10));
    EXPECT_EQ(sim.currentBank(), 1);
}

} // namespace

#endif
