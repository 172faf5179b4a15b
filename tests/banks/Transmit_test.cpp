// Staging banks, the bank names, the Transmit window on a hand-driven clock and the transmit
// commands' questions, with the MIDI output recorded.
#include "TransferFixture.h"
#include "core/app/Session.h"

#include "core/app/Window_Menus.h"
#include "banks/Window_Menus_Transmit.h"
#include "core/files/FactoryData.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZZZZZ_ProgramSend.h"

#include <QTest>

namespace {

using Transmit_Support::S5_Bank;
// Width of one bank in raw collection data; the tests read program p of a bank at byte offset p *
// 2048 inside it.
constexpr int RawBank = Transmit_Support::RawBankBytes;

// Builds `banks` whole banks plus `extra` trailing bytes of a repeating pattern. Each byte is (i /
// 2048 + i) % 127, so values stay within 0..126 and no byte can be mistaken for a sysex start or
// end. The i / 2048 term shifts the pattern for each 2048-byte program, e.g. i = 2049 gives (1 +
// 2049) % 127 = 18, so neighbouring programs differ. The value depends only on i, so the first
// bank is the same whatever `banks` is.
QByteArray rawBanks(int banks, int extra = 0)
{
    QByteArray data(qsizetype(banks) * RawBank + extra, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char((i / 2048 + i) % 127);
    return data;
}

// Wraps an image in a V2_program so the ZZZZZ formatting helpers can turn it into a dump.
V2_program programOf(const QByteArray &image)
{
    V2_program program;
    program.SetData(image);
    return program;
}

// False when the staging position is empty, without dereferencing it; otherwise the slot's own
// OK() decides.
bool present(int bank, int program)
{
    return S5_Bank()[size_t(bank)] && S5_Bank()[size_t(bank)]->PRG[size_t(program)].OK();
}

// The program dumps among the recorded bytes, as (bank, program) slots in order.
QList<QPair<int, int>> writtenSlots(const QByteArray &bytes)
{
    // Each F0 is paired with the next F7. Messages that parseProgramDump rejects, such as
    // edit-buffer dumps, are skipped. An F0 with no later F7 ends the scan.
    QList<QPair<int, int>> written;
    for (qsizetype at = bytes.indexOf('\xF0'); at >= 0; at = bytes.indexOf('\xF0', at + 1)) {
        const qsizetype end = bytes.indexOf('\xF7', at);
        if (end < 0)
            break;
        if (auto dump = Ver2Sysex::parseProgramDump(bytes.mid(at, end - at + 1)))
            written.append({dump->bank, dump->program});
    }
    return written;
}

// Adds nothing to TransferFixture, so these tests run on the real clock, because none of them
// shows the Transmit window.
class StagingBanks : public TransferFixture
{
};

TEST_F(StagingBanks, RawDataFillsItsCompleteBanksOnly)
{
    struct Case
    {
        qsizetype banks;
        int extra;
        int filled; // -1: nothing changes
    };
    // Exactly one bank fills one. One byte short of a bank changes nothing. Four banks plus 100
    // bytes fill four and ignore the partial tail. Nine banks fill only eight.
    for (const Case c : {Case{1, 0, 1}, Case{0, RawBank - 1, -1}, Case{4, 100, 4}, Case{9, 0, 8}}) {
        // The trace is the total byte count, e.g. 4 * RawBank + 100.
        SCOPED_TRACE(c.banks * RawBank + c.extra);
        for (auto &s : S5_Bank())
            s.reset();
        // Created first so that the "nothing changes" case can check that the very same object
        // still holds position 0.
        BankClass &before = Transmit_Support::newStagingBank(0);
        Transmit_Support::LoadBankColection(rawBanks(int(c.banks), c.extra));
        // A too-short collection leaves the positions as they were: position 0 keeps `before` and
        // position 1 stays empty.
        if (c.filled < 0) {
            EXPECT_EQ(S5_Bank()[0].get(), &before);
            EXPECT_FALSE(S5_Bank()[1]);
            continue;
        }
        // After a load all eight positions exist. Those past `filled` are empty banks, with
        // Bank_OK false and no programs, not missing ones.
        for (int b = 0; b < 8; ++b) {
            ASSERT_TRUE(S5_Bank()[size_t(b)]);
            EXPECT_EQ(S5_Bank()[size_t(b)]->bank_Index, b);
            EXPECT_EQ(S5_Bank()[size_t(b)]->Bank_OK, b < c.filled);
            EXPECT_EQ(S5_Bank()[size_t(b)]->NumberOfProg, b < c.filled ? 128 : 0);
            EXPECT_EQ(present(b, 127), b < c.filled);
        }
        // Programs lie in order, 2048 bytes each, so program 5 is bytes 5 * 2048 onward of the
        // first bank.
        EXPECT_EQ(S5_Bank()[0]->PRG[5].image(), rawBanks(1).mid(5 * 2048, 2048));
        // A raw collection never reaches the positions from 8 on.
        for (int n = 8; n < Transmit_Support::StagingPositions; ++n)
            EXPECT_FALSE(S5_Bank()[size_t(n)]);
    }
}

TEST_F(StagingBanks, ProgramDumpsGoToTheSlotsTheyName)
{
    const QByteArray first = travelling(imageNamed("First", '\x05'));
    const QByteArray later = travelling(imageNamed("Later", '\x06'));
    // Bank 5 slot 127 gets one dump. Bank 2 slot 9 gets two, and the later one must win. The
    // edit-buffer dump names no slot and must land nowhere.
    QByteArray file = ZZZZZ::Format_V2_program(programOf(first), 5, 127);
    file += ZZZZZ::Format_V2_program(programOf(first), 2, 9);
    file += ZZZZZ::Format_V2_program(programOf(later), 2, 9);
    file += ZZZZZ::Format_V2_program_Edit(programOf(first)); // an edit-buffer dump
    // The collection is read from what SortSysexFile stored, so the sort has to come before
    // LoadSysexColection.
    ZUZ_FileL_Module::SortSysexFile(file);
    Transmit_Support::LoadSysexColection();

    for (int b = 0; b < 8; ++b) {
        SCOPED_TRACE(b);
        ASSERT_TRUE(S5_Bank()[size_t(b)]);
        EXPECT_EQ(S5_Bank()[size_t(b)]->Bank_OK, b == 5 || b == 2);
    }
    EXPECT_EQ(S5_Bank()[5]->NumberOfProg, 1);
    EXPECT_TRUE(present(5, 127));
    EXPECT_FALSE(present(5, 126));
    EXPECT_EQ(S5_Bank()[2]->NumberOfProg, 2); // dumps are counted, not slots
    EXPECT_EQ(S5_Bank()[2]->PRG[9].image(), later);
    EXPECT_FALSE(present(2, 8));

    // A collection without program dumps gives eight empty staging banks.
    ZUZ_FileL_Module::SortSysexFile(ZZZZZ::Format_V2_program_Edit(programOf(first)));
    // Loading again replaces all eight positions; with no program dumps each one is empty.
    Transmit_Support::LoadSysexColection();
    for (int b = 0; b < 8; ++b)
        EXPECT_FALSE(S5_Bank()[size_t(b)]->Bank_OK);
}

TEST_F(StagingBanks, CopyFromBankFillsItselfOrReplacesTheOtherPosition)
{
    // Bank_OK and NumberOfProg are set by hand here to show that copying into its own position
    // leaves them alone.
    BankClass &two = Transmit_Support::newStagingBank(2);
    two.Bank_OK = true;
    two.NumberOfProg = 7;
    two.CopyFromBank(2);
    EXPECT_EQ(S5_Bank()[2].get(), &two);
    EXPECT_EQ(two.PRG[10].image(), image(2, 10));
    EXPECT_TRUE(two.Bank_OK);
    EXPECT_EQ(two.NumberOfProg, 7);

    BankClass &oldThree = Transmit_Support::newStagingBank(3);
    // Copying to another position puts a new object there, with that position's index and
    // programs. The caller's own programs stay as they were.
    two.CopyFromBank(3);
    ASSERT_NE(S5_Bank()[3].get(), &oldThree);
    EXPECT_EQ(S5_Bank()[3]->bank_Index, 3);
    EXPECT_EQ(S5_Bank()[3]->PRG[127].image(), image(3, 127));
    EXPECT_EQ(two.PRG[10].image(), image(2, 10));
}

TEST_F(StagingBanks, BankNamesAndProgramLabels)
{
    struct Case
    {
        int bank;
        const char *dest, *small, *ext;
    };
    // Banks 0..3 are named User 1..4 and banks 4..7 Factory 1..4, in three text forms.
    for (const Case c : {Case{0, "Bank User 1", " U:1", "Bank U: 1"}, Case{3, "Bank User 4", " U:4", "Bank U: 4"},
                         Case{4, "Bank Factory 1", " F:1", "Bank F: 1"}, Case{7, "Bank Factory 4", " F:4", "Bank F: 4"}}) {
        EXPECT_EQ(Transmit_Support::get_BankDest_Format(c.bank), QLatin1String(c.dest));
        EXPECT_EQ(Transmit_Support::get_BankDest_Format_sm(c.bank), QLatin1String(c.small));
        EXPECT_EQ(Transmit_Support::get_BankDest_Format_Ext(c.bank), QLatin1String(c.ext));
    }
    // Program numbers show one-based: program 9 of bank 4 reads "F 1 P 10".
    EXPECT_EQ(BankClass(4).get_Prog_Format(9), QStringLiteral("F 1 P 10"));
    EXPECT_EQ(Window_Menus::GetSynthBankName(7), QStringLiteral("VER 2 Bank F4"));
}

class TransmitWindow : public TransferFixture
{
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        // Switched before any test asks for timers(), so every window in this group runs on the
        // hand-driven clock.
        useManualClock();
    }
};

TEST_F(TransmitWindow, CaptionsOfTheKinds)
{
    struct Case
    {
        int kind;
        QList<int> sources, dests;
        const char *caption;
    };
    // Kind 0 names the destination (6 is Factory 3). Kind 4 names the sources, each followed by "
    // , ": source 5 gives " F:2" although the destination is 1.
    const Case cases[] = {
        {0, {2}, {6}, "Transmit Program  Bank Factory 3"},
        {1, {0, 1, 2, 3}, {0, 1, 2, 3}, "Transmit All User Program  Banks"},
        {2, {4, 5, 6, 7}, {4, 5, 6, 7}, "Transmit Factory Program  Banks"},
        {3, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}, "Transmit All User and Factory Program  Banks"},
        {4, {0, 2}, {0, 2}, "Transmit Programs to Banks  U:1 ,  U:3 , "},
        {4, {5}, {1}, "Transmit Programs to Banks  F:2 , "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        QString shown;
        // Closing without "Start" sends nothing; ShowAndSend returns once the modal window has
        // closed.
        whenShown([&](M_TRN &w) {
            shown = w.SType->text();
            w.close();
        });
        M_TRN::ShowAndSend(c.kind, c.sources, c.dests, false, timers());
        EXPECT_EQ(shown, QLatin1String(c.caption));
    }
}

TEST_F(TransmitWindow, EveryOpeningStartsAtFiftyAndANewIntervalAppliesFromTheNextArming)
{
    // Gives bank 0 a staging copy so that "Start" has programs to send.
    Transmit_Support::newStagingBank(0).CopyFromBank(0);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // Each of the two openings must show the default interval of 50 again, whatever the one
        // before it was set to.
        whenShown([&](M_TRN &w) {
            EXPECT_EQ(w.TM->value(), 50);
            EXPECT_EQ(w.ButTM->text(), QStringLiteral("50 mS"));
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Transmit"));
            EXPECT_EQ(w.size(), QSize(425, 107));
            w.StartCom->click();
            EXPECT_FALSE(w.StartCom->isEnabled());
            const qint64 armed = clock.now();
            EXPECT_TRUE(w.TimerFire().isActive());
            EXPECT_EQ(static_cast<ManualTimer &>(w.TimerFire()).dueAt(), armed + 50);
            // The armed tick stays due at armed + 50. The next arming uses the new value: 50 + 200
            // gives armed + 250.
            w.TM->setValue(200); // the tick already armed keeps its interval
            EXPECT_EQ(w.ButTM->text(), QStringLiteral("200 mS"));
            EXPECT_EQ(static_cast<ManualTimer &>(w.TimerFire()).dueAt(), armed + 50);
            clock.advance(50);
            EXPECT_EQ(static_cast<ManualTimer &>(w.TimerFire()).dueAt(), armed + 250);
            w.close();
        });
        M_TRN::ShowAndSend(0, {0}, {0}, false, timers());
    }
}

