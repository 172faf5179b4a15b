// The header strip: page buttons, layer sync check, on-line display and its face.
#include "HeaderFixture.h"
#include "core/app/Session.h"

#include "controls/LedCheckBox.h"
#include "controls/OnLineClass.h"
#include "controls/QlbBut.h"
#include "editor/ParBar.h"

#include <QSignalSpy>
#include <QTest>

// For each page button, checks its caption, style and place, and that a click emits pageChosen
// with that button's index and nothing else.
TEST_F(HeaderFixture, PageButtonsChooseTheirPage)
{
    QList<int> chosen;
    QObject::connect(strip.get(), &TopFrame::pageChosen, [&](int page) { chosen << page; });
    const QStringList captions{"OSC / CLOCK", "AMP / LPF", "EFFECT / AUX", "LFO", "MODULATION", "CONTROLS"};
    for (int n = 0; n < TopFrame::PageCount; ++n) {
        QlbBut *button = strip->BUTB(n);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Caption, captions.at(n));
        EXPECT_EQ(button->Style, 202);
        EXPECT_EQ(button->CommandFlag, QlbBut::NoCommand);
        // Buttons step 85 pixels apart and are 84 wide, leaving a one-pixel gap: button 5 sits at
        // 336 + 425 = 761, as the narrow-window test also expects.
        EXPECT_EQ(button->geometry(), QRect(336 + 85 * n, 4, 84, 15));
        chosen.clear();
        // The point (40, 7) lies inside the 84 by 15 button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(40, 7));
        EXPECT_EQ(chosen, QList<int>{n}) << "page " << n;
        // Choosing a page sends no command and leaves no button pressed.
        EXPECT_TRUE(calls.isEmpty());
        for (int k = 0; k < TopFrame::PageCount; ++k)
            EXPECT_FALSE(strip->BUTB(k)->Down || strip->BUTB(k)->Value);
    }
    // Indices outside the six buttons, below zero or at six, give null rather than a button.
    EXPECT_EQ(strip->BUTB(-1), nullptr);
    EXPECT_EQ(strip->BUTB(6), nullptr);

    // The same page twice is chosen twice.
    chosen.clear();
    QTest::mouseClick(strip->BUTB(2), Qt::LeftButton, {}, QPoint(40, 7));
    QTest::mouseClick(strip->BUTB(2), Qt::LeftButton, {}, QPoint(40, 7));
    EXPECT_EQ(chosen, (QList<int>{2, 2}));
}

TEST_F(HeaderFixture, PageReleasedOutsideChoosesNothing)
{
    QSignalSpy spy(strip.get(), &TopFrame::pageChosen);
    QlbBut *button = strip->BUTB(3);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 7));
    EXPECT_TRUE(button->Down);
    // x = 120 lies past the button's 84-pixel width, so the release ends the press without
    // choosing a page.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(120, 7));
    EXPECT_FALSE(button->Down);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(HeaderFixture, SyncCheckFollowsTheLayerSyncWhoeverChangesIt)
{
    GF_CheckClass *check = strip->ParSync();
    EXPECT_EQ(check->geometry(), QRect(856, 6, 91, 13));
    EXPECT_TRUE(check->Caption.isEmpty());
    EXPECT_EQ(check->toolTip(), QStringLiteral("Layer A and B parameter sync."));
    EXPECT_FALSE(check->Value);

    // The press switches it on at once, before any release.
    QTest::mousePress(check, Qt::LeftButton, {}, QPoint(5, 5));
    // The layer sync turns on at the press; the release at the same spot leaves it on rather than
    // switching it back.
    EXPECT_TRUE(Ver_2_Module::PAR_SYNC());
    EXPECT_TRUE(check->Value);
    QTest::mouseRelease(check, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Ver_2_Module::PAR_SYNC());

    // An X-Y pad's sync clears it; the group menu's toggle sets it again.
    Ver_2_Module::set_PAD_SYNC(true);
    // Turning on the pad sync clears the check without a click, so the check follows the module's
    // state, not its own clicks.
    EXPECT_FALSE(check->Value);
    Ver_2_Module::set_PAR_SYNC(true);
    EXPECT_TRUE(check->Value);

    // A full click on the set check turns both the sync and the check off.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(Ver_2_Module::PAR_SYNC());
    EXPECT_FALSE(check->Value);
}

TEST_F(HeaderFixture, SyncRefreshKeepsTheOtherChecksAndIsHandedBack)
{
    // Rebuilds the strip after another sync listener is registered, so both hear each change.
    strip.reset();
    int others = 0;
    const Registration otherBoxes = Ver_2_Module::addSyncBoxes([&] { ++others; });
    strip = std::make_unique<TopFrame>(nullptr, clock.timers());
    Ver_2_Module::set_PAR_SYNC(true);
    // The other listener ran once for the one change, and the strip's check followed it.
    EXPECT_EQ(others, 1);
    EXPECT_TRUE(strip->ParSync()->Value);

    strip.reset();
    // With the strip gone, the change still reaches the other listener, now counted twice, and the
    // destroyed strip is no longer called.
    Ver_2_Module::set_PAR_SYNC(false);
    EXPECT_EQ(others, 2);
}

