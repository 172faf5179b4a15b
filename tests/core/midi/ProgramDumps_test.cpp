// Program dumps received: outside a bank receive, and the bank receive run request by request.
#include "DumpFixture.h"
#include "core/app/Session.h"
#include "core/model/ProgramLayout.h"

namespace {

// Builds a full program dump addressed to the given bank and program that carries dumpImage(seed).
// The assertions below expect such an image to be shown as "Prog <seed>", so seed 1 shows "Prog
// 1".
QByteArray programDump(int bank, int program, int seed)
{
    return Ver2Sysex::programDump(bank, program, dumpImage(seed));
}

// A store slot that no dump has reached compares equal to this run of ImageSize zero bytes (see
// the checks on [1][1] and [4][0]).
const QByteArray EmptyImage(ProgramLayout::ImageSize, '\0');

} // namespace

using ProgramDumps = DumpFixture;

// A valid dump arriving outside a receive is written twice: once into the edit buffer and once
// into its own store slot. It becomes the current slot, only bank 2's list is redrawn, the name is
// shown, and nothing is sent back.
TEST_F(ProgramDumps, OutsideAReceiveTheDumpBecomesTheCurrentProgram)
{
    receive(programDump(2, 10, 1));
    EXPECT_EQ(session().slot.Cur_SBn, 2);
    EXPECT_EQ(session().slot.Cur_SPr, 10);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(1));
    EXPECT_EQ(Declaration_Module::V2_PROG()[2][10].image(), dumpImage(1));
    EXPECT_EQ(refreshed, QList<int>{2});
    EXPECT_EQ(shown, QStringList{QStringLiteral("Prog 1")});
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(output.packets().isEmpty());
}

// Every rejected case must leave the fixture's starting state: current bank 0, edit buffer at
// dumpImage(9999), scratch bank 8 not OK and slot [1][1] still empty. The receive window's
// progress stays 0, so a rejected dump never counts as an answer.
TEST_F(ProgramDumps, DumpsThatNameNoSlotOrHaveAnotherLengthChangeNothing)
{
    QByteArray longer = programDump(1, 1, 2);
    // One byte inserted at offset 50 makes 2347 bytes. The "2345 bytes" case cuts to 2344 and puts
    // back the closing F7, so the accepted dump lies between them at 2346 bytes.
    longer.insert(50, char(0x01));
    const QList<QPair<const char *, QByteArray>> cases{
        {"bank 8", programDump(8, 0, 3)},
        {"bank 7F", programDump(0x7F, 5, 3)},
        {"program 80", programDump(1, 0x80, 3)},
        {"2345 bytes", programDump(1, 1, 2).left(2344) + QByteArray("\xF7", 1)},
        {"2347 bytes", longer},
    };
    // Every case runs twice, the second time inside an all-user bank receive. This shows that an
    // out-of-range slot or a wrong length is refused whether or not a receive is waiting.
    for (const bool receiving : {false, true}) {
        for (const auto &[name, message] : cases) {
            SCOPED_TRACE(testing::Message() << name << (receiving ? " during a receive" : ""));
            if (receiving) {
                window.start(MIDI_Module::ReceiveAllUser);
                clock.advance(1);
                // Clearing after the start leaves only what the bad dump itself would send in the
                // output.
                output.clear();
            }
            receive(message);
            EXPECT_EQ(session().slot.Cur_SBn, 0);
            EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(9999));
            EXPECT_FALSE(Declaration_Module::V2_PROG()[8][0].OK());
            EXPECT_EQ(Declaration_Module::V2_PROG()[1][1].image(), EmptyImage);
            EXPECT_TRUE(refreshed.isEmpty());
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_TRUE(messages.texts().isEmpty());
            EXPECT_TRUE(output.packets().isEmpty());
            EXPECT_EQ(window.progress, 0);
        }
    }
}

// The 5-byte edit-buffer dump is only reported as text, and only once posted events are delivered.
// It appears as nothing before sendPostedEvents, and the edit buffer is never changed.
TEST_F(ProgramDumps, AShortMessageIsShownWhetherReceivingOrNot)
{
    for (const bool receiving : {false, true}) {
        messages.clear();
        // Setting Receive_ON directly, with no window, is enough to put the receive state on for
        // this case.
        session().bankReceive.Receive_ON = receiving;
        MIDI_Module::receiveSynthPacket(QByteArray("\xF0\x01\x2F\x02\xF7", 5));
        EXPECT_TRUE(messages.texts().isEmpty());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("PROGRAM EDIT BUFFER DUMP len:( 5) F0 1 2F 2 F7")});
        EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(9999));
    }
}