TEST_F(TransmitWindow, ABankTakes128TicksAndShowsEachProgram)
{
    // Only slots 5 and 9 hold programs, so only two dumps go out. Every other slot still takes a
    // tick and shows "...".
    BankClass &staging = Transmit_Support::newStagingBank(2);
    staging.PRG[5].SetData(imageNamed("  Five  ", '\x01'));
    staging.PRG[9].SetData(imageNamed("Nine", '\x02'));
    const QByteArray u3 = image(2, 5);
    QStringList lines;
    int barAtEnd = -1;
    bool closedAfterEnd = false;
    whenShown([&](M_TRN &w) {
        w.StartCom->click();
        lines << w.Stat->text();
        // "Start" handles slot 0 at once, and each of the 127 ticks handles the next slot: 128
        // lines, 126 of them "...".
        for (int tick = 1; tick < 128; ++tick) {
            clock.advance(50);
            lines << w.Stat->text();
            if (tick == 9) {
                // Tick 9 is when program 9, "Nine", is on the status line.
                EXPECT_TRUE(saveScreenshot(w, QStringLiteral("transmit_window")));
            }
        }
        // With the bank finished, the send timer stops and the close timer takes over; the window
        // stays open for 300 ms more.
        clock.advance(50); // the tick after program 127 ends the bank
        barAtEnd = w.PBar->value();
        EXPECT_FALSE(w.TimerFire().isActive());
        EXPECT_TRUE(w.TimerClose().isActive());
        clock.advance(299);
        EXPECT_TRUE(w.isVisible());
        clock.advance(1);
        closedAfterEnd = !w.isVisible();
    });
    staging.Send_Bank(6, false, timers());
    EXPECT_TRUE(closedAfterEnd);
    EXPECT_EQ(barAtEnd, 127);
    ASSERT_EQ(lines.size(), 128);
    // Destination 6 shows as F 3, slot 5 as P 6, and the padded name shows trimmed.
    EXPECT_EQ(lines[5], QStringLiteral("Writing  to: F 3 P 6   Five"));
    EXPECT_EQ(lines[9], QStringLiteral("Writing  to: F 3 P 10   Nine"));
    EXPECT_EQ(lines[0], QStringLiteral("..."));
    EXPECT_EQ(lines.count(QStringLiteral("...")), 126);
    EXPECT_EQ(writtenSlots(output.bytes()), (QList<QPair<int, int>>{{6, 5}, {6, 9}}));
    EXPECT_EQ(image(6, 5), staging.PRG[5].image());
    // Only the destination bank of the store changes; the staging bank's source bank 2 keeps its
    // image.
    EXPECT_EQ(image(2, 5), u3);
    EXPECT_EQ(session().bankReceive.Receive_TYPE, 0);
}

