// The Send window with a hand-driven tick: what each fill queues, how "OK", the ticks, "More",
// "DONE" and "Cancel" move it through its states, what the bank store holds when it closes,
// and the interval that lives on between openings.
#include "core/app/Session.h"
#include "support/ManualTimer.h"
#include "support/MessageCapture.h"
#include "support/ProgramImages.h"

#include "../app/Screenshots.h"

#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "core/midi/WinPrgSend_supportModule.h"
#include "banks/WinPrgSend.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/Program_Module.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/Ver2Sysex.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The whole SysEx messages in a byte stream, in order.
QList<QByteArray> messagesIn(const QByteArray &bytes)
{
    // An 0xF0 byte opens a message and a later 0xF0 restarts it, dropping the unfinished part; an
    // 0xF7 closes a message only when one is open, and bytes outside any message are skipped. For
    // example, F0 01 F0 02 F7 yields the single message F0 02 F7.
    QList<QByteArray> messages;
    qsizetype start = -1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (quint8(bytes.at(i)) == 0xF0)
            start = i;
        else if (quint8(bytes.at(i)) == 0xF7 && start >= 0) {
            // The length i - start + 1 keeps both the opening 0xF0 and the closing 0xF7 in the
            // message.
            messages.append(bytes.mid(start, i - start + 1));
            start = -1;
        }
    }
    return messages;
}

// An output that notes the SysEx spacing each message was handed over with.
class SpacingOutput : public RecordingMidiOutput
{
public:
    // This keeps the spacing most recently set, so that each SysEx packet sent afterwards can be
    // tagged with the value in force at the moment it was handed over.
    void setSysexSpacing(int ms) override { spacing = ms; }
    bool send(const QByteArray &packet) override
    {
        // Only packets that begin with 0xF0 add an entry. So spacings[k] belongs to the k-th SysEx
        // packet, and other packets pass through untagged.
        if (!packet.isEmpty() && quint8(packet.at(0)) == 0xF0)
            spacings << spacing;
        return RecordingMidiOutput::send(packet);
    }

    // The tests expect this to fall back to 0 once a run ends, however it ends.
    int spacing = 0;
    QList<int> spacings;
};

// This reads back the image the bank store holds for one bank and program. The tests use it to
// tell what a closing window stored from what it left alone.
const QByteArray &slot(int bank, int program) { return Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].image(); }

class WinPrgSendTest : public ::testing::Test
{
protected:
    SpacingOutput output;
    ManualClock clock;
    // This collects every bank passed to the bank-list refresher, so the tests can check which
    // banks were refreshed when the window closed.
    QList<int> refreshed;
    // The registration is held here so TearDown can drop it before the fixture that the callback
    // captures goes away.
    NewLibrary_Module::ListRegistration refresher;

    static void SetUpTestSuite()
    {
        // The parameter tables are loaded only if their first entry is still unset, so they load
        // once for the whole suite.
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
    }

    void SetUp() override
    {
        // The recording output is installed before any window exists, so every packet a window
        // sends is captured.
        MIDI_Module::setOutput(&output);
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        // A period of 0 makes every test start as a first opening. LayoutAndTheIntervalThatLivesOn
        // expects the window to show 150 in that case and to write 150 back here.
        WinPrgSend_supportModule::TimerSpoolPeriod() = 0;
        // Each of the 8 by 128 slots gets its own image, named "Old n" with n = b * 128 + p. For
        // example, bank 2 slot 5 holds "Old 261", so an overwritten slot cannot be mistaken for an
        // untouched one.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(imageNamed("Old " + QByteArray::number(b * 128 + p), char(p)));
        // A fill that names no bank targets bank 2. Its labels show this bank as "U 3".
        session().slot.Cur_SBn = 2;
        refresher = NewLibrary_Module::addBankListRefresher([this](int bank) { refreshed << bank; });
    }

    void TearDown() override
    {
        // Any window still open is deleted first, and the deferred deletes are flushed. The next
        // test's instance() call therefore builds a fresh window before the library, the store and
        // the output are torn down.
        delete WinPrgSend::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        refresher.reset();
        WinPrgSend_supportModule::TimerSpoolPeriod() = 0;
        NewLibrary_Module::PLIB().reset();
        // The whole bank store is reset so that no image carries over into later tests.
        for (auto &bank : Declaration_Module::V2_PROG())
            for (V2_program &program : bank)
                program = V2_program();
        session().slot.Cur_SBn = 0;
        MIDI_Module::setOutput(nullptr);
    }