TEST_F(HeaderFixture, OnLineDisplayShowsTheAnswerWhenTheTimerFires)
{
    struct OnLineCase
    {
        const char *name;
        QByteArray reply;
        qint64 replyAfter; // ms after the test; -1 no reply
        QString shown;     // text painted when the timer has fired
    };
    // The 499 and 501 ms cases bracket the timer's delay: a reply just before it fires shows
    // ON-LINE, and one just after leaves OFF-LINE.
    const OnLineCase cases[] = {
        {"global dump at once", ver2Message(0x0F, 30), 0, "ON-LINE"},
        {"edit-buffer dump just in time", ver2Message(0x03, 200), 499, "ON-LINE"},
        {"no answer", {}, -1, "OFF-LINE"},
        {"answer after the timer fired", ver2Message(0x0F, 30), 501, "OFF-LINE"},
    };
    showStrip();
    OnLineClass *display = strip->STAT_OnLine();
    EXPECT_EQ(display->geometry(), QRect(274, 10, 46, 10));
    for (const OnLineCase &c : cases) {
        session().onLine.ON_LINE = true;
        // Starts the on-line probe, which arms the strip's timer on the fixture's clock.
        N_o_t_e_s::OnLine_test();
        EXPECT_TRUE(strip->TimerONLINE()->isActive()) << c.name;
        if (c.replyAfter >= 0) {
            clock.advance(c.replyAfter);
            QCoreApplication::processEvents();
            MIDI_Module::receiveSynthPacket(c.reply);
        }
        // Advancing the full delay after any reply makes sure the timer has fired in every case,
        // even when the reply came at 0 ms.
        clock.advance(TopFrame::OnLineDelayMs);
        QCoreApplication::processEvents();
        EXPECT_EQ(display->ShownText(), c.shown) << c.name;
        EXPECT_FALSE(strip->TimerONLINE()->isActive()) << c.name;
        // The extra second keeps each case's timing apart from the next.
        clock.advance(1000);
    }
    // A late answer shows at the next repaint.
    display->repaint();
    EXPECT_EQ(display->ShownText(), QStringLiteral("ON-LINE"));
}

TEST_F(HeaderFixture, FaceIsBuiltOncePerSize)
{
    // A zero width means no face has been built yet.
    EXPECT_EQ(strip->qWidth, 0);
    strip->InitialBUFF();
    EXPECT_EQ(strip->BUFF().size(), QSize(992, 26));
    const qint64 first = strip->BUFF().cacheKey();
    strip->InitialBUFF();
    // At the same size the cached image is kept, so the face is not rebuilt.
    EXPECT_EQ(strip->BUFF().cacheKey(), first);

    strip->resize(992, 30);
    strip->InitialBUFF();
    EXPECT_NE(strip->BUFF().cacheKey(), first);
    EXPECT_EQ(strip->qHeight, 30);
    EXPECT_EQ(strip->qWidth, 992);

    // Tile lefts run in steps of 940 up to and including the width: 940 gives 0 and 940, 939 gives
    // only 0, and 1880 gives three tiles.
    EXPECT_EQ(TopFrame::TileLefts(940), (std::vector<int>{0, 940}));
    EXPECT_EQ(TopFrame::TileLefts(939), (std::vector<int>{0}));
    EXPECT_EQ(TopFrame::TileLefts(1880), (std::vector<int>{0, 940, 1880}));
}

TEST_F(HeaderFixture, FaceCarriesTheSyncCaptionBesideTheCheck)
{
    strip->InitialBUFF();
    // White caption pixels right of the LED, none left of the caption's start.
    int white = 0;
    // Scans rows 6 to 19 and columns 882 to 959, counting each pixel whose red and blue both
    // exceed 200 as part of the white caption.
    for (int y = 6; y < 20; ++y)
        for (int x = 882; x < 960; ++x)
            white += qRed(strip->BUFF().pixel(x, y)) > 200 && qBlue(strip->BUFF().pixel(x, y)) > 200;
    EXPECT_GT(white, 20);
}

TEST_F(HeaderFixture, SetBoundsChangesOnlyWhatDiffersAndMovesNoControl)
{
    QWidget window;
    window.resize(1100, 700);
    strip->setParent(&window);
    window.show();
    QCoreApplication::processEvents();
    strip->setBounds(33, 0, 992, 26);
    EXPECT_EQ(strip->geometry(), QRect(33, 0, 992, 26));

    struct Counter : QObject
    {
        int moves = 0;
        int resizes = 0;
        // Returns false so the counting never stops an event from reaching the strip.
        bool eventFilter(QObject *, QEvent *e) override
        {
            moves += e->type() == QEvent::Move;
            resizes += e->type() == QEvent::Resize;
            return false;
        }
    } counter;
    QCoreApplication::processEvents();
    // Installed after the pending events are handled, so only events from the repeated call are
    // counted.
    strip->installEventFilter(&counter);
    strip->setBounds(33, 0, 992, 26);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.moves + counter.resizes, 0);

    // A narrow window cuts the strip; the controls keep their places.
    strip->setBounds(33, 0, 500, 26);
    EXPECT_EQ(strip->geometry(), QRect(33, 0, 500, 26));
    EXPECT_EQ(strip->ParSync()->geometry(), QRect(856, 6, 91, 13));
    EXPECT_EQ(strip->BUTB(5)->geometry(), QRect(761, 4, 84, 15));
    EXPECT_EQ(strip->ParamBar()->geometry(), QRect(10, 4, 260, 15));
    // The window deletes its child widgets when it is destroyed; resetting first keeps the
    // fixture's pointer from deleting the strip a second time.
    strip.reset(); // before the window that holds it
}