TEST_F(TransmitWindow, AutostartWritesTheFirstProgramBeforeShowing)
{
    Transmit_Support::newStagingBank(1).CopyFromBank(1);
    bool startEnabled = true;
    int dumpsWhenShown = -1;
    // With autostart the first dump has already gone when the window appears, and "Start" is
    // already disabled.
    whenShown([&](M_TRN &w) {
        startEnabled = w.StartCom->isEnabled();
        dumpsWhenShown = int(writtenSlots(output.bytes()).size());
        // Closing stops the run there, so program 0 stays the only dump.
        w.close(); // the close box: at once
    });
    S5_Bank()[1]->Send_Bank(1, true, timers());
    EXPECT_FALSE(startEnabled);
    EXPECT_EQ(dumpsWhenShown, 1);
    EXPECT_EQ(writtenSlots(output.bytes()).size(), 1);
}

TEST_F(TransmitWindow, CloseStopsDuringABankBetweenBanksAndBeforeStart)
{
    struct Case
    {
        const char *when;
        int ticksBeforeClose; // -1: before "Start"
        int written;
    };
    // "Start" writes program 0 and each tick one more: 40 ticks give 41. After 128 ticks the first
    // bank is done and the close comes before the second begins.
    for (const Case c : {Case{"before Start", -1, 0}, Case{"after program 40", 40, 41}, Case{"between banks", 128, 128}}) {
        SCOPED_TRACE(c.when);
        // Each case counts only its own dumps.
        output.clear();
        bool closed = false;
        whenShown([&](M_TRN &w) {
            if (c.ticksBeforeClose >= 0) {
                w.StartCom->click();
                for (int t = 0; t < c.ticksBeforeClose; ++t)
                    clock.advance(50);
            }
            // The window may take up to 20 ticks to go away after "Close".
            w.PushClose->click();
            for (int t = 0; t < 20 && w.isVisible(); ++t)
                clock.advance(50);
            closed = !w.isVisible();
        });
        Transmit_Support::newStagingBank(0).Write_Banks_USER(false, timers());
        EXPECT_TRUE(closed);
        const auto dumps = writtenSlots(output.bytes());
        EXPECT_EQ(dumps.size(), c.written);
        for (const auto &s : dumps)
            EXPECT_EQ(s.first, 0); // U2 never starts
    }
}