    // Copies n programs "Paste k" into the copy buffer.
    void bufferPrograms(int n)
    {
        // Entry k is named "Paste k" and gets its own fill byte. Only the first call passes true
        // as the second argument.
        for (int k = 0; k < n; ++k)
            NewLibrary_Module::PLIB()->copy_Add_OneProgram(programNamed("Paste " + QByteArray::number(k), k), k == 0);
    }

    static V2_program programNamed(const QByteArray &name, int k)
    {
        V2_program p;
        // Deriving the fill byte 0x40 + k and the third argument k % 26 from k makes every
        // buffered image differ from the others.
        p.SetData(imageNamed(name, char(0x40 + k), k % 26));
        return p;
    }

    // A window filled with n buffered programs for slots first.., shown without its modal loop.
    QPointer<WinPrgSend> pasteWindow(int n, int first, int bank = -1)
    {
        // The buffer is filled before the window is created, and the window is then shown without
        // its modal loop, so the test drives every state itself. A bank of -1 means the current
        // bank.
        bufferPrograms(n);
        WinPrgSend *w = WinPrgSend::instance(clock.timers());
        // The last slot is first + n - 1. For example, n = 3 and first = 5 give slots 5 to 7.
        w->EXE_PasteToProgramBank(first, first + n - 1, QStringLiteral("Text A"), QStringLiteral("Text B"), bank);
        w->show();
        return w;
    }

    static bool closed(const QPointer<WinPrgSend> &w)
    {
        // A closed window only disappears once the posted deferred deletes run. They must be
        // flushed before the guarded pointer can read null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull();
    }

    // The window's timer came from clock.timers(), so it is a ManualTimer. The cast exposes
    // isActive() and dueAt().
    ManualTimer &timer(WinPrgSend &w) { return static_cast<ManualTimer &>(w.TimerSpool()); }
    // Only whole SysEx messages are counted, taken from everything the output recorded, in order.
    QList<QByteArray> sent() const { return messagesIn(output.bytes()); }
};

TEST_F(WinPrgSendTest, LayoutAndTheIntervalThatLivesOn)
{
    QPointer<WinPrgSend> w = pasteWindow(2, 0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Send"));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    // Collapsed, the window is 90 pixels high. The list box starts at y = 149, so it lies outside
    // the window until "More" grows it to 400.
    EXPECT_EQ(w->size(), QSize(449, 90));
    EXPECT_EQ(w->PushOK()->geometry(), QRect(361, 62, 75, 20));
    EXPECT_TRUE(w->PushOK()->isDefault());
    EXPECT_EQ(w->PushCAN()->geometry(), QRect(274, 62, 75, 20));
    EXPECT_EQ(w->LB()->geometry(), QRect(20, 149, 409, 189));
    EXPECT_EQ(w->Label_A()->text(), QStringLiteral("Text A"));
    EXPECT_EQ(w->Label_B()->text(), QStringLiteral("Text B"));
    // The first opening of the run: 150.
    EXPECT_EQ(w->TM()->value(), 150);
    EXPECT_EQ(w->ButTM()->text(), QStringLiteral("150 mS"));
    // The first opening writes its 150 back to the shared period.
    EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod(), 150);
    w->PushMORE_Action();
    EXPECT_EQ(w->size(), QSize(449, 400));
    EXPECT_TRUE(w->TM()->isVisible());
    w->TM()->setValue(40);
    EXPECT_EQ(w->ButTM()->text(), QStringLiteral("40 mS"));
    // Escape is no way out.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(closed(w));
    w->PushCAN_Action();
    ASSERT_TRUE(closed(w));

    // The next opening shows the interval last set.
    w = pasteWindow(2, 0);
    EXPECT_EQ(w->TM()->value(), 40);
    EXPECT_EQ(w->ButTM()->text(), QStringLiteral("40 mS"));
}

