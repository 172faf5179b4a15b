// The section buttons: their look and place, and the command each click hands on.
#include "HeaderFixture.h"

#include "controls/HorScrollClass.h"
#include "controls/QlbBut.h"
#include "editor/ParBar.h"

#include <QTest>

namespace {

// One section button as the tests expect it: its caption, its x position inside the bar, its
// CommandFlag, and the single call a click on it records.
struct Section
{
    const char *caption;
    int left;
    int code;
    QString call; // what the click makes the main window do
};

// The four buttons sit 63 pixels apart and are 62 wide, so neighbours leave a one-pixel gap: 0,
// 63, 126, 189.
const Section sections[] = {
    {"BANKS", 0, 99, "view 1"},
    {"VOICE", 63, 1000, "view 2"},
    {"MIDI", 126, 1061, "midi setup"},
    {"GLOBALS", 189, 106, "view 6"},
};

// Finds a button by its x position rather than by index, because BANKS is reached through BUTB and
// the rest through BUT; returns null when no button starts at left, which the caller asserts
// against.
QlbBut *ButtonAt(ParBar &bar, int left)
{
    // Only BUTB and indices 0, 6 and 5 are searched, since BUT returns null for every other index
    // tried below.
    for (QlbBut *b : {bar.BUTB(), bar.BUT(0), bar.BUT(6), bar.BUT(5)})
        if (b->x() == left)
            return b;
    return nullptr;
}

} // namespace

TEST_F(HeaderFixture, SectionButtonsSendTheirCodes)
{
    ParBar &bar = *strip->ParamBar();
    EXPECT_EQ(bar.geometry(), QRect(10, 4, 260, 15));
    for (const Section &s : sections) {
        QlbBut *button = ButtonAt(bar, s.left);
        ASSERT_NE(button, nullptr) << s.caption;
        EXPECT_EQ(button->Caption, QString::fromLatin1(s.caption));
        EXPECT_EQ(button->CommandFlag, s.code) << s.caption;
        EXPECT_EQ(button->Style, 201) << s.caption;
        EXPECT_EQ(button->geometry(), QRect(s.left, 0, 62, 15)) << s.caption;
        // Either mouse button must give the same single call, and neither may leave the button
        // down or latched.
        for (Qt::MouseButton mouse : {Qt::LeftButton, Qt::RightButton}) {
            calls.clear();
            // (30, 7) lies inside the 62 x 15 button, so both press and release land on it.
            QTest::mouseClick(button, mouse, {}, QPoint(30, 7));
            EXPECT_EQ(calls, QStringList{s.call}) << s.caption << " mouse " << int(mouse);
            EXPECT_FALSE(button->Down || button->Value) << s.caption;
        }
    }
    // The array indices of the three numbered buttons.
    EXPECT_EQ(bar.BUT(0)->Caption, QStringLiteral("VOICE"));
    EXPECT_EQ(bar.BUT(5)->Caption, QStringLiteral("GLOBALS"));
    EXPECT_EQ(bar.BUT(6)->Caption, QStringLiteral("MIDI"));
    for (int none : {-1, 1, 2, 3, 4, 7})
        EXPECT_EQ(bar.BUT(none), nullptr) << none;
}

TEST_F(HeaderFixture, SectionReleasedOutsideSendsNothing)
{
    QlbBut *banks = strip->ParamBar()->BUTB();
    // The release at y 40 falls below the 15-pixel button, so the press is cancelled: Down clears
    // and no call is recorded.
    QTest::mousePress(banks, Qt::LeftButton, {}, QPoint(30, 7));
    EXPECT_TRUE(banks->Down);
    QTest::mouseRelease(banks, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_FALSE(banks->Down);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(HeaderFixture, SectionCodesWithoutTheirWindowsDoNothing)
{
    // Until the window targets are installed, a click is silent.
    targets.reset();
    // The buttons still take the clicks; only the calls they would make are gone.
    for (const Section &s : sections)
        QTest::mouseClick(ButtonAt(*strip->ParamBar(), s.left), Qt::LeftButton, {}, QPoint(30, 7));
    EXPECT_TRUE(calls.isEmpty());
}

// Each value first shows view 2, then clicks the button of that index: 0 is VOICE, giving view 2
// twice; 3 and 7 have no button, so only the first call appears.
TEST_F(HeaderFixture, SelectorValueShowsTheVoiceViewThenClicksItsButton)
{
    const struct
    {
        int value;
        QStringList calls;
    } cases[] = {
        {0, {"view 2", "view 2"}},
        {5, {"view 2", "view 6"}},
        {6, {"view 2", "midi setup"}},
        {3, {"view 2"}},
        {7, {"view 2"}},
    };
    for (const auto &c : cases) {
        calls.clear();
        strip->ParamBar()->HorScr_Changed(c.value);
        EXPECT_EQ(calls, c.calls) << "value " << c.value;
    }
}

TEST_F(HeaderFixture, SelectorIsHiddenAndReachesTheBarsEdgeWhenThereIsRoom)
{
    // Shown first, because the bar's resize events only arrive while it is visible.
    showStrip(); // the bar's resize events come while it is shown
    ParBar &bar = *strip->ParamBar();
    HorScrollClass *selector = bar.HorScr();
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->isHidden());
    EXPECT_EQ(selector->Max, 7);
    EXPECT_EQ(selector->LargeChange, 2);
    EXPECT_EQ(selector->geometry(), QRect(669, 0, 209, 15));

    const struct
    {
        int barWidth;
        int selectorWidth;
    } cases[] = {{260, 209}, {685, 209}, {686, 17}, {1282, 613}, {600, 613}, {1000, 331}};
    for (const auto &c : cases) {
        bar.resize(c.barWidth, 15);
        EXPECT_EQ(selector->width(), c.selectorWidth) << "bar " << c.barWidth;
        EXPECT_EQ(selector->x(), 669);
    }

    // Its change event clicks the button of its value after showing the voice view.
    calls.clear();
    selector->Value = 5;
    emit selector->Changed();
    EXPECT_EQ(calls, (QStringList{"view 2", "view 6"}));
}