class TransmitCommands : public TransferFixture
{
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        useManualClock();
    }
};

TEST_F(TransmitCommands, OneBankAsksYesOrNo)
{
    struct Case
    {
        int bank;
        const char *question;
        const char *caption;
    };
    // Bank 0 is asked about as User Bank 1, bank 5 as Factory Bank 2.
    for (const Case c : {Case{0, "This will replace User Bank 1. Are you sure?", "Transmit Program  Bank User 1"},
                         Case{5, "This will replace Factory Bank 2. Are you sure?", "Transmit Program  Bank Factory 2"}}) {
        SCOPED_TRACE(c.bank);
        for (bool answer : {false, true}) {
            questions.clear();
            // Emptied each round, so a staging position exists afterwards only if this answer
            // created it.
            for (auto &s : S5_Bank())
                s.reset();
            yes = answer;
            QString caption;
            whenShown([&](M_TRN &w) {
                caption = w.SType->text();
                w.close();
            });
            Window_Menus::Menu_Transmit_Bank(c.bank, timers());
            EXPECT_EQ(questions, QStringList{QLatin1String(c.question)});
            // A "No" answer creates no staging bank and opens no window; "Yes" does both.
            EXPECT_EQ(bool(S5_Bank()[size_t(c.bank)]), answer);
            EXPECT_EQ(caption, answer ? QLatin1String(c.caption) : QString());
        }
    }
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(TransmitCommands, AllUserBanksOpensWithoutAQuestion)
{
    QString caption;
    whenShown([&](M_TRN &w) {
        caption = w.SType->text();
        w.PushClose->click();
    });
    Window_Menus::Menu_Transmit_All_user(timers());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(caption, QStringLiteral("Transmit All User Program  Banks"));
    // The four user banks are staged from the store before the window opens, even though it closes
    // before "Start".
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(S5_Bank()[size_t(b)]->PRG[3].image(), image(b, 3));
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(TransmitCommands, FactoryPresetsOnlyAfterOK)
{
    // The factory banks come from the bytes between the two markers of the resource text, and they
    // must be four whole banks.
    const QByteArray factory = ZUZ_FileL_Module::GET_DATA_FROM_FILE(
        QByteArrayLiteral("VER2____Data>"), QByteArrayLiteral("<VER2____Data"), FactoryData::resourceText());
    ASSERT_EQ(factory.size(), 4 * RawBank);
    const QByteArray f2Before = image(5, 3);
    // The store must differ from the factory data at this slot, or replacing it would go unseen.
    ASSERT_NE(f2Before, factory.mid(RawBank + 3 * 2048, 2048));
    // Answers 0 Cancel and 2 NO come before 1 OK, so the first two rounds check a store that no OK
    // has changed yet.
    for (int a : {0, 2, 1}) {
        SCOPED_TRACE(a);
        answer = a;
        questions.clear();
        QString caption;
        int typeWhileShown = -1;
        whenShown([&](M_TRN &w) {
            caption = w.SType->text();
            typeWhileShown = session().bankReceive.Receive_TYPE;
            w.close(); // no "Start"
        });
        Window_Menus::Menu_Transmit_All_Factory_Banks_Categorized(timers());
        EXPECT_EQ(questions, QStringList{QStringLiteral("Send Banks to VER 2? ")});
        if (a != 1) {
            EXPECT_EQ(image(5, 3), f2Before);
            EXPECT_TRUE(caption.isEmpty());
            continue;
        }
        EXPECT_EQ(caption, QStringLiteral("Transmit Factory Program  Banks"));
        // While the window is shown the receive type is 12; it is back to 0 once the window has
        // closed.
        EXPECT_EQ(typeWhileShown, 12);
        EXPECT_EQ(session().bankReceive.Receive_TYPE, 0);
        // OK alone replaces store banks 4..7 with the factory data, without "Start" being pressed.
        for (int b = 4; b < 8; ++b)
            for (int p : {0, 3, 127})
                EXPECT_EQ(image(b, p), factory.mid((b - 4) * RawBank + p * 2048, 2048));
    }
    // No round pressed "Start", so no MIDI byte went out.
    EXPECT_TRUE(output.bytes().isEmpty());
}

} // namespace
