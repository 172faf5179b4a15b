/*
 * Tests the on-line check. N_o_t_e_s::OnLine_test clears the session's on-line flag and starts a
 * timer on the fixture's manual clock. A reply that the fixture's synth hands in sets the flag
 * again. When the timer fires, the hook installed in SetUp records the indicator text, so each
 * test checks the recorded texts against the clock. The last test checks the order of the steps in
 * MIDI_Module::Poll.
 */
#include "ReceiveFixture.h"
#include "core/app/Session.h"

namespace {
const QByteArray globalDump = ver2Message(0x0F, 30);
const QByteArray editDump = ver2Message(0x03, 2339);
}

// The indicator repaints when the on-line timer fires; the test records the text it would show.
class OnLineWindow : public ReceiveFixture
{
protected:
    void SetUp() override
    {
        ReceiveFixture::SetUp();
        shown.clear();
        // Records one entry per firing, so a list holding a single text also proves the timer
        // fired only once.
        onLineTimer.onTimeout = [this] { shown << N_o_t_e_s::OnLineText(); };
    }

    QStringList shown;
};

TEST_F(OnLineWindow, ReplyWithinTheWindowShowsOnLineWhenTheTimerFires)
{
    struct WindowCase
    {
        const char *name;
        QByteArray reply;
        qint64 replyAfter; // ms after the test; -1 = no reply
        QStringList shown; // texts shown when the timer fires
        bool flagAtEnd;
    };
    // In "reply after the timer fired", the timer fires at 500 ms and records OFF-LINE; the reply
    // at 501 ms still sets the flag, but nothing repaints.
    const QList<WindowCase> cases{
        {"edit-buffer dump at once", editDump, 0, {"ON-LINE"}, true},
        {"global dump just in time", globalDump, 499, {"ON-LINE"}, true},
        {"no reply", {}, -1, {"OFF-LINE"}, false},
        {"reply after the timer fired", globalDump, 501, {"OFF-LINE"}, true},
        {"unknown family does not count", bytes({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x01, 0x10, 0x01, 0x00, 0x00, 0x15, 0x03, 0x01, 0x00, 0xF7}),
         100, {"OFF-LINE"}, false},
        {"module identity reply counts", bytes({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x01, 0x4C, 0x01, 0x00, 0x00, 0x15, 0x03, 0x01, 0x00, 0xF7}),
         100, {"ON-LINE"}, true},
    };
    for (const WindowCase &c : cases) {
        // Runs SetUp again for each case, so every case starts with an empty record and a fresh
        // hook.
        SetUp();
        // The flag starts true, so the check below proves that the test itself cleared it.
        session().onLine.ON_LINE = true;
        N_o_t_e_s::OnLine_test();
        EXPECT_FALSE(session().onLine.ON_LINE) << c.name;
        EXPECT_EQ(N_o_t_e_s::OnLineText(), "OFF-LINE") << c.name;
        EXPECT_TRUE(shown.isEmpty()) << c.name << ": the test itself repaints nothing";
        if (c.replyAfter >= 0) {
            clock.advance(c.replyAfter);
            synth({c.reply});
        }
        // Moves well past the window, so the timer has fired by the time the record is checked.
        clock.advance(1000);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(session().onLine.ON_LINE, c.flagAtEnd) << c.name;
    }
}

TEST_F(OnLineWindow, TimerFiresAtFiveHundredMilliseconds)
{
    N_o_t_e_s::OnLine_test();
    // At one millisecond short of the window nothing has fired; the next millisecond fires the
    // timer.
    clock.advance(N_o_t_e_s::OnLineWindowMs - 1);
    EXPECT_TRUE(shown.isEmpty());
    clock.advance(1);
    EXPECT_EQ(shown, QStringList{"OFF-LINE"});
}

TEST_F(OnLineWindow, NewTestRestartsTheWindow)
{
    N_o_t_e_s::OnLine_test();
    clock.advance(300);
    // The second call restarts the window. At 600 ms in total (300 ms after the restart) nothing
    // has fired; the reply then counts, and the timer fires at 800 ms.
    N_o_t_e_s::OnLine_test();
    clock.advance(300);
    EXPECT_TRUE(shown.isEmpty());
    synth({globalDump});
    clock.advance(200);
    EXPECT_EQ(shown, QStringList{"ON-LINE"});
}

TEST_F(OnLineWindow, WithoutATimerTheTestOnlyClearsTheFlag)
{
    // With no timer set, the test must still clear the flag, and it must not fail.
    N_o_t_e_s::setOnLineTimer(nullptr);
    session().onLine.ON_LINE = true;
    N_o_t_e_s::OnLine_test();
    EXPECT_FALSE(session().onLine.ON_LINE);
}

TEST_F(OnLineWindow, PollShowsNotConnectedClearsTheFlagThenAsksForTheGlobals)
{
    session().slot.Cur_SBn = 2;
    session().slot.Cur_SPr = 17;
    session().onLine.ON_LINE = true;
    MIDI_Module::Poll();
    // SetOffLine runs while the flag is still true; Dump_Request runs with the current bank and
    // program after the flag has been cleared.
    EXPECT_EQ(events, (QStringList{"SetOffLine ON_LINE=true", "Dump_Request 14 2 17 ON_LINE=false"}));
    EXPECT_TRUE(onLineTimer.isActive());
    synth({globalDump});
    clock.advance(N_o_t_e_s::OnLineWindowMs);
    EXPECT_EQ(shown, QStringList{"ON-LINE"});
}
