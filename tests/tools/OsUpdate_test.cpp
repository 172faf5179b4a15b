// The OS update windows offscreen: the check of the file, the refusals, Start, the stop
// question, the failure of a piece and the timeline of the closing, on a hand-driven clock.
#include "OsUpdateFixture.h"
#include "core/app/Session.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace {

// Turns hex text into the bytes it spells, so each test message can be written out from its
// opening f0 to its closing f7.
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// isOsUpdateFile accepts a byte stream only when it is sysex messages placed back to back with
// nothing before, between or after them, and none of them is a program, edit-buffer or global
// dump.
TEST(OsUpdateFile, OnlySysexMessagesThatAreNoInstrumentDumps)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool accepted;
    };
    // The last case shows that a single dump anywhere rejects a file that would otherwise pass.
    const Case cases[] = {
        {"OS messages", hex("f0012f7f0102f7f0012f7f03f7"), true},
        {"another maker's message", hex("f0430012f7"), true},
        {"the generated file", osFile(1000), true},
        {"empty", QByteArray(), false},
        {"a byte before the first message", hex("00f0012f7ff7"), false},
        {"bytes between messages", hex("f0012f7ff7" "903c40" "f0012f7ff7"), false},
        {"a status byte inside a message", hex("f0012f7f90f7"), false},
        {"no end", hex("f0012f7f0102"), false},
        {"a byte after the last message", hex("f0012f7ff700"), false},
        {"a program dump", hex("f0012f02000001f7"), false},
        {"an edit-buffer dump", hex("f0012f0301f7"), false},
        {"a global dump", hex("f0012f0f01f7"), false},
        {"an OS file with a program dump inside", osFile(300) + hex("f0012f020000f7"), false},
    };
    // c.what is streamed into the failure so a failing row names its case.
    for (const Case &c : cases)
        EXPECT_EQ(ZUZ_FileL_Module::isOsUpdateFile(c.bytes), c.accepted) << c.what;
}

class OsUpdate : public OsUpdateFixture
{
};

// Every refusal must show exactly its one message and let no packet out, whether the file fails
// the check or no output port is set.
TEST_F(OsUpdate, RefusedFilesAndAMissingPortSendNothing)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool port;
        QString message;
    };
    // Four program dumps back to back. Each has the header, the program index p (0 to 3), 2339
    // filler bytes and the end byte, the way a bank file is laid out.
    QByteArray bank;
    for (int p = 0; p < 4; ++p)
        bank += hex("f0012f0200") + QByteArray(1, char(p)) + QByteArray(2339, 0x11) + hex("f7");
    // The one message that every file failing the check must show.
    const QString notOs = ZUZ_FileL_Module::NotOsUpdateText;
    const Case cases[] = {
        {"no port", osFile(600), false, M_UP::noPortText()},
        {"a stray status byte", osFile(300) + hex("90") + osFile(300), true, notOs},
        {"bytes between messages", osFile(300) + hex("0000") + osFile(300), true, notOs},
        {"a bank .syx", bank, true, notOs},
        {"an edit-buffer dump", hex("f0012f03") + QByteArray(2339, 0x22) + hex("f7"), true, notOs},
    };
    // The cases share the fixture, so each one clears the messages, the recorded packets and the
    // stayedOpen flag. The load buffer is set to "kept" so a refusal can be seen to leave it
    // alone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        output.clear();
        stayedOpen = false;
        session().osUpdate.SYSEXSTR = "kept";
        // With no port, no output is installed at all, which is the no-port case.
        MIDI_Module::setOutput(c.port ? &output : nullptr);
        bool sendingShown = false;
        bool stateAfterStart = false;
        // The callback runs only if the sending window opens. It clicks Start, records whether the
        // window stayed Ready with Start still enabled, lets 1000 ms pass and then cancels.
        runUpdate(c.bytes, [&](M_UP &w) {
            sendingShown = true;
            w.StartCom->click();
            stateAfterStart = w.state() == M_UP::State::Ready && w.StartCom->isEnabled();
            clock.advance(1000);
            w.PushButton1->click();
        });
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_TRUE(output.packets().isEmpty());
        // The paced queue must drain within 1000 ms so nothing queued in one case can leak into
        // the next.
        EXPECT_TRUE(runUntil([] { return !MIDI_Module::pacedQueue().isBusy(); }, 1000));
        if (c.port) {
            // Refused before the sending window: the buffer keeps the last file, the window stays.
            EXPECT_FALSE(sendingShown);
            EXPECT_EQ(session().osUpdate.SYSEXSTR, QByteArray("kept"));
            EXPECT_TRUE(stayedOpen);
        } else {
            // With no port the sending window does open, but Start leaves it Ready and enabled, so
            // nothing is sent.
            EXPECT_TRUE(sendingShown);
            EXPECT_TRUE(stateAfterStart);
        }
    }
}

