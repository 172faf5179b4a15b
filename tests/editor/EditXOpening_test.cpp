// The main window's opening, activations, reply time-out and closing, on hand-driven timers.
#include "EditXFixture.h"
#include "core/app/Session.h"
#include "support/FakeEditBufferTargets.h"

#include "editor/IntroCon.h"

#include "controls/YesNoBox.h"
#include "core/app/Additions_Module.h"
#include "core/midi/Ver2Sysex.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using EditXOpening = EditXFixture;

TEST_F(EditXOpening, TheFirstActivationAsksNothingTheIntrosEndAsksAfter100Ms)
{
    openWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // BlockEd is clear after the first activation, and Timer1 is idle since that activation sends
    // no request.
    EXPECT_FALSE(window->BlockEd);
    EXPECT_FALSE(window->Timer1().isActive());
    // 199 ms after opening nothing has been sent yet.
    clock.advance(199);
    EXPECT_TRUE(output.packets().isEmpty());

    // 200 ms after opening the intro shows over the whole content area; when it ends the
    // panel hides and the request follows 100 ms later.
    clock.advance(1);
    IntroCon *intro = window->IntroPanel();
    EXPECT_TRUE(intro->isVisible());
    EXPECT_EQ(intro->geometry(), window->area()->rect());
    // The OK button stays hidden for the intro; only About shows it.
    EXPECT_FALSE(intro->QlbButOK()->isVisible());
    // One millisecond before the display and closing time are over, the panel still shows and no
    // request is pending.
    clock.advance(IntroCon::IntroDisplayTime + IntroCon::ClosePeriod - 1);
    EXPECT_FALSE(window->Timer1().isActive());
    EXPECT_TRUE(intro->isVisible());
    clock.advance(1);
    EXPECT_FALSE(intro->isVisible());
    // The intro's end starts Timer1, which sends the request 100 ms later.
    EXPECT_TRUE(window->Timer1().isActive());
    clock.advance(99);
    EXPECT_TRUE(output.packets().isEmpty());
    clock.advance(1);
    EXPECT_EQ(output.packets(), QList<QByteArray>{Ver2Sysex::editBufferRequest()});

    // Every later activation asks again after 100 ms, with no reply time-out.
    output.clear();
    // Calls the activation handler directly instead of waiting for a real window activation.
    window->Event_Activate();
    clock.advance(100);
    EXPECT_EQ(output.packets(), QList<QByteArray>{Ver2Sysex::editBufferRequest()});
    // No reply time-out is armed for this request, so even 5000 ms later no message appears.
    EXPECT_FALSE(window->TimerED().isActive());
    clock.advance(5000);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditXOpening, TheIntrosEndStartsTheRequestTimer)
{
    openWindow();
    window->introEnded();
    EXPECT_EQ(timer(window->Timer1()).dueAt(), clock.now() + 100);
}

TEST_F(EditXOpening, TheIntroEndsOnTimeEvenWhenAResizeClosedItEarly)
{
    openWindow();
    clock.advance(200 + 1000);
    ASSERT_TRUE(window->IntroPanel()->isVisible());
    // Resizing the content area closes the intro early without starting Timer1.
    resizeArea(900, 700);
    EXPECT_FALSE(window->IntroPanel()->isVisible());
    EXPECT_FALSE(window->Timer1().isActive());
    // The total since opening is still 200 + IntroDisplayTime + ClosePeriod: with 1200 ms already
    // spent, adding IntroDisplayTime − 1000 + ClosePeriod reaches the same point as an
    // uninterrupted intro.
    clock.advance(IntroCon::IntroDisplayTime - 1000 + IntroCon::ClosePeriod);
    EXPECT_EQ(timer(window->Timer1()).dueAt(), clock.now() + 100);
}

TEST_F(EditXOpening, AboutShowsOverTheWholeContentAreaAndOkClosesIt)
{
    openWindow();
    clock.advance(200 + IntroCon::IntroDisplayTime + IntroCon::ClosePeriod);
    window->runMenuCommand(QStringLiteral("AppleAbout"));
    IntroCon *about = window->IntroPanel();
    ASSERT_TRUE(about->isVisible());
    EXPECT_EQ(about->geometry(), window->area()->rect());
    EXPECT_TRUE(about->AboutOn);
    EXPECT_TRUE(about->QlbButOK()->isVisible());
    QTest::mouseClick(about->QlbButOK(), Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
    // The closed panel is also moved to this small rectangle, not only hidden.
    EXPECT_EQ(about->geometry(), QRect(-100, -1000, 10, 10));
}

TEST_F(EditXOpening, APurposeRequestWithoutReplyTimesOutOnTheWindowsTimer)
{
    struct Case
    {
        std::vector<void (*)()> requests;
        int checkConnection;
        bool writeDialog;
    };
    // Each case lists the requests to start, how many "Check connection." messages to expect and
    // whether the write dialog opens; two requests give two messages, and with none no timer runs.
    const std::vector<Case> cases = {
        {{ZUZ_MIDI_Module::req_DUMP_toWRITE}, 1, true},
        {{ZUZ_MIDI_Module::req_DUMP_toSAVE}, 1, false},
        {{ZUZ_MIDI_Module::req_DUMP_toLIB, ZUZ_MIDI_Module::req_DUMP_toSAVE}, 2, false},
        {{}, 0, false},
    };
    openWindow();
    int dialogs = 0;
    FakeEditBufferTargets targets;
    targets.onShowWriteDialog = [&dialogs] { ++dialogs; };
    for (const auto &c : cases) {
        messages.clear();
        dialogs = 0;
        for (auto request : c.requests)
            request();
        EXPECT_EQ(window->TimerED().isActive(), !c.requests.empty());
        // The time-out falls at 1200 ms: nothing at 1199, the messages at 1200.
        clock.advance(1199);
        EXPECT_TRUE(messages.texts().isEmpty());
        clock.advance(1);
        // The messages arrive through posted events, so those are delivered before counting.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(messages.texts().size(), c.checkConnection);
        for (const QString &text : messages.texts())
            EXPECT_EQ(text, QStringLiteral("Check connection."));
        EXPECT_EQ(dialogs, c.writeDialog ? 1 : 0);
        // After the time-out no purpose flag remains set, in any case.
        EXPECT_FALSE(session().requests.WRITE_ADD_toWRITE || session().requests.WRITE_ADD_toSAVE
                     || session().requests.WRITE_ADD_toLIB || session().requests.WRITE_ADD_toPHAN);
    }
}

TEST_F(EditXOpening, ClosingAnsweredNoKeepsTheWindowOpen)
{
    openWindow();
    int asked = 0;
    // The hook answers the question with No and counts how often it is asked.
    App::setYesNoHook([&asked](QMessageBox &box) {
        ++asked;
        box.button(QMessageBox::No)->click();
    });
    window->menu()->item(QStringLiteral("FileQuit"))->trigger();
    // Cleared right after the trigger because the hook captures a local of this test.
    App::setYesNoHook({});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(Additions_Module::QUITED());
}
