/*
 * Tests ZZZZZ::MOKBox, which asks a question in a modal MesQ box with Cancel, OK and NO at
 * cmdOK(0), cmdOK(1) and cmdOK(2). The call blocks while the box is open, so each test installs a
 * hook with setMOKBoxHook. The hook receives the open box, checks it, and ends it with a click or
 * a key. The answer comes back as the return value and is also left in
 * Declaration_Module::OKSelect(). The box keeps a fixed 327×88 layout unless FitText asks it to
 * grow, and past the screen's height it scrolls.
 */
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

#include "app/Screenshots.h"
#include "controls/MesQ.h"
#include "core/app/Declaration_Module.h"

namespace {

class MOKBoxTest : public ::testing::Test
{
protected:
    // The hook is shared by every MOKBox call, so it is cleared after each test so that no test
    // runs another's lambda.
    void TearDown() override { ZZZZZ::setMOKBoxHook({}); }
};

TEST_F(MOKBoxTest, PressedButtonGivesItsAnswer)
{
    struct Case
    {
        int button;
        qint64 answer;
    };
    // The button index is the answer: 0 Cancel, 1 OK, 2 NO.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}}) {
        // Seeding -7 proves the box wrote OKSelect, rather than an earlier value surviving.
        Declaration_Module::OKSelect() = -7;
        // c is captured by reference. This works because the hook runs inside the MOKBox call of
        // the same iteration.
        ZZZZZ::setMOKBoxHook([&](MesQ &box) { box.cmdOK(c.button)->click(); });
        const ZZZZZ::Answer answer =
            ZZZZZ::MOKBox(QStringLiteral("Would you like to save changes to the library?"), true, true, true);
        EXPECT_EQ(int(answer), c.answer) << "button " << c.button;
        // The box's button also leaves its answer in the shared global.
        EXPECT_EQ(Declaration_Module::OKSelect(), c.answer) << "button " << c.button;
    }
}