// A bank receive run to its end against an instrument that answers each request at once.
class BankReceive : public DumpFixture
{
protected:
    // Each instrument slot gets a distinct image seeded b * 128 + p. Bank 1 program 127 therefore
    // holds seed 255, which is the "Prog 255" seen in the status text below.
    void SetUp() override
    {
        DumpFixture::SetUp();
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                instrument.slot(b, p) = dumpImage(b * 128 + p);
    }

    // Lets the window's delay pass and the instrument answer, until the window closes or the
    // program stops asking. Returns the number of request/dump pairs.
    int run()
    {
        int pairs = 0;
        // The limit of 2000 rounds is well above the 512 pairs of the largest receive. A receive
        // that never closes ends the test instead of hanging it.
        for (int guard = 0; guard < 2000 && !window.closed; ++guard) {
            // Advancing by delayMs lets the window send its next request, so the instrument has
            // something to answer.
            clock.advance(window.delayMs);
            // Each dump the instrument sends is fed straight back through receive. The return
            // value counts how many requests it answered in this round.
            const int answered = instrument.answer([this](const QByteArray &dump) { receive(dump); });
            // A round with no answer means no request went out, so the program has stopped asking.
            if (answered == 0)
                break;
            pairs += answered;
        }
        return pairs;
    }

    // The instrument reads its requests from the fixture's output.
    AnsweringInstrument instrument{output};
};

// An all-user receive walks banks 0 to 3, 4 × 128 = 512 pairs, in bank-major order. Request i is
// therefore (i / 128, i % 128); for example, i = 130 gives (1, 2). Bank 4 stays empty, one list
// refresh happens per bank, and window.progress ends at 128 rather than 512.
TEST_F(BankReceive, AllUserBanksRun512PairsAndFillBanksZeroToThree)
{
    // A current slot of 6/66 is set beforehand to show that the receive never moves it.
    session().slot.Cur_SBn = 6;
    session().slot.Cur_SPr = 66;
    window.start(MIDI_Module::ReceiveAllUser);
    EXPECT_EQ(run(), 512);

    ASSERT_EQ(instrument.requests.size(), 512);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(instrument.requests.at(i), qMakePair(i / 128, i % 128)) << i;
    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 128; ++p)
            ASSERT_EQ(Declaration_Module::V2_PROG()[b][p].image(), instrument.slot(b, p)) << b << "/" << p;
    EXPECT_EQ(Declaration_Module::V2_PROG()[4][0].image(), EmptyImage);
    EXPECT_EQ(refreshed, (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(window.closed);
    EXPECT_FALSE(session().bankReceive.Receive_ON);
    EXPECT_EQ(session().bankReceive.Receive_TYPE, 0);
    EXPECT_EQ(window.progress, 128);
    EXPECT_EQ(window.askedAgain, 0);

    // The edit buffer, the display and the current slot stay as they were.
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), dumpImage(9999));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(session().slot.Cur_SBn, 6);
    EXPECT_EQ(session().slot.Cur_SPr, 66);

    // The status at the end of bank 1 shows its program 127, and the next request is bank 2's
    // first program.
    const QString endOfBank1 = Program_Module::receivingText(1, 127);
    // Both numbers are shown one-based: bank 1 reads as "U 2" and program 127 as "P 128".
    EXPECT_EQ(endOfBank1, QStringLiteral("Receiving Program: U 2 P 128 Prog 255"));
    EXPECT_EQ(window.status.count(endOfBank1), 1);
    // The last status recorded names program 126 of bank 3, not program 127.
    EXPECT_EQ(window.status.last(), Program_Module::receivingText(3, 126));
}

// The factory kind covers banks 4 to 7, from (4, 0) to (7, 127), with one refresh per bank in
// order. Bank 0 is left empty.
TEST_F(BankReceive, AllFactoryBanksRefreshEachBankAndCloseAfterTheLast)
{
    window.start(MIDI_Module::ReceiveAllFactory);
    EXPECT_EQ(run(), 512);
    EXPECT_EQ(refreshed, (QList<int>{4, 5, 6, 7}));
    EXPECT_EQ(instrument.requests.first(), qMakePair(4, 0));
    EXPECT_EQ(instrument.requests.last(), qMakePair(7, 127));
    EXPECT_EQ(Declaration_Module::V2_PROG()[7][127].image(), instrument.slot(7, 127));
    EXPECT_EQ(Declaration_Module::V2_PROG()[0][0].image(), EmptyImage);
    EXPECT_TRUE(window.closed);
}

