// The exchange of two bank programs: when it is offered, its menu text, and what it writes.
#include "BanksFixture.h"

#include "core/app/Session.h"
#include "core/midi/Ver2Sysex.h"

namespace {

// The fixture collects every redrawn bank and gives the session its manual timer as the exchange
// timer. That lets tests read the timer's start count and due time without waiting.
class Exchange : public BanksFixture
{
protected:
    void SetUp() override
    {
        BanksFixture::SetUp();
        refresher = NewLibrary_Module::addBankListRefresher([this](int bank) { refreshed << bank; });
        session().exchange.exchangeTimer = &timer;
    }

    void TearDown() override
    {
        // The pointer is cleared first because the timer is a fixture member that dies with the
        // fixture, and the session must not keep pointing at it.
        session().exchange.exchangeTimer = nullptr;
        refresher.reset();
        BanksFixture::TearDown();
    }

    // The SysEx messages sent, whole.
    QList<QByteArray> dumps() const
    {
        QList<QByteArray> all;
        const QByteArray bytes = output.bytes();
        qsizetype at = 0;
        // Each message runs from an F0 to the next F7, and bytes outside such pairs are skipped.
        // An F0 with no F7 after it ends the scan rather than giving a partial message.
        while ((at = bytes.indexOf(char(0xF0), at)) >= 0) {
            const qsizetype end = bytes.indexOf(char(0xF7), at);
            if (end < 0)
                break;
            all << bytes.mid(at, end - at + 1);
            at = end + 1;
        }
        return all;
    }

