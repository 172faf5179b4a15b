// The keyboard status popup: its text, its close a second after the last step, and that it
// never takes the keyboard from the window that plays.
#include "tools/StatWin.h"

#include "app/AppPlayingHooks.h"

#include "controls/KeyboardKeys.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Key_Play_Module.h"
#include "support/ManualTimer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class StatusPopup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Key_Piano_Module::octave() = 48;
        Key_Piano_Module::MIDIVolume() = 100;
        Key_Play_Module::NOTE_KEY().fill(false);
    }

    void TearDown() override
    {
        if (StatWin *w = StatWin::existing())
            w->Timer1_Action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Key_Play_Module::NOTE_KEY().fill(false);
        Key_Piano_Module::octave() = 48;
        Key_Piano_Module::MIDIVolume() = 100;
    }

    // One press and release of a step key.
    static void step(char c)
    {
        Key_Play_Module::PlayNoteON(QString(QChar(c)));
        Key_Play_Module::PlayNoteOff(Key_Play_Module::keyCodeOf(QChar(c)));
    }

    ManualClock clock;
    // The popups take their close timers from the hand-driven clock.
    AppPlayingHooks playing{clock.timers()};
};

TEST_F(StatusPopup, ShowsTheStepAndClosesASecondAfterTheLast)
{
    EXPECT_EQ(StatWin::existing(), nullptr);
    step('p');
    StatWin *w = StatWin::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Stat()->text(), QStringLiteral("Octave 3"));
    EXPECT_EQ(w->size(), QSize(StatWin::Width, StatWin::Height));
    EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QPointer<StatWin> first = w;
    clock.advance(600);
    step('i');
    EXPECT_EQ(StatWin::existing(), first.data()) << "one popup for quick steps";
    EXPECT_EQ(w->Stat()->text(), QStringLiteral("Note Velocity: 105"));
    clock.advance(999);
    EXPECT_NE(StatWin::existing(), nullptr);
    clock.advance(1);
    EXPECT_EQ(StatWin::existing(), nullptr);
    // It goes through the event loop, not from inside its own timer.
    EXPECT_FALSE(first.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // The next step makes a new popup.
    step('o');
    ASSERT_NE(StatWin::existing(), nullptr);
    EXPECT_EQ(StatWin::existing()->Stat()->text(), QStringLiteral("Octave 2"));
}

TEST_F(StatusPopup, KeysThatReachItAreAllTaken)
{
    step('u');
    StatWin *w = StatWin::existing();
    ASSERT_NE(w, nullptr);
    KeyboardKeys::install();
    for (int key : {int(Qt::Key_P), int(Qt::Key_Q), int(Qt::Key_F5)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_F5 ? QString() : QString(QChar(key).toLower()));
        press.setAccepted(false);
        QApplication::sendEvent(w, &press);
        EXPECT_TRUE(press.isAccepted()) << key;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, press.text());
        QApplication::sendEvent(w, &release);
    }
    EXPECT_EQ(Key_Piano_Module::octave(), 60);
    EXPECT_EQ(w->Stat()->text(), QStringLiteral("Octave 3"));
}

} // namespace