// The third flag false hides NO, and Return presses the default button, OK.
TEST_F(MOKBoxTest, ReturnAnswersOkWithNoHidden)
{
    bool checked = false;
    ZZZZZ::setMOKBoxHook([&](MesQ &box) {
        EXPECT_TRUE(box.cmdOK(0)->isVisible());
        EXPECT_TRUE(box.cmdOK(1)->isVisible());
        EXPECT_FALSE(box.cmdOK(2)->isVisible());
        // The others keep their places: Cancel left, OK right, an empty place between.
        EXPECT_EQ(box.cmdOK(0)->geometry(), QRect(43, 59, 75, 20));
        EXPECT_EQ(box.cmdOK(1)->geometry(), QRect(217, 59, 75, 20));
        checked = true;
        QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_EQ(ZZZZZ::MOKBox(QStringLiteral("Data not received or received incomplete - request again?"), true, true,
                            false),
              ZZZZZ::Answer::OK);
    EXPECT_TRUE(checked);
    EXPECT_EQ(Declaration_Module::OKSelect(), 1);
}

// OKSelect is seeded with 1, so stillOpen holds only if nothing below wrote an answer.
TEST_F(MOKBoxTest, EscapeAndClicksOutsideButtonsLeaveItOpen)
{
    Declaration_Module::OKSelect() = 1;
    bool stillOpen = false;
    ZZZZZ::setMOKBoxHook([&](MesQ &box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        // Point (5, 85) lies below the buttons, which span y 59 to 79 in an 88-pixel box, so it
        // hits no button.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 85));
        QTest::mouseClick(box.label(), Qt::LeftButton, {}, QPoint(10, 10));
        // close() is refused as well. The box stays open until a button answers.
        box.close();
        stillOpen = box.isVisible() && Declaration_Module::OKSelect() == 1;
        box.cmdOK(2)->click();
    });
    EXPECT_EQ(ZZZZZ::MOKBox(QStringLiteral("Question"), true, true, true), ZZZZZ::Answer::NO);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Declaration_Module::OKSelect(), 2);
}

TEST_F(MOKBoxTest, LayoutAndTabOrder)
{
    ZZZZZ::setMOKBoxHook([&](MesQ &box) {
        EXPECT_EQ(box.windowTitle(), "Corvanel");
        EXPECT_EQ(box.size(), QSize(327, 88));
        EXPECT_TRUE(box.isModal());
        EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(box.label()->geometry(), QRect(7, 5, 316, 48));
        EXPECT_EQ(box.cmdOK(0)->text(), "&Cancel");
        EXPECT_EQ(box.cmdOK(1)->text(), "&OK");
        EXPECT_EQ(box.cmdOK(2)->text(), "&NO");
        EXPECT_EQ(box.cmdOK(2)->geometry(), QRect(130, 59, 75, 20));
        EXPECT_TRUE(box.cmdOK(1)->isDefault());
        EXPECT_FALSE(box.cmdOK(0)->isDefault());
        // The tab order runs Cancel, NO, OK, the order of the buttons from left to right rather
        // than by index.
        EXPECT_EQ(box.cmdOK(0)->nextInFocusChain(), box.cmdOK(2));
        EXPECT_EQ(box.cmdOK(2)->nextInFocusChain(), box.cmdOK(1));
        EXPECT_TRUE(saveScreenshot(box, QStringLiteral("question-box")));
        box.cmdOK(1)->click();
    });
    EXPECT_EQ(ZZZZZ::MOKBox(QStringLiteral("Would you like to save changes to the library?"), true, true, true),
              ZZZZZ::Answer::OK);
}

// The first call hid NO. The second shows its own text with NO visible again, so each call sets
// the box up afresh.
TEST_F(MOKBoxTest, SecondQuestionStartsFromLayoutAndReplacesAnswer)
{
    ZZZZZ::setMOKBoxHook([](MesQ &box) { box.cmdOK(0)->click(); });
    EXPECT_EQ(ZZZZZ::MOKBox(QStringLiteral("First"), true, true, false), ZZZZZ::Answer::Cancel);
    EXPECT_EQ(Declaration_Module::OKSelect(), 0);

    QString shownText;
    bool noVisible = false;
    ZZZZZ::setMOKBoxHook([&](MesQ &box) {
        shownText = box.label()->text();
        noVisible = box.cmdOK(2)->isVisible();
        box.cmdOK(2)->click();
    });
    EXPECT_EQ(ZZZZZ::MOKBox(QStringLiteral("Second"), true, true, true), ZZZZZ::Answer::NO);
    EXPECT_EQ(shownText, "Second");
    EXPECT_TRUE(noVisible);
    EXPECT_EQ(Declaration_Module::OKSelect(), 2);
}

// With all three flags false, OK is still shown, so the question can always be answered.
TEST_F(MOKBoxTest, AllButtonsHiddenStillShowsOk)
{
    bool okShown = false;
    ZZZZZ::setMOKBoxHook([&](MesQ &box) {
        okShown = box.cmdOK(1)->isVisible() && !box.cmdOK(0)->isVisible() && !box.cmdOK(2)->isVisible();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_EQ(ZZZZZ::MOKBox(QStringLiteral("No way out?"), false, false, false), ZZZZZ::Answer::OK);
    EXPECT_TRUE(okShown);
    EXPECT_EQ(Declaration_Module::OKSelect(), 1);
}

// Without FitText, a long question keeps the 327×88 box and the 48-pixel label, so the text is cut
// rather than the box growing.
TEST_F(MOKBoxTest, LongQuestionKeepsBoxSize)
{
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("A long line of the question number %1. ").arg(i);
    ZZZZZ::setMOKBoxHook([&](MesQ &box) {
        EXPECT_EQ(box.size(), QSize(327, 88));
        EXPECT_EQ(box.label()->height(), 48);
        EXPECT_TRUE(saveScreenshot(box, QStringLiteral("question-box-long")));
        box.cmdOK(1)->click();
    });
    EXPECT_EQ(ZZZZZ::MOKBox(text, true, true, false), ZZZZZ::Answer::OK);
    EXPECT_EQ(Declaration_Module::OKSelect(), 1);
}

// With FitText the width stays at 327. The box grows in height only when the text needs more than
// the label's default, and the label is at least textHeight tall at its width. When even that
// would pass the screen's available height, a QScrollArea holds the text and the frame stays
// within the screen. In every case the buttons sit below the text and inside the box.
TEST_F(MOKBoxTest, AFittedBoxShowsItsWholeTextAndScrollsBeyondTheScreen)
{
    struct Case
    {
        const char *name;
        int lines;
        bool grows;
        bool scrolls;
    };
    const Case cases[] = {
        {"a short question keeps the box's size", 0, false, false},
        {"a few failed files", 6, true, false},
        {"more failed files than a screen holds", 400, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With 0 lines the text is a single short question, which must keep the 88-pixel height.
        QString text = c.lines ? QStringLiteral("Not everything could be saved:\n\n") : QStringLiteral("Quit?");
        for (int i = 0; i < c.lines; ++i)
            text += QStringLiteral("The user banks could not be saved to "
                                   "\"/home/someone/.local/share/Corvanel/Corvanel/ver2_user_%1.dat\".\n")
                        .arg(i);
        if (c.lines)
            text += QStringLiteral("\nQuit anyway?");
        bool checked = false;
        ZZZZZ::setMOKBoxHook([&](MesQ &box) {
            checked = true;
            QLabel *label = box.label();
            EXPECT_EQ(box.width(), 327);
            EXPECT_EQ(box.height() > 88, c.grows);
            // The label holds the whole text at its width.
            EXPECT_GE(label->height(), box.textHeight(label->width()));
            auto *scroll = box.findChild<QScrollArea *>();
            EXPECT_EQ(scroll != nullptr, c.scrolls);
            const QRect textArea = scroll ? scroll->geometry() : label->geometry();
            EXPECT_TRUE(QRect(QPoint(0, 0), box.size()).contains(textArea));
            if (scroll) {
                EXPECT_LE(box.frameGeometry().height(), box.screen()->availableGeometry().height());
            }
            for (int b = 0; b < 3; ++b) {
                // Buttons must start below the bottom of the text area, whether that is the label
                // or the scroll area.
                EXPECT_GT(box.cmdOK(b)->y(), textArea.bottom()) << b;
                EXPECT_LE(box.cmdOK(b)->geometry().bottom(), box.height()) << b;
            }
            if (c.lines == 6) {
                EXPECT_TRUE(saveScreenshot(box, QStringLiteral("question-box-fitted")));
            }
            box.cmdOK(1)->click();
        });
        EXPECT_EQ(ZZZZZ::MOKBox(text, true, true, false, ZZZZZ::BoxSize::FitText), ZZZZZ::Answer::OK);
        EXPECT_TRUE(checked);
    }
}

} // namespace