TEST_F(WinPrgSendTest, TheFillsQueueOneDumpPerSlotOfTheTargetBank)
{
    // Paste: copy-buffer entries 0, 1, 2 into slots 5-7 of the current bank.
    QPointer<WinPrgSend> w = pasteWindow(3, 5);
    ASSERT_EQ(w->DATA_COUNT(), 3);
    for (int k = 0; k < 3; ++k) {
        // Buffer entry k becomes a dump for bank 2, slot 5 + k. Its text shows the bank as "U 3"
        // and the slot counted from 1, so slot 5 reads "P 6".
        EXPECT_EQ(w->DATA_DAT(k), Ver2Sysex::programDump(2, 5 + k, NewLibrary_Module::PLIB()->COPY[size_t(k)].image()));
        EXPECT_EQ(w->DATA_NAM(k), QStringLiteral("Transmitting... U 3 P %1  Paste %2").arg(6 + k).arg(k));
    }
    w->PushCAN_Action();
    ASSERT_TRUE(closed(w));

    // Another bank's slot.
    w = pasteWindow(1, 9, 6);
    ASSERT_EQ(w->DATA_COUNT(), 1);
    // Byte 4 of the dump carries the bank given to the fill, here 6, instead of the current bank
    // 2.
    EXPECT_EQ(quint8(w->DATA_DAT(0).at(4)), 6);
    EXPECT_EQ(w->DATA_NAM(0), QStringLiteral("Transmitting... F 3 P 10  Paste 0"));
    w->PushCAN_Action();
    ASSERT_TRUE(closed(w));

    // Library rows 2 and 0 of category 4; a row without a record is not queued.
    Library_Class &lib = *NewLibrary_Module::PLIB();
    for (int r = 0; r < 3; ++r)
        lib.AddItem(imageNamed("Lib " + QByteArray::number(r), char(r)), 4);
    w = WinPrgSend::instance(clock.timers());
    // Only rows 0 to 2 of category 4 exist, so row 7 is dropped. Rows 2 and 0 go to slots 10 and
    // 11 in list order.
    w->EXE_WriteProgramsFromLib(10, 12, 4, {}, {}, {2, 0, 7});
    ASSERT_EQ(w->DATA_COUNT(), 2);
    EXPECT_EQ(w->DATA_DAT(0), Ver2Sysex::programDump(2, 10, lib.getItem(2, 4)));
    EXPECT_EQ(w->DATA_DAT(1), Ver2Sysex::programDump(2, 11, lib.getItem(0, 4)));
    w->PushCAN_Action();
    ASSERT_TRUE(closed(w));

    // Initialize: the initial program into exactly the listed slots.
    V2_program initial;
    initial.INITIALIZE();
    w = WinPrgSend::instance(clock.timers());
    // The initial program goes only to the listed slots 2 and 9 of bank 3, which shows as "U 4".
    w->EXE_Initialize_Programs_In_Bank(3, {}, {}, {2, 9});
    ASSERT_EQ(w->DATA_COUNT(), 2);
    EXPECT_EQ(w->DATA_DAT(0), Ver2Sysex::programDump(3, 2, initial.image()));
    EXPECT_EQ(w->DATA_DAT(1), Ver2Sysex::programDump(3, 9, initial.image()));
    EXPECT_EQ(w->DATA_NAM(1), QStringLiteral("Transmitting... U 4 P 10  ") + initial.trimName());
    w->PushCAN_Action();
    ASSERT_TRUE(closed(w));

    // A buffered program without a whole image is not queued; first after last queues nothing.
    bufferPrograms(3);
    // Chopping one byte leaves entry 1 short of a whole image. Only entries 0 and 2 are queued.
    NewLibrary_Module::PLIB()->COPY[1].SetData(NewLibrary_Module::PLIB()->COPY[1].image().chopped(1));
    w = WinPrgSend::instance(clock.timers());
    w->EXE_PasteToProgramBank(0, 2, {}, {});
    EXPECT_EQ(w->DATA_COUNT(), 2);
    // With first 3 after last 2, the refill queues nothing. It also replaces the earlier queue, so
    // the count drops from 2 to 0.
    w->EXE_PasteToProgramBank(3, 2, {}, {});
    EXPECT_EQ(w->DATA_COUNT(), 0);
}

TEST_F(WinPrgSendTest, OneItemIsSentStoredAndClosedAtOnce)
{
    // The same outcome is expected with the list collapsed and expanded: a single item is sent on
    // "OK" itself, without any tick, and the window stores it and closes.
    for (bool more : {false, true}) {
        SCOPED_TRACE(more);
        output.clear();
        QPointer<WinPrgSend> w = pasteWindow(1, 20);
        if (more)
            w->PushMORE_Action();
        // The image is taken before "OK" so that both the dump sent and the slot stored can be
        // compared against it.
        const QByteArray image = NewLibrary_Module::PLIB()->COPY[0].image();
        w->PushOK_Action();
        EXPECT_EQ(sent(), QList<QByteArray>{Ver2Sysex::programDump(2, 20, image)});
        ASSERT_TRUE(closed(w));
        EXPECT_EQ(slot(2, 20), image);
    }
}

