// The Receive window on a hand-driven clock with the MIDI output recorded: the texts and first
// request of every kind, the delay slider, and the pace of requests and time-outs.
#include "TransferFixture.h"
#include "core/app/Session.h"

#include "banks/M_REC.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/midi/ZZZZZ_ProgramSend.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QTest>

namespace {

QByteArray request(int bank, int program)
{
    return QByteArray::fromHex("F0012F05") + char(bank) + char(program) + char(0xF7);
}

class ReceiveWindow : public TransferFixture
{
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        ZUZ_MIDI_Module::clearOutstandingProgramRequest();
        Declaration_Module::TimeIntRP() = 0;
    }

    void TearDown() override
    {
        ZUZ_MIDI_Module::clearOutstandingProgramRequest();
        Declaration_Module::TimeIntRP() = 0;
        TransferFixture::TearDown();
    }

    // The instrument's answer to a request, as the dump handler gets it.
    void reply(int bank, int program)
    {
        V2_program p;
        p.SetData(travelling(imageNamed("Answer", char(program))));
        Program_Module::Sound_Dump(ZZZZZ::Format_V2_program(p, bank, program));
    }
};

TEST_F(ReceiveWindow, HeadingStatusAndFirstRequestOfEveryKind)
{
    struct Case
    {
        int kind;
        const char *heading, *status;
        int bank;
    };
    const Case cases[] = {
        {1, "Receive Program Bank U1", "Requesting Program Bank U1", 0},
        {2, "Receive Program Bank U2", "Requesting Program Bank U2", 1},
        {3, "Receive Program Bank U3", "Requesting Program Bank U3", 2},
        {4, "Receive Program Bank U4", "Requesting Program Bank U4", 3},
        {5, "Receive Program Factory F1", "Requesting Program Bank F1", 4},
        {6, "Receive Program Factory F2", "Requesting Program Bank F2", 5},
        {7, "Receive Program Factory F3", "Requesting Program Bank F3", 6},
        {8, "Receive Program Factory F4", "Requesting Program Bank F4", 7},
        {11, "Receive User Program Banks", "Requesting All User Program Banks ", 0},
        {12, "Receive Factory Program Banks", "Requesting All Factory Program Banks ", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        output.clear();
        QString heading, status;
        bool receiving = false;
        receiveShown.arm([&](M_REC &w) {
            heading = w.SType->text();
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Receive"));
            EXPECT_EQ(w.size(), QSize(423, 106));
            w.StartCom->click();
            status = w.Stat->text();
            receiving = session().bankReceive.Receive_ON;
            EXPECT_TRUE(w.TimerREC().isActive());
            w.PushButton1->click();
        });
        M_REC::ShowMe(c.kind, clock.timers());
        EXPECT_EQ(heading, QLatin1String(c.heading));
        EXPECT_EQ(status, QLatin1String(c.status));
        EXPECT_TRUE(receiving);
        EXPECT_EQ(output.bytes(), request(c.bank, 0));
        EXPECT_FALSE(session().bankReceive.Receive_ON);
        EXPECT_EQ(session().bankReceive.Receive_TYPE, 0);
    }
}

TEST_F(ReceiveWindow, TheSliderSetsTheDelayAndTheNextOpeningKeepsIt)
{
    for (int kind : {7, 2}) {
        SCOPED_TRACE(kind);
        Declaration_Module::TimeIntRP() = 0;
        receiveShown.arm([&](M_REC &w) {
            EXPECT_EQ(w.HScroll1->value(), 1);
            EXPECT_EQ(w.SSPanel1->text(), QStringLiteral("10 mS"));
            EXPECT_EQ(w.delay(), 11);
            w.HScroll1->setValue(100);
            EXPECT_EQ(w.SSPanel1->text(), QStringLiteral("1000 mS"));
            EXPECT_EQ(w.delay(), 1001);
            w.close();
        });
        M_REC::ShowMe(kind, clock.timers());
        EXPECT_EQ(Declaration_Module::TimeIntRP(), 100);
        int next = 0;
        receiveShown.arm([&](M_REC &w) {
            next = w.HScroll1->value();
            w.close();
        });
        M_REC::ShowMe(kind, clock.timers());
        EXPECT_EQ(next, 100);
    }
}

TEST_F(ReceiveWindow, EachRequestFollowsTheDelayAndATimeOutAsksAfter1200ms)
{
    QStringList asked;
    ZZZZZ::setMOKBoxHook([&](MesQ &box) {
        asked << box.label()->text();
        box.cmdOK(answer)->click();
    });
    receiveShown.arm([&](M_REC &w) {
        w.HScroll1->setValue(3); // 31 ms
        w.StartCom->click();
        reply(6, 0);
        EXPECT_EQ(w.PBar->value(), 1);
        EXPECT_EQ(w.Stat->text(), QStringLiteral("Receiving Program: F 3 P 1 Answer"));
        EXPECT_TRUE(saveScreenshot(w, QStringLiteral("receive_window")));
        output.clear();
        clock.advance(30);
        EXPECT_TRUE(output.bytes().isEmpty());
        clock.advance(1);
        EXPECT_EQ(output.bytes(), request(6, 1));
        // A dump of another slot is not the answer: the request stays open.
        reply(6, 5);
        EXPECT_EQ(w.PBar->value(), 1);
        clock.advance(1199);
        EXPECT_TRUE(asked.isEmpty());
        output.clear();
        answer = 1;
        clock.advance(1);
        EXPECT_EQ(asked, QStringList{M_REC::timeoutQuestion()});
        EXPECT_EQ(output.bytes(), request(6, 1)); // OK asks again
        answer = 0;
        output.clear();
        clock.advance(1200);
        EXPECT_EQ(asked.size(), 2);
        EXPECT_TRUE(output.bytes().isEmpty()); // Cancel: stalled
        EXPECT_FALSE(w.Timer1().isActive());
        EXPECT_FALSE(w.TimerREC().isActive());
        EXPECT_TRUE(session().bankReceive.Receive_ON);
        w.PushButton1->click();
    });
    M_REC::ShowMe(7, clock.timers());
    EXPECT_FALSE(session().bankReceive.Receive_ON);
    EXPECT_NE(image(6, 5).mid(235, 6), QByteArray("Answer"));
}

// The program was held up past the time-out with what the instrument sent already received and
// waiting to be handed on: the answer is taken before anything is asked, and the walk goes on;
// a dump of another slot waiting there still leaves the request unanswered, and it is asked about.
TEST_F(ReceiveWindow, WhatWasReceivedBeforeTheTimeOutIsTakenBeforeItAsks)
{
    struct Case
    {
        const char *name;
        int heldProgram;
        bool asks;
    };
    const Case cases[] = {
        {"the answer waits", 0, false},
        {"another slot's dump waits", 7, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        questions.clear();
        output.clear();
        answer = 0;
        receiveShown.arm([&](M_REC &w) {
            w.StartCom->click();
            ASSERT_EQ(output.bytes(), request(0, 0));
            output.holdReceived([&] { reply(0, c.heldProgram); });
            output.clear();
            clock.advance(M_REC::ReplyTimeout);
            EXPECT_EQ(questions.size(), c.asks ? 1 : 0);
            EXPECT_EQ(w.PBar->value(), c.asks ? 0 : 1);
            clock.advance(w.delay());
            EXPECT_EQ(output.bytes(), c.asks ? QByteArray() : request(0, 1));
            w.PushButton1->click();
        });
        M_REC::ShowMe(1, clock.timers());
        // Only the answer goes into its slot.
        EXPECT_EQ(image(0, c.heldProgram).mid(235, 6) == QByteArray("Answer"), !c.asks);
    }
}

// The status line and the bar show the progress at most five times a second: the first answer
// at once, those that follow within the fifth of a second together once it is up, and a
// closing window shows the last one that came.
TEST_F(ReceiveWindow, ProgressShowsAtOnceThenAtMostFiveTimesASecond)
{
    receiveShown.arm([&](M_REC &w) {
        w.StartCom->click();
        QElapsedTimer burst;
        burst.start();
        for (int p = 0; p < 10; ++p) {
            reply(0, p);
            clock.advance(w.delay()); // the next request leaves after the delay
        }
        // A machine that took a fifth of a second for the burst has shown more of it.
        if (burst.elapsed() < M_REC::DrawingFrameMs) {
            EXPECT_EQ(w.PBar->value(), 1);
            EXPECT_EQ(w.Stat->text(), Program_Module::receivingText(0, 0));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.PBar->value() == 10; }, 5000));
        EXPECT_EQ(w.Stat->text(), Program_Module::receivingText(0, 9));
        reply(0, 10);
        w.PushButton1->click();
        EXPECT_EQ(w.PBar->value(), 11);
        EXPECT_EQ(w.Stat->text(), Program_Module::receivingText(0, 10));
    });
    M_REC::ShowMe(1, clock.timers());
    EXPECT_FALSE(session().bankReceive.Receive_ON);
}

} // namespace