    QList<int> refreshed;
    NewLibrary_Module::ListRegistration refresher;
    ManualClock clock;
    // Members are built in declaration order, so the clock already exists when the timer is built
    // on it.
    ManualTimer timer{clock};
};

TEST_F(Exchange, ItIsReadyOnlyForTwoDifferentSlotsOfTheStore)
{
    struct Case
    {
        const char *name;
        int bankA, progA, bankB, progB;
        bool ready;
    };
    // A source is a valid slot only with bank 0 to 7 and program 0 to 127. The exchange is ready
    // only when both sources are valid and are two different slots, even within one bank.
    const QList<Case> cases = {
        {"nothing set", -1, 0, -1, 0, false},
        {"only the second source", -1, 0, 3, 4, false},
        {"program 0 is a program", 0, 0, 7, 127, true},
        {"a source's bank -1", -1, 9, 2, 9, false},
        {"a source's program -1", 1, -1, 2, 9, false},
        {"one slot twice", 4, 4, 4, 4, false},
        {"two slots of one bank", 4, 4, 4, 5, true},
        {"a bank past the store", 8, 0, 2, 9, false},
        {"the scratch bank", 2, 9, 8, 0, false},
        {"a program past the store", 1, 128, 2, 9, false},
    };
    for (const Case &c : cases) {
        Bank_Module::Exchange_SetSource_A(c.bankA, c.progA);
        Bank_Module::Exchange_SetSource_B(c.bankB, c.progB);
        EXPECT_EQ(Bank_Module::is_Exchange_Ready(), c.ready) << c.name;
        EXPECT_EQ(Bank_Module::ExchangeTwoProgNames().isEmpty(), !c.ready) << c.name;
        // Not ready: no slot, no timer, no dump.
        if (!c.ready) {
            const QByteArray before = image(2, 9);
            Bank_Module::Exchange_Execute();
            EXPECT_EQ(image(2, 9), before) << c.name;
            EXPECT_EQ(timer.startCount(), 0) << c.name;
            EXPECT_TRUE(output.bytes().isEmpty()) << c.name;
        }
    }
}

TEST_F(Exchange, OneSlotTwiceLowersTheEchoGuard)
{
    session().exchange.EXCH_ENA = true;
    Bank_Module::Exchange_SetSource_A(5, 5);
    Bank_Module::Exchange_SetSource_B(5, 5);
    // Choosing the same slot for both sources makes the exchange not ready, and it also lowers the
    // echo flag that was raised beforehand.
    EXPECT_FALSE(Bank_Module::is_Exchange_Ready());
    EXPECT_FALSE(session().exchange.EXCH_ENA);
}

TEST_F(Exchange, TheEntryNamesBothProgramsTrimmed)
{
    Declaration_Module::V2_PROG()[0][1].setBytes(ProgramLayout::NameA, QByteArray("  Soft Pad          "));
    Bank_Module::Exchange_SetSource_A(0, 1);
    Bank_Module::Exchange_SetSource_B(7, 3);
    EXPECT_EQ(Bank_Module::ExchangeTwoProgNames(), QStringLiteral("Exchange Soft Pad <-> B7 P3"));
    Declaration_Module::V2_PROG()[7][3].setBytes(ProgramLayout::NameA, QByteArray(20, ' '));
    Declaration_Module::V2_PROG()[0][1].setBytes(ProgramLayout::NameA, QByteArray(20, ' '));
    // Names are trimmed of blanks on both sides, so two all-blank names leave only the text around
    // the arrow.
    EXPECT_EQ(Bank_Module::ExchangeTwoProgNames(), QStringLiteral("Exchange  <-> "));
}

TEST_F(Exchange, TwoSlotsOfOneBankChangePlacesWithTwoDumpsAndTwoRedraws)
{
    const QByteArray a = image(3, 10);
    const QByteArray b = image(3, 90);
    Bank_Module::Exchange_SetSource_A(3, 10);
    Bank_Module::Exchange_SetSource_B(3, 90);
    Bank_Module::Exchange_Execute();
    EXPECT_EQ(image(3, 10), b);
    EXPECT_EQ(image(3, 90), a);
    // Both slots are in bank 3, so the bank is redrawn once for each written slot.
    EXPECT_EQ(refreshed, (QList<int>{3, 3}));
    EXPECT_EQ(timer.startCount(), 1);
    EXPECT_EQ(timer.dueAt(), Bank_Module::ExchangeEchoMs);
    EXPECT_TRUE(session().exchange.EXCH_ENA);
    const QList<QByteArray> sent = dumps();
    ASSERT_EQ(sent.size(), 2);
    const auto first = Ver2Sysex::parseProgramDump(sent[0]);
    const auto second = Ver2Sysex::parseProgramDump(sent[1]);
    ASSERT_TRUE(first && second);
    // Slot B's dump goes first and slot A's second, each under its own bank and program.
    EXPECT_EQ(std::pair(first->bank, first->program), std::pair(3, 90));
    EXPECT_EQ(std::pair(second->bank, second->program), std::pair(3, 10));
    // After the exchange both sources are set back to -1, so nothing is ready until new sources
    // are chosen.
    EXPECT_EQ(session().exchange.Exch_Bn_A, -1);
    EXPECT_EQ(session().exchange.Exch_Pr_A, -1);
    EXPECT_EQ(session().exchange.Exch_Bn_B, -1);
    EXPECT_EQ(session().exchange.Exch_Pr_B, -1);
    // The copies are the module's: a change of a slot later leaves them alone.
    ASSERT_TRUE(session().exchange.EXCH_PROG_A && session().exchange.EXCH_PROG_B);
    EXPECT_EQ(session().exchange.EXCH_PROG_A->image(), a);
    EXPECT_EQ(session().exchange.EXCH_PROG_B->image(), b);
}

TEST_F(Exchange, TwoBanksAreEachRedrawnOnce)
{
    Bank_Module::Exchange_SetSource_A(1, 0);
    Bank_Module::Exchange_SetSource_B(5, 127);
    Bank_Module::Exchange_Execute();
    // B's bank is redrawn before A's, the same order in which the two slots' dumps are sent.
    EXPECT_EQ(refreshed, (QList<int>{5, 1}));
}

} // namespace