TEST_F(WinPrgSendTest, NoItemOkOnlyHidesDoneAndCancelCloses)
{
    // An empty queue: "OK" sends nothing and arms no timer. It only hides "DONE", and the window
    // stays open until "Cancel".
    QPointer<WinPrgSend> w = WinPrgSend::instance(clock.timers());
    w->EXE_Initialize_Programs_In_Bank(2, {}, {}, {});
    w->show();
    w->PushMORE_Action();
    EXPECT_TRUE(w->ButDone()->isVisible());
    w->PushOK_Action();
    EXPECT_FALSE(w->ButDone()->isVisible());
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_FALSE(timer(*w).isActive());
    EXPECT_FALSE(closed(w));
    w->PushCAN_Action();
    EXPECT_TRUE(closed(w));
}

TEST_F(WinPrgSendTest, ThreeItemsCollapsedGoOutOnOkAndTwoTicksAndTheThirdTickStoresAndCloses)
{
    // A 25 ms period makes the tick times easy to read. The first arming is due at 25.
    WinPrgSend_supportModule::TimerSpoolPeriod() = 25;
    QPointer<WinPrgSend> w = pasteWindow(3, 5);
    ASSERT_EQ(w->TM()->value(), 25);
    std::array<QByteArray, 3> images;
    for (int k = 0; k < 3; ++k)
        images[size_t(k)] = NewLibrary_Module::PLIB()->COPY[size_t(k)].image();
    const QByteArray before = slot(2, 5);

    // "OK" sends the first dump at once, adds one list line, and arms the timer at the current
    // interval.
    w->PushOK_Action();
    EXPECT_EQ(sent().size(), 1);
    EXPECT_EQ(w->Label_A()->text(), QStringLiteral("To:  U 3 P 6  Transmitting... U 3 P 6  Paste 0"));
    EXPECT_EQ(w->Label_B()->text(), QStringLiteral("Text B"));
    EXPECT_EQ(w->LB()->count(), 1);
    ASSERT_TRUE(timer(*w).isActive());
    EXPECT_EQ(timer(*w).dueAt(), 25);
    // Nothing is stored while the programs go out, and "Cancel" cannot break the run off.
    EXPECT_EQ(slot(2, 5), before);
    w->PushCAN_Action();
    EXPECT_FALSE(closed(w));

    // At 24 ms the timer has not fired. The second dump goes out exactly at 25.
    clock.advance(24);
    EXPECT_EQ(sent().size(), 1);
    clock.advance(1);
    EXPECT_EQ(sent().size(), 2);
    EXPECT_EQ(w->Label_B()->text(), QString());
    EXPECT_EQ(w->LB()->item(1)->text(), QStringLiteral("To:  U 3 P 7  Transmitting... U 3 P 7  Paste 1"));
    // A new interval counts from the next arming on.
    w->TM()->setValue(60);
    EXPECT_EQ(timer(*w).dueAt(), 50);
    clock.advance(25);
    EXPECT_EQ(sent().size(), 3);
    EXPECT_EQ(timer(*w).dueAt(), 110);
    EXPECT_FALSE(closed(w));
    // The tick at 110 finds no item left. Collapsed, it stores all three slots and closes, so
    // three items take "OK", two ticks and a third tick.
    clock.advance(60);
    ASSERT_TRUE(closed(w));
    EXPECT_EQ(sent(), (QList<QByteArray>{Ver2Sysex::programDump(2, 5, images[0]), Ver2Sysex::programDump(2, 6, images[1]),
                                        Ver2Sysex::programDump(2, 7, images[2])}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(slot(2, 5 + k), images[size_t(k)]);
    // Closing refreshes the bank list of the target bank 2.
    EXPECT_TRUE(refreshed.contains(2));
}

// Ticks that come late fire in one moment and hand the dumps over back to back: each dump goes
// with the interval as the output's SysEx spacing, so it still leaves the interval after the one
// before. A new interval counts from the next dump on; the spacing ends with the run, however
// the run ends.
TEST_F(WinPrgSendTest, LateTicksHandEachDumpOverWithTheIntervalAsItsSpacing)
{
    MessageCapture messages;
    struct Case
    {
        const char *how;
        bool expanded;
        bool fails;
    };
    // The three cases cover every way a run can end: closing after the last dump, finishing and
    // waiting for "DONE", and a failed send.
    for (const Case c : {Case{"collapsed, it closes after the last dump", false, false},
                         Case{"expanded, it waits for DONE", true, false}, Case{"the output fails", false, true}}) {
        SCOPED_TRACE(c.how);
        output.clear();
        output.spacings.clear();
        WinPrgSend_supportModule::TimerSpoolPeriod() = 40;
        QPointer<WinPrgSend> w = pasteWindow(4, 0);
        if (c.expanded)
            w->PushMORE_Action();
        w->PushOK_Action();
        // "OK" hands the interval to the output as its SysEx spacing before the first dump goes
        // out.
        EXPECT_EQ(output.spacing, 40);
        w->TM()->setValue(70);
        // Moving the slider mid-run changes the output's spacing at once.
        EXPECT_EQ(output.spacing, 70);
        if (c.fails)
            output.failFrom(0);
        // Advancing 1000 ms fires every due tick in one moment. The dumps then leave back to back,
        // each one tagged with the spacing that was set when it was handed over.
        clock.advance(1000); // every tick at once
        EXPECT_EQ(output.spacing, 0);
        ASSERT_FALSE(output.spacings.isEmpty());
        // The first dump went out on "OK" with 40. Every later one went out with 70.
        EXPECT_EQ(output.spacings.first(), 40);
        for (qsizetype k = 1; k < output.spacings.size(); ++k)
            EXPECT_EQ(output.spacings[k], 70) << "dump " << k;
        // In the failing case only the dump sent on "OK", before the failure began, is counted.
        EXPECT_EQ(sent().size(), c.fails ? 1 : 4);
        // Only the expanded case is still open after its run. It needs "DONE" before it closes.
        if (!closed(w))
            w->ButDone_Action();
        ASSERT_TRUE(closed(w));
        EXPECT_EQ(output.spacing, 0);
    }
}

TEST_F(WinPrgSendTest, ExpandedTheRunWaitsForDoneWhichStores)
{
    QPointer<WinPrgSend> w = pasteWindow(3, 0);
    w->PushMORE_Action();
    w->PushOK_Action();
    // "DONE" stays hidden while a run is in progress.
    EXPECT_FALSE(w->ButDone()->isVisible());
    // The ticks at 150 and 300 send the second and third dumps. The tick at 450 finds the queue
    // empty and ends the run without closing.
    clock.advance(150 * 3);
    EXPECT_FALSE(closed(w));
    EXPECT_EQ(sent().size(), 3);
    EXPECT_EQ(w->LB()->count(), 3);
    EXPECT_TRUE(w->ButDone()->isVisible());
    EXPECT_FALSE(timer(*w).isActive());
    EXPECT_TRUE(saveScreenshot(*w, QStringLiteral("send-window-finished")));
    // "More" only changes the view.
    w->PushMORE_Action();
    w->PushMORE_Action();
    EXPECT_FALSE(closed(w));
    // "DONE" after a finished run stores every slot that went out.
    w->ButDone_Action();
    ASSERT_TRUE(closed(w));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(slot(2, k), NewLibrary_Module::PLIB()->COPY[size_t(k)].image());
}

TEST_F(WinPrgSendTest, WhatNeverWentOutIsNeverStored)
{
    // "DONE" and "Cancel" before "OK": nothing sent, nothing stored.
    for (bool done : {true, false}) {
        SCOPED_TRACE(done);
        QPointer<WinPrgSend> w = pasteWindow(3, 0);
        const QByteArray before = slot(2, 0);
        w->PushMORE_Action();
        if (done)
            w->ButDone_Action();
        else
            w->PushCAN_Action();
        ASSERT_TRUE(closed(w));
        EXPECT_TRUE(output.packets().isEmpty());
        EXPECT_EQ(slot(2, 0), before);
    }
}

TEST_F(WinPrgSendTest, CancelAfterTheRunStoresWhatWentOut)
{
    QPointer<WinPrgSend> w = pasteWindow(3, 0);
    w->PushMORE_Action();
    w->PushOK_Action();
    clock.advance(150 * 3);
    ASSERT_TRUE(w->ButDone()->isVisible());
    // "Cancel" after a finished run stores what went out, just as "DONE" does.
    w->PushCAN_Action();
    ASSERT_TRUE(closed(w));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(slot(2, k), NewLibrary_Module::PLIB()->COPY[size_t(k)].image());
}

TEST_F(WinPrgSendTest, OkRestartsTheRunFromTheFirstItem)
{
    QPointer<WinPrgSend> w = pasteWindow(3, 0);
    w->PushMORE_Action();
    w->PushOK_Action();
    // By 150 ms the OK dump and one tick's dump have gone out, so the list holds 2 lines.
    clock.advance(150);
    EXPECT_EQ(w->LB()->count(), 2);
    // "OK" during a run clears the list and sends item 0 again at once. That leaves one line and a
    // counter of 1.
    w->PushOK_Action(); // during the run
    EXPECT_EQ(w->LB()->count(), 1);
    EXPECT_EQ(w->DATA_INCR(), 1);
    clock.advance(150 * 3);
    ASSERT_TRUE(w->ButDone()->isVisible());
    w->PushOK_Action(); // finished
    EXPECT_FALSE(w->ButDone()->isVisible());
    clock.advance(150 * 3);
    const QList<QByteArray> all = sent();
    // The total is 2 messages from the interrupted run plus 3 from each of the two full runs.
    ASSERT_EQ(all.size(), 2 + 3 + 3);
    // Messages 0, 2 and 5 open the three runs. Each carries 0 at byte 5, the slot of item 0.
    for (int i : {0, 2, 5})
        EXPECT_EQ(quint8(all[i].at(5)), 0);
    w->ButDone_Action();
    EXPECT_TRUE(closed(w));
}

TEST_F(WinPrgSendTest, EachProgramIsStoredWhereItsOwnDumpSentIt)
{
    // The current bank changes while the window is open (a bank select from the instrument).
    QPointer<WinPrgSend> w = pasteWindow(3, 10);
    const QByteArray otherBank = slot(1, 10);
    w->PushOK_Action();
    // The current bank changes after "OK". Each dump still stores into the bank it named, bank 2,
    // and bank 1 stays as it was.
    session().slot.Cur_SBn = 1;
    clock.advance(150 * 3);
    ASSERT_TRUE(closed(w));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(slot(2, 10 + k), NewLibrary_Module::PLIB()->COPY[size_t(k)].image());
    EXPECT_EQ(slot(1, 10), otherBank);
    // Closing refreshes the bank lists of both the new current bank 1 and the target bank 2.
    EXPECT_TRUE(refreshed.contains(1));
    EXPECT_TRUE(refreshed.contains(2));

    // Two dumps for one slot both go out, in queue order, and the slot holds what was sent.
    output.clear();
    w = WinPrgSend::instance(clock.timers());
    // Slot 4 is listed twice. Both identical dumps are sent, and the slot ends up holding the
    // initial program.
    w->EXE_Initialize_Programs_In_Bank(2, {}, {}, {4, 4});
    w->show();
    w->PushOK_Action();
    clock.advance(1000);
    ASSERT_TRUE(closed(w));
    V2_program initial;
    initial.INITIALIZE();
    EXPECT_EQ(sent(), QList<QByteArray>(2, Ver2Sysex::programDump(2, 4, initial.image())));
    EXPECT_EQ(slot(2, 4), initial.image());
}

TEST_F(WinPrgSendTest, AFailedSendEndsTheRunAndIsReported)
{
    MessageCapture messages;
    QPointer<WinPrgSend> w = pasteWindow(3, 0);
    w->PushOK_Action();
    // Every send from the first tick on fails. That tick stops the timer and raises a single
    // report.
    output.failFrom(0);
    clock.advance(150);
    EXPECT_FALSE(timer(*w).isActive());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("was not sent")));
    // Only the program that went out is stored.
    const QByteArray before = slot(2, 1);
    // Closing after the failure stores only slot 0, the one dump that went out on "OK".
    w->PushCAN_Action();
    ASSERT_TRUE(closed(w));
    EXPECT_EQ(slot(2, 0), NewLibrary_Module::PLIB()->COPY[0].image());
    EXPECT_EQ(slot(2, 1), before);
}

} // namespace