TEST_F(BankReceive, OneBankEndsAfterItsLastProgramAndTheNextDumpIsAnOrdinaryOne)
{
    // A single-bank kind k fills bank k - 1, so kinds 1, 4, 5 and 8 cover banks 0, 3, 4 and 7.
    // Each one ends after 128 pairs with Receive_TYPE back at 0.
    for (const int kind : {1, 4, 5, 8}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        refreshed.clear();
        instrument.requests.clear();
        window.start(kind);
        EXPECT_EQ(run(), 128);
        const int bank = kind - 1;
        EXPECT_EQ(instrument.requests.first(), qMakePair(bank, 0));
        EXPECT_EQ(instrument.requests.last(), qMakePair(bank, 127));
        EXPECT_EQ(refreshed, QList<int>{bank});
        EXPECT_TRUE(window.closed);
        EXPECT_EQ(session().bankReceive.Receive_TYPE, 0);
        EXPECT_EQ(Declaration_Module::V2_PROG()[bank][127].image(), instrument.slot(bank, 127));
        EXPECT_TRUE(shown.isEmpty());
    }
    // Once the receive has closed, a dump is handled as an ordinary one: it becomes the current
    // slot and is shown.
    receive(programDump(5, 3, 42));
    EXPECT_EQ(session().slot.Cur_SBn, 5);
    EXPECT_EQ(session().slot.Cur_SPr, 3);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Prog 42")});
}

TEST_F(BankReceive, OnlyTheRequestedDumpIsTakenAndTheTimeOutAsksAgain)
{
    window.start(6); // bank F2
    clock.advance(window.delayMs);
    // The first request goes out only after delayMs has passed, and it asks for program 0 of bank
    // 5.
    ASSERT_EQ(output.packets(), QList<QByteArray>{Ver2Sysex::programRequest(5, 0)});
    output.clear();

    // Dumps of other slots (another bank, the next program): ignored.
    receive(programDump(0, 5, 1));
    receive(programDump(5, 1, 1));
    EXPECT_EQ(Declaration_Module::V2_PROG()[0][5].image(), EmptyImage);
    EXPECT_EQ(Declaration_Module::V2_PROG()[5][1].image(), EmptyImage);
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(window.progress, 0);
    EXPECT_EQ(session().slot.Cur_SBn, 0);

    // After 1200 ms without the wanted answer, the same request is sent once more and askedAgain
    // counts 1.
    clock.advance(1200);
    EXPECT_EQ(window.askedAgain, 1);
    EXPECT_EQ(output.packets(), QList<QByteArray>{Ver2Sysex::programRequest(5, 0)});
    output.clear();

    // The answer moves the receive on; the same answer again moves nothing.
    receive(programDump(5, 0, 7));
    // Once seed 7 has moved the receive to program 1, a second dump for (5, 0) is no longer the
    // awaited one. It changes neither the slot nor the progress.
    receive(programDump(5, 0, 8));
    EXPECT_EQ(Declaration_Module::V2_PROG()[5][0].image(), dumpImage(7));
    EXPECT_EQ(window.progress, 1);
    EXPECT_EQ(window.program, 1);
    clock.advance(window.delayMs);
    EXPECT_EQ(output.packets(), QList<QByteArray>{Ver2Sysex::programRequest(5, 1)});
}

// Ten rounds store programs 0 to 9 of bank 0. Closing in the middle of the bank keeps those slots
// but redraws no list, because no bank was completed.
TEST_F(BankReceive, ClosingTheWindowMidwayKeepsWhatCameIn)
{
    window.start(MIDI_Module::ReceiveAllUser);
    for (int i = 0; i < 10; ++i) {
        clock.advance(window.delayMs);
        instrument.answer([this](const QByteArray &dump) { receive(dump); });
    }
    window.close();
    EXPECT_EQ(Declaration_Module::V2_PROG()[0][9].image(), instrument.slot(0, 9));
    EXPECT_TRUE(refreshed.isEmpty());

    // The answer to the last request, arriving late, is an ordinary dump now.
    receive(programDump(0, 10, 3));
    EXPECT_EQ(session().slot.Cur_SPr, 10);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Prog 3")});
}