// Both a null QByteArray and an empty non-null one count as no file. The window stays open, no
// message is shown and the buffer keeps its old content.
TEST_F(OsUpdate, CancelledDialogsEmptyFilesAndEmptyData)
{
    session().osUpdate.SYSEXSTR = "kept";
    for (const QByteArray &bytes : {QByteArray(), QByteArray("")}) {
        stayedOpen = false;
        bool sendingShown = false;
        runUpdate(bytes, [&](M_UP &) { sendingShown = true; });
        EXPECT_TRUE(stayedOpen);
        EXPECT_FALSE(sendingShown);
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(session().osUpdate.SYSEXSTR, QByteArray("kept"));
    }
    // One load dialog is asked per loop pass, so two in all.
    EXPECT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked.first().title, QStringLiteral("Load Raw Sysex Data"));

    // The sending window with nothing loaded says so and closes.
    session().osUpdate.SYSEXSTR.clear();
    bool shown = false;
    // arm registers a callback for the next sending window. With nothing loaded it must never run,
    // because the window refuses before it is shown.
    senderShown.arm([&](M_UP &) { shown = true; });
    // ShowModal takes the manual clock's timers, so all its waits follow clock.advance and not
    // real time.
    M_UP::ShowModal(clock.timers());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Nothing loaded...")});
    EXPECT_FALSE(shown);
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(OsUpdate, CancelBeforeStartSendsNothing)
{
    const QByteArray data = osFile(600);
    bool closedAtOnce = false;
    runUpdate(data, [&](M_UP &w) {
        // Before Start the status reads "---" and Start is the default button.
        EXPECT_EQ(w.Stat->text(), QStringLiteral("---"));
        EXPECT_TRUE(w.StartCom->isDefault());
        w.PushButton1->click();
        // Cancel before Start closes the window at once, with no stop question.
        closedAtOnce = !w.isVisible();
    });
    EXPECT_TRUE(closedAtOnce);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(session().osUpdate.SYSEXSTR, data);
    // The predicate is never true, so this only lets 30 ms of events run, enough for a late packet
    // to show up.
    runUntil([] { return false; }, 30); // nothing follows
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(OsUpdate, TheWholeFileGoesOutAndTheWindowsClose40sAfterTheLastPiece)
{
    const QByteArray data = osFile(6000); // 500 pieces of 12 bytes
    std::vector<std::pair<qint64, QString>> timeline;
    bool adosupOpenWhileSending = false;
    int barMaximum = 0;
    runUpdate(data, [&](M_UP &w) {
        w.StartCom->click();
        EXPECT_FALSE(w.StartCom->isEnabled());
        EXPECT_TRUE(w.PushButton1->isVisible());
        EXPECT_EQ(w.Stat->text(), QStringLiteral("Transmitting OS... DO NOT TURN OFF POWER! "));
        // Start waits 500 ms before the first piece. At 499 ms nothing has left; at 500 ms the
        // state is Sending.
        clock.advance(499);
        EXPECT_TRUE(output.packets().isEmpty());
        clock.advance(1);
        EXPECT_EQ(w.state(), M_UP::State::Sending);
        EXPECT_TRUE(w.PBar->isVisible());
        // The OS update window must still be open behind the sending window during the transfer.
        adosupOpenWhileSending = ADOSUP::existing() && ADOSUP::existing()->isVisible();
        ASSERT_TRUE(runUntil([&] { return w.state() != M_UP::State::Sending; }, 20000));
        barMaximum = w.PBar->maximum();
        // The bar ends at 500, one step per piece.
        EXPECT_EQ(w.PBar->value(), 500);
        EXPECT_EQ(w.state(), M_UP::State::Waiting);
        // The close sequence after the last piece runs 30000 ms in Waiting, then Closing, then
        // 10000 ms more before the window hides. That is the 40 s in the test's name.
        clock.advance(29999);
        EXPECT_EQ(w.state(), M_UP::State::Waiting);
        clock.advance(1);
        EXPECT_EQ(w.state(), M_UP::State::Closing);
        // After the send the close box would close at once; here the close timer does it.
        clock.advance(9999);
        EXPECT_TRUE(w.isVisible());
        clock.advance(1);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(adosupOpenWhileSending);
    EXPECT_EQ(barMaximum, 500);
    // The packets joined together must equal the file byte for byte, in 500 packets of exactly 12
    // bytes.
    EXPECT_EQ(output.bytes(), data);
    EXPECT_EQ(output.packets().size(), 500);
    for (const QByteArray &p : output.packets())
        ASSERT_EQ(p.size(), 12);
    EXPECT_EQ(session().osUpdate.SYSEXSTR, data);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(stayedOpen); // the OS update window closed after the sending window
}

TEST_F(OsUpdate, StoppingAsksAndYesStopsAfterTheCurrentPiece)
{
    const QByteArray data = osFile(3000); // 1000 pieces of 3 bytes on another port
    output.setDisplayName(QStringLiteral("synth:port"));
    struct Case
    {
        const char *what;
        bool yes;
        bool closeBox; // else Cancel
    };
    // No lets the transfer go on. Yes stops it, whether the stop was asked from the close box or
    // from Cancel.
    for (const Case c : {Case{"No goes on", false, true}, Case{"Yes stops, close box", true, true},
                         Case{"Yes stops, Cancel", true, false}}) {
        SCOPED_TRACE(c.what);
        output.clear();
        questions.clear();
        // yes is the answer the fixture's question hook gives. packetsAtAnswer is reset to -1 and
        // compared below with the final packet count.
        yes = c.yes;
        packetsAtAnswer = -1;
        bool stillOpen = false;
        runUpdate(data, [&](M_UP &w) {
            w.StartCom->click();
            clock.advance(500);
            // The stop is asked only after at least five pieces have left, so it falls in the
            // middle of the transfer.
            ASSERT_TRUE(runUntil([&] { return output.packets().size() >= 5; }, 5000));
            if (c.closeBox)
                w.close();
            else
                w.PushButton1->click();
            stillOpen = w.isVisible();
            // After No the transfer runs to Waiting. The 40000 ms advance then covers the whole
            // closing timeline shown in the previous test.
            if (!c.yes) {
                ASSERT_TRUE(runUntil([&] { return w.state() == M_UP::State::Waiting; }, 20000));
                clock.advance(40000);
            }
        });
        // In every case the question is asked exactly once.
        EXPECT_EQ(questions, QStringList{M_UP::stopQuestion()});
        if (c.yes) {
            EXPECT_FALSE(stillOpen);
            // The piece under way when Yes took effect has left; nothing follows it.
            const int sent = int(output.packets().size());
            runUntil([] { return false; }, 30);
            EXPECT_EQ(int(output.packets().size()), sent);
            // The piece under way when Yes was given may still finish, so the count is
            // packetsAtAnswer or one more, and always short of the 1000 pieces.
            EXPECT_GE(sent, packetsAtAnswer);
            EXPECT_LE(sent, packetsAtAnswer + 1);
            EXPECT_LT(sent, 1000);
            // What did leave must be the start of the file, in order.
            EXPECT_EQ(output.bytes(), data.left(output.bytes().size()));
            EXPECT_TRUE(runUntil([] { return !MIDI_Module::pacedQueue().isBusy(); }, 1000));
        } else {
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(output.bytes(), data);
        }
    }
}

TEST_F(OsUpdate, APieceThatCannotLeaveEndsTheTransfer)
{
    const QByteArray data = osFile(1200); // 100 pieces
    for (const bool portLost : {false, true}) {
        SCOPED_TRACE(portLost ? "the port went away" : "the output refused a piece");
        output.clear();
        output.setConnected(true);
        // failFrom(40) makes the output refuse from the 41st piece on, so exactly 40 packets are
        // recorded. failFrom(-1) refuses nothing; in that case the port is disconnected after at
        // least 40 pieces instead.
        output.failFrom(portLost ? -1 : 40);
        questions.clear();
        int sentBeforeFailure = -1;
        bool closedWithoutQuestion = false;
        runUpdate(data, [&](M_UP &w) {
            w.StartCom->click();
            clock.advance(500);
            if (portLost) {
                ASSERT_TRUE(runUntil([&] { return output.packets().size() >= 40; }, 5000));
                output.setConnected(false);
            }
            // Both failures must end in Failed with the failure text shown.
            ASSERT_TRUE(runUntil([&] { return w.state() == M_UP::State::Failed; }, 5000));
            EXPECT_EQ(w.Stat->text(), M_UP::failedText());
            sentBeforeFailure = w.PBar->value();
            // In Failed no wait or close timer runs: a minute later the window is still visible.
            clock.advance(60000); // no wait runs
            EXPECT_TRUE(w.isVisible());
            // Closing a failed transfer asks nothing.
            w.close();
            closedWithoutQuestion = !w.isVisible();
        });
        EXPECT_TRUE(closedWithoutQuestion);
        EXPECT_TRUE(questions.isEmpty());
        // The bar counts exactly the pieces that left before the failure.
        EXPECT_EQ(sentBeforeFailure, int(output.packets().size()));
        if (!portLost) {
            EXPECT_EQ(output.packets().size(), 40);
        }
        EXPECT_EQ(output.bytes(), data.left(output.bytes().size()));
        EXPECT_LT(output.bytes().size(), data.size());
        EXPECT_TRUE(runUntil([] { return !MIDI_Module::pacedQueue().isBusy(); }, 1000));
    }
    // The fixture output is shared, so refusal and connection are restored for the tests that
    // follow.
    output.failFrom(-1);
    output.setConnected(true);
}

TEST_F(OsUpdate, TheWindowsAsBuilt)
{
    session().osUpdate.SYSEXSTR = osFile(100);
    // Escape and Return must both leave the OS update window open. The callback ends by clicking
    // PushButton1.
    updaterShown.arm([](ADOSUP &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("VER 2 OS Update"));
        EXPECT_EQ(w.size(), QSize(399, 111));
        EXPECT_EQ(w.PushBut(2)->geometry(), QRect(32, 39, 211, 20));
        EXPECT_EQ(w.PushBut(2)->text(), QStringLiteral("OS Update From File..."));
        EXPECT_EQ(w.PushButton1->geometry(), QRect(264, 38, 75, 20));
        QTest::keyClick(&w, Qt::Key_Escape);
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        w.PushButton1->click();
    });
    ZUZ_FileL_Module::OSUPDATER();
    QString shot;
    // In the sending window Escape does not close either. Once the send reaches Waiting, the close
    // box closes it at once.
    senderShown.arm([&](M_UP &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Raw sysex dumping utility."));
        EXPECT_EQ(w.size(), QSize(481, 119));
        EXPECT_EQ(w.StartCom->geometry(), QRect(364, 38, 75, 20));
        EXPECT_EQ(w.PushButton1->geometry(), QRect(277, 38, 75, 20));
        EXPECT_EQ(w.PBar->geometry(), QRect(43, 38, 220, 20));
        EXPECT_EQ(w.Stat11->text(), QStringLiteral("Monitor VER 2 oLED display. It should count from 0 to 100%."));
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        w.StartCom->click();
        clock.advance(500);
        ASSERT_TRUE(runUntil([&] { return w.state() == M_UP::State::Waiting; }, 5000));
        // The test binary directory macro is a string literal pasted before "/screenshots".
        const QString dir = QStringLiteral(CORVANEL_TEST_BINARY_DIR "/screenshots");
        QDir().mkpath(dir);
        shot = dir + QStringLiteral("/os_update_sending.png");
        EXPECT_TRUE(w.grab().save(shot));
        w.close(); // after the send the close box closes at once
        EXPECT_FALSE(w.isVisible());
    });
    M_UP::ShowModal(clock.timers());
    EXPECT_TRUE(questions.isEmpty());
    // The whole loaded buffer went out.
    EXPECT_EQ(output.bytes(), session().osUpdate.SYSEXSTR);
}

// While the pieces leave, a thousand a second, the bar shows their count at most twenty-five
// times a second, and the last one when the send ends.
TEST_F(OsUpdate, TheBarShowsTheCountAtMostTwentyFiveTimesASecond)
{
    const QByteArray data = osFile(6000); // 500 pieces of 12 bytes
    int shown = 0;
    int last = -1;
    qint64 sendingMs = 0;
    runUpdate(data, [&](M_UP &w) {
        // Each valueChanged counts one update of the bar, and last holds the value shown at the
        // end.
        QObject::connect(w.PBar, &QProgressBar::valueChanged, [&](int value) {
            ++shown;
            last = value;
        });
        w.StartCom->click();
        clock.advance(500);
        // Real elapsed time is measured while runUntil lets the send proceed, because the frame
        // limit is checked against it.
        QElapsedTimer sending;
        sending.start();
        ASSERT_TRUE(runUntil([&] { return w.state() != M_UP::State::Sending; }, 20000));
        sendingMs = sending.elapsed();
        w.close();
    });
    EXPECT_EQ(last, 500);
    EXPECT_LT(shown, 500);
    // At most one bar update per BarFrameMs of sending, plus 3 to spare. At 25 frames a second a
    // frame is 40 ms, so a 500 ms send allows 12 + 3 = 15 updates.
    EXPECT_LE(shown, sendingMs / M_UP::BarFrameMs + 3);
}

} // namespace
