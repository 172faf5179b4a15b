// The bank and program selector box: its text, stepping across banks, the
// highlight and the events it raises.
#include <QCoreApplication>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/app/Declaration_Module.h"
#include "controls/GroupPrgClass.h"

namespace {

// One case holds a bank and program slot and the text the box must show for it.
struct TextCase {
    qint64 bank, program;
    const char *text;
};

class BankProgTextTest : public ::testing::TestWithParam<TextCase> {};

// Compares both the text after SelectItem and the static BankProgText, so the two must agree.
TEST_P(BankProgTextTest, GivesKindBankAndNumber)
{
    const TextCase c = GetParam();
    GroupPrgClass box;
    box.SelectItem(c.bank, c.program, false, false);
    EXPECT_EQ(box.get_BankProg(), QString::fromLatin1(c.text));
    EXPECT_EQ(GroupPrgClass::BankProgText(c.bank, c.program), QString::fromLatin1(c.text));
}

// The number is 100 times the bank plus the program plus one, with U and bank plus 1 for banks 0
// to 3 and F and bank minus 3 for banks 4 to 7. For example, bank 3 program 64 gives 300 + 65,
// shown as U4 365, and bank 5 program 99 gives 500 + 100, shown as F2 600.
INSTANTIATE_TEST_SUITE_P(Texts, BankProgTextTest,
                         ::testing::Values(TextCase{0, 0, "U1 1"}, TextCase{0, 5, "U1 6"}, TextCase{0, 127, "U1 128"},
                                           TextCase{1, 5, "U2 106"}, TextCase{3, 64, "U4 365"},
                                           TextCase{3, 127, "U4 428"}, TextCase{4, 0, "F1 401"},
                                           TextCase{5, 99, "F2 600"}, TextCase{7, 127, "F4 828"}));

// A step case holds a start slot, a step, the expected slot and whether Changed should fire.
struct StepCase {
    qint64 bank, program, step;
    qint64 wantBank, wantProgram;
    bool moves;
};

class IncrementTest : public ::testing::TestWithParam<StepCase> {};

// Changed must fire exactly once with true when the slot moves, and not at all when the step is
// refused.
TEST_P(IncrementTest, StepsWithinAndAcrossBanks)
{
    const StepCase c = GetParam();
    GroupPrgClass box;
    box.SelectItem(c.bank, c.program, false, false);
    QSignalSpy changed(&box, &GroupPrgClass::Changed);
    box.Increment(c.step);
    EXPECT_EQ(box.gBank, c.wantBank);
    EXPECT_EQ(box.gProg, c.wantProgram);
    ASSERT_EQ(changed.count(), c.moves ? 1 : 0);
    if (c.moves) {
        EXPECT_TRUE(changed.at(0).at(0).toBool());
    }
}

// A step that leaves the bank goes to the edge program of the neighbouring bank: program 120 plus
// 10 lands on the next bank's program 0, and bank 2 program 5 minus 10 lands on bank 1 program
// 127. A step that stays inside the bank lands exactly, so 5 plus 122 gives 127, and even a step
// of 0 counts as a move. Steps that would pass the very first or last slot change nothing.
INSTANTIATE_TEST_SUITE_P(
    Steps, IncrementTest,
    ::testing::Values(StepCase{0, 0, -1, 0, 0, false},     // first program of all: stays
                      StepCase{7, 127, 1, 7, 127, false},  // last program of all: stays
                      StepCase{7, 127, 50, 7, 127, false}, StepCase{0, 3, -10, 0, 3, false},
                      StepCase{0, 127, 1, 1, 0, true},     // into the next bank
                      StepCase{1, 0, -1, 0, 127, true},    // back into the previous bank
                      StepCase{3, 127, 1, 4, 0, true},     // user banks into factory banks
                      StepCase{4, 0, -1, 3, 127, true}, StepCase{0, 120, 10, 1, 0, true}, // lands on 0, not 2
                      StepCase{2, 5, -10, 1, 127, true}, StepCase{2, 5, 1, 2, 6, true}, StepCase{2, 5, -5, 2, 0, true},
                      StepCase{2, 5, 122, 2, 127, true}, StepCase{2, 5, 0, 2, 5, true}));

// With its third argument true, SelectItem raises Changed carrying false, unlike Increment's true,
// and with false it stays silent.
TEST(GroupPrgClassTest, SelectItemRaisesChangedOnlyWhenAsked)
{
    GroupPrgClass box;
    QSignalSpy changed(&box, &GroupPrgClass::Changed);
    EXPECT_TRUE(box.SelectItem(3, 64, false, false));
    EXPECT_EQ(box.get_BankProg(), QStringLiteral("U4 365"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(box.SelectItem(3, 64, true, false));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
}

// Banks outside 0 to 7 and programs outside 0 to 127 are refused: the call returns false, the box
// keeps bank 2 program 10 and nothing is raised, even with both flags set.
TEST(GroupPrgClassTest, SelectItemRefusesSlotsOutsideTheBanks)
{
    GroupPrgClass box;
    box.SelectItem(2, 10, false, false);
    QSignalSpy changed(&box, &GroupPrgClass::Changed);
    const std::pair<qint64, qint64> bad[] = {{-1, 0}, {8, 0}, {9, 5}, {0, -1}, {0, 128}, {7, 1000}};
    for (const auto &[bank, program] : bad) {
        EXPECT_FALSE(box.SelectItem(bank, program, true, true)) << bank << "/" << program;
        EXPECT_EQ(box.gBank, 2);
        EXPECT_EQ(box.gProg, 10);
    }
    EXPECT_EQ(changed.count(), 0);
}

// Sends a vertical wheel of dy at a point inside the box, first marked unaccepted, so a true
// result shows the box took it.
void Wheel(GroupPrgClass &box, int dy, bool *accepted = nullptr)
{
    QWheelEvent e(QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, dy), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    e.setAccepted(false);
    QCoreApplication::sendEvent(&box, &e);
    if (accepted)
        *accepted = e.isAccepted();
}

void Press(GroupPrgClass &box)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &e);
}

// From U1 128 a delta of +120 steps to U2 101 and -120 steps back, one program per notch, while a
// zero delta is accepted but moves nothing.
TEST(GroupPrgClassTest, WheelStepsAndIsAlwaysConsumed)
{
    GroupPrgClass box;
    box.resize(171, 22);
    box.SelectItem(0, 127, false, false);
    QSignalSpy changed(&box, &GroupPrgClass::Changed);
    bool accepted = false;
    Wheel(box, 120, &accepted);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(box.get_BankProg(), QStringLiteral("U2 101"));
    Wheel(box, -120);
    EXPECT_EQ(box.get_BankProg(), QStringLiteral("U1 128"));
    EXPECT_EQ(changed.count(), 2);
    Wheel(box, 0, &accepted);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(box.Selected); // the wheel never highlights
}

// Each left press flips Selected and raises SelectChange but never Changed, whereas SetSelected
// from code changes the highlight silently.
TEST(GroupPrgClassTest, PressesToggleTheHighlight)
{
    GroupPrgClass box;
    box.resize(160, 22);
    QSignalSpy selectChange(&box, &GroupPrgClass::SelectChange);
    QSignalSpy changed(&box, &GroupPrgClass::Changed);
    Press(box);
    EXPECT_TRUE(box.Selected);
    Press(box);
    EXPECT_FALSE(box.Selected);
    EXPECT_EQ(selectChange.count(), 2);
    EXPECT_EQ(changed.count(), 0);
    box.SetSelected(true); // the owner's call raises nothing
    EXPECT_EQ(selectChange.count(), 2);
}

// Paints through PaintMe onto an image filled red beforehand, so any pixel the box skips shows
// red.
QImage Render(GroupPrgClass &box)
{
    QImage img(box.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::red);
    QPainter g(&img);
    box.PaintMe(g);
    return img;
}

// A pixel of the colour over the background in the area, give or take what the smoothing of
// the box's small type leaves of a stroke thinner than a pixel: it may lie a quarter of the way
// back to the background (in the channel farthest apart), no more.
bool HasColour(const QImage &img, QRgb colour, QRgb background, QRect area)
{
    // Takes the largest difference over red, green and blue and ignores alpha.
    const auto apart = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    // The slack is a quarter of the colour's distance from the background: 0xCCCCCC over black
    // gives 204 / 4 = 51, so pixels within 51 in every channel count.
    const int slack = apart(colour, background) / 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (apart(img.pixel(x, y), colour) <= slack)
                return true;
    return false;
}

TEST(GroupPrgClassTest, PaintsPlainAndHighlightedLooks)
{
    // Initialises and names bank 1 program 2 in the store returned by V2_PROG, so the box has a
    // name to draw.
    Declaration_Module::V2_PROG()[1][2].INITIALIZE();
    Declaration_Module::V2_PROG()[1][2].SetNameA("  Warm Pad ");
    GroupPrgClass box;
    box.resize(171, 22);
    box.SelectItem(1, 2, false, false);

    QImage plain = Render(box);
    // Masking off the alpha byte compares RGB only, and AAAAAA at opposite corners is the frame.
    EXPECT_EQ(plain.pixel(0, 0) & 0xFFFFFF, 0xAAAAAAu);       // frame
    EXPECT_EQ(plain.pixel(170, 21) & 0xFFFFFF, 0xAAAAAAu);
    EXPECT_EQ(plain.pixel(2, 20) & 0xFFFFFF, 0x000000u);      // background
    EXPECT_TRUE(HasColour(plain, 0xCCCCCC, 0x000000, QRect(5, 2, 40, 18)));  // bank text
    EXPECT_TRUE(HasColour(plain, 0xFFFFFF, 0x000000, QRect(50, 2, 100, 18))); // name

    box.SetSelected(true);
    QImage lit = Render(box);
    // When highlighted, the background becomes 585858 while the frame stays. Bank text and name
    // both take 9BE2FD, and no white remains in the name area.
    EXPECT_EQ(lit.pixel(2, 20) & 0xFFFFFF, 0x585858u);
    EXPECT_EQ(lit.pixel(0, 0) & 0xFFFFFF, 0xAAAAAAu);
    EXPECT_TRUE(HasColour(lit, 0x9BE2FD, 0x585858, QRect(5, 2, 40, 18)));
    EXPECT_TRUE(HasColour(lit, 0x9BE2FD, 0x585858, QRect(50, 2, 100, 18)));
    EXPECT_FALSE(HasColour(lit, 0xFFFFFF, 0x585858, QRect(50, 2, 100, 18)));
}

} // namespace
