// "Patch Maker": the tick rule of each column, copies of ticked items from the clicked program
// layer, wheel steps, the one dump 200 ms later and the send a close does not lose.
#include "app/AppDragTargets.h"
#include "app/Screenshots.h"
#include "core/app/Additions_Module.h"
#include "core/app/Declaration_Module.h"
#include "controls/GroupPrgClass.h"
#include "controls/PatchLayGridCont.h"
#include "controls/QlbBut.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/Ver2Sysex.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"
#include "support/ManualTimer.h"
#include "support/MessageCapture.h"
#include "support/TempFolders.h"
#include "support/TextFit.h"
#include "tools/PatchMaker.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Fills all 8 banks of 128 programs with distinct images and sets a recognisable edit buffer. It
// then installs the recording output and opens the window on the manual clock.
class PatchMakerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ParV[0] is still null only when the parameters have not been loaded, so they are loaded
        // once.
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p) {
                QByteArray image(ProgramLayout::ImageSize, 0);
                // Each byte is 1 + (i*5 + b*13 + p) % 90, so it lies in 1..90 and is never zero.
                // Byte 0 of bank 0 program 6 is 7; byte 0 of program 3 is 4.
                for (int i = 0; i < image.size(); ++i)
                    image[i] = char(1 + (i * 5 + b * 13 + p) % 90);
                // Programs are named "A<bank>-<program>" at NameA and "B<bank>-<program>" at
                // NameB, each padded with spaces to 20 letters.
                image.replace(ProgramLayout::NameA, 20, QStringLiteral("A%1-%2").arg(b).arg(p).toLatin1().leftJustified(20, ' '));
                image.replace(ProgramLayout::NameB, 20, QStringLiteral("B%1-%2").arg(b).arg(p).toLatin1().leftJustified(20, ' '));
                // Every program gets category 4 and the edit buffer gets 2, so a copied category
                // would show.
                image[ProgramLayout::CategoryByte] = 4;
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(image);
            }
        // The edit buffer is 100 throughout, outside the 1..90 range of the programs. Any byte
        // copied from a program therefore differs from the byte it replaces.
        QByteArray edit(ProgramLayout::ImageSize, char(100));
        edit[ProgramLayout::CategoryByte] = 2;
        edit.replace(ProgramLayout::NameA, 20, QByteArray("Edit Buffer         "));
        Declaration_Module::EVL_EDIT().SetData(edit);
        MIDI_Module::setOutput(&output);
        // The window takes the manual clock's timers, so its 200 ms send wait follows
        // clock.advance.
        window = PatchMaker::instance(clock.timers());
        window->ShowMe();
    }
    void TearDown() override
    {
        // Deleting the instance makes the next SetUp build a fresh one.
        delete PatchMaker::existing();
        MIDI_Module::setOutput(nullptr);
    }

    void tick(GroupPrgClass *s) { QTest::mousePress(s, Qt::LeftButton, {}, QPoint(20, 10)); }
    // Each grid row is 46 px high: the upper half (y + 10) picks layer A and the lower half (y +
    // 30) picks layer B. pick(6, 1) presses at y 306, layer B of program 6 in bank 0.
    void pick(int row, int layer)
    {
        const QPoint at(100, row * 46 + (layer ? 30 : 10));
        QTest::mousePress(window->LayGrid(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(window->LayGrid(), Qt::LeftButton, {}, at);
    }
    // One wheel step over a selector: 1 to the next program, -1 to the previous.
    void wheel(GroupPrgClass *s, int step)
    {
        // One notch is an angle delta of 120; a positive delta steps to the next program.
        QWheelEvent e(QPointF(20, 10), s->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, step > 0 ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(s, &e);
    }
    // Counts how many whole edit-buffer dumps of the current edit image appear in the recorded
    // bytes.
    int dumps() const { return int(output.bytes().count(Ver2Sysex::editBufferDump(Declaration_Module::EVL_EDIT().image()))); }

    TempFolders folders;
    MessageCapture messages;
    RecordingMidiOutput output;
    ManualClock clock;
    PatchMaker *window = nullptr;
};

} // namespace

TEST_F(PatchMakerTest, Layout)
{
    EXPECT_EQ(window->size(), QSize(828, 617));
    for (int i = 0; i < PatchMaker::Items; ++i) {
        ASSERT_NE(window->GroupPrgA(i), nullptr);
        EXPECT_EQ(window->GroupPrgB(i)->GroupType, window->GroupPrgA(i)->GroupType);
        // Each layer B selector carries the same group as its layer A partner and sits 22 px below
        // it.
        EXPECT_EQ(window->GroupPrgB(i)->y(), window->GroupPrgA(i)->y() + 22);
    }
    EXPECT_EQ(window->GroupPrgA(17), nullptr);
    EXPECT_EQ(window->GroupPrgA(11)->geometry(), QRect(395, 279, 160, 22));
    EXPECT_EQ(window->GroupPrgA(0)->width(), 171);
    EXPECT_EQ(window->ButF(0)->Caption, "CLOSE");
    EXPECT_EQ(window->ButF(2)->Caption, "ADD TO LIBRARY");
    EXPECT_EQ(window->BUT_A(11)->geometry(), QRect(691, 105, 104, 17));
    EXPECT_EQ(window->BUT_A(4)->geometry().topLeft(), QPoint(583, 147));
    EXPECT_EQ(window->LayGrid()->geometry(), QRect(583, 176, 212, 394));
    EXPECT_EQ(window->LayGrid()->Rows(), 128);
    // No send is pending when the window opens.
    EXPECT_FALSE(window->TimerSend().isActive());
}

// Within one column, item 0 (the whole layer) and the other items exclude each other, while the
// other items can be ticked together. Ticking 3 and 5, then 0, leaves only 0; ticking 7 clears 0;
// ticking 7 again unticks it; ticking 0 twice leaves nothing ticked.
TEST_F(PatchMakerTest, TickRuleOfEachColumn)
{
    for (Layer layer : BothLayers) {
        auto s = [&](int i) { return layer == Layer::A ? window->GroupPrgA(i) : window->GroupPrgB(i); };
        tick(s(3));
        tick(s(5));
        EXPECT_TRUE(s(3)->Selected);
        tick(s(0));
        EXPECT_TRUE(s(0)->Selected);
        EXPECT_FALSE(s(3)->Selected);
        EXPECT_FALSE(s(5)->Selected);
        tick(s(7));
        EXPECT_FALSE(s(0)->Selected);
        EXPECT_TRUE(s(7)->Selected);
        tick(s(7));
        tick(s(0));
        tick(s(0));
        for (int i = 0; i < PatchMaker::Items; ++i)
            EXPECT_FALSE(s(i)->Selected) << layerNumber(layer) << " " << i;
    }
}

TEST_F(PatchMakerTest, TickedItemsCopyFromTheClickedLayerAndOneDumpFollows)
{
    tick(window->GroupPrgA(1));
    tick(window->GroupPrgA(13));
    tick(window->GroupPrgB(0));
    const QByteArray before = Declaration_Module::EVL_EDIT().image();
    pick(6, 1);
    EXPECT_EQ(window->fromCurLayer, Layer::B);
    EXPECT_TRUE(output.bytes().isEmpty()) << "nothing goes out before the wait";
    const V2_program &source = Declaration_Module::V2_PROG()[0][6];

    // Exactly the bytes of the two groups into A, the whole of layer B into B.
    V2_program expected;
    expected.SetData(before);
    expected.Fun_SetGroup(Layer::A, Layer::B, 1, source);
    expected.Fun_SetGroup(Layer::A, Layer::B, 16, source);
    expected.Fun_SetLayer(Layer::B, Layer::B, source);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), expected.image());
    EXPECT_NE(Declaration_Module::EVL_EDIT().image(), before);
    // After the pick every layer B item shows program 6 and none stays ticked.
    for (int i = 1; i < PatchMaker::Items; ++i) {
        EXPECT_EQ(window->GroupPrgB(i)->gProg, 6) << i;
        EXPECT_FALSE(window->GroupPrgB(i)->Selected);
    }
    EXPECT_EQ(window->GroupPrgA(2)->gProg, 0) << "an unticked item keeps its program";

    // The dump leaves exactly 200 ms after the pick, and only once.
    clock.advance(199);
    EXPECT_TRUE(output.bytes().isEmpty());
    clock.advance(1);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(Declaration_Module::EVL_EDIT().image()));
    clock.advance(1000);
    EXPECT_EQ(dumps(), 1);
}

TEST_F(PatchMakerTest, WholeLayerKeepsNameAndModesInAAndTakesTheNameInB)
{
    tick(window->GroupPrgA(0));
    pick(3, 0);
    const QByteArray &edit = Declaration_Module::EVL_EDIT().image();
    const QByteArray &source = Declaration_Module::V2_PROG()[0][3].image();
    // Copying a whole layer into A keeps the name, the category 2 and bytes 231 and 232 at the
    // edit buffer's 100, while other bytes such as byte 10 take the source's value.
    EXPECT_EQ(edit.mid(ProgramLayout::NameA, 20), QByteArray("Edit Buffer         "));
    EXPECT_EQ(edit.at(ProgramLayout::CategoryByte), 2);
    EXPECT_EQ(edit.at(231), char(100));
    EXPECT_EQ(edit.at(232), char(100));
    EXPECT_EQ(edit.at(10), source.at(10));

    tick(window->GroupPrgA(0));
    tick(window->GroupPrgB(0));
    // A whole layer copied into B writes the source's NameA into the edit buffer's NameB.
    pick(5, 0);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image().mid(ProgramLayout::NameB, 20),
              Declaration_Module::V2_PROG()[0][5].image().mid(ProgramLayout::NameA, 20));
}

TEST_F(PatchMakerTest, TheABModeItemCopiesByte231Only)
{
    tick(window->GroupPrgA(10));
    const QByteArray before = Declaration_Module::EVL_EDIT().image();
    pick(3, 1);
    const QByteArray &edit = Declaration_Module::EVL_EDIT().image();
    QList<int> changed;
    for (int i = 0; i < edit.size(); ++i)
        if (edit.at(i) != before.at(i))
            changed << i;
    // Only byte 231 changes. Its new value is read from offset 1024 + 231 of program 3, because
    // the pick was on layer B.
    EXPECT_EQ(changed, QList<int>{231});
    EXPECT_EQ(edit.at(231), Declaration_Module::V2_PROG()[0][3].image().at(1024 + 231));
}

// Even an unticked selector copies on a wheel step. The first step arms the send timer; a second
// step 100 ms later leaves its due time unchanged, so one dump leaves 200 ms after the first step.
TEST_F(PatchMakerTest, WheelStepsCopyAndTheArmedWaitIsKept)
{
    GroupPrgClass *osc = window->GroupPrgA(1);
    ASSERT_FALSE(osc->Selected);
    wheel(osc, 1);
    EXPECT_EQ(osc->gProg, 1);
    EXPECT_TRUE(window->TimerSend().isActive());
    const qint64 due = static_cast<ManualTimer &>(window->TimerSend()).dueAt();
    clock.advance(100);
    wheel(osc, 1);
    EXPECT_EQ(static_cast<ManualTimer &>(window->TimerSend()).dueAt(), due) << "arming while armed keeps the wait";
    clock.advance(100);
    EXPECT_EQ(dumps(), 1);
    // Two steps from program 0 reach program 2.
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(0), Declaration_Module::V2_PROG()[0][2].byteAt(0))
        << "the oscillators of program 2, layer A";

    // Across banks, and not past the ends.
    osc->SelectItem(0, 127, false, false);
    wheel(osc, 1);
    EXPECT_EQ(osc->gBank, 1);
    EXPECT_EQ(osc->gProg, 0);
    wheel(osc, -1);
    EXPECT_EQ(osc->gBank, 0);
    EXPECT_EQ(osc->gProg, 127);
    osc->SelectItem(0, 0, false, false);
    wheel(osc, -1);
    EXPECT_EQ(osc->gProg, 0);
    osc->SelectItem(7, 127, false, false);
    wheel(osc, 1);
    EXPECT_EQ(osc->gBank, 7);
    EXPECT_EQ(osc->gProg, 127);
}

TEST_F(PatchMakerTest, CloseRightAfterAClickStillSends)
{
    tick(window->GroupPrgA(2));
    pick(4, 0);
    ASSERT_TRUE(window->TimerSend().isActive());
    // Closing while the send wait is armed sends the pending dump at once. The window is then
    // deleted on the deferred delete.
    window->ButF(0)->Clicked();
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(Declaration_Module::EVL_EDIT().image()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PatchMaker::existing(), nullptr);
}

TEST_F(PatchMakerTest, AClickWithNothingTickedSendsOnceAndAnEmptyListNothing)
{
    // A pick with nothing ticked changes nothing, yet one dump still leaves after 200 ms.
    pick(2, 0);
    clock.advance(200);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(Declaration_Module::EVL_EDIT().image()));
    output.clear();
    // With the grid's chosen layer reset, Set_Patch_Layer records layer B but nothing goes out.
    window->LayGrid()->LayerTemp_Reset();
    window->Set_Patch_Layer(Layer::B);
    EXPECT_EQ(window->fromCurLayer, Layer::B);
    clock.advance(200);
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(PatchMakerTest, AddToLibraryFilesTheEditBufferInItsCategory)
{
    auto library = std::make_unique<Library_Class>();
    // A fresh library is swapped in and the original is swapped back at the end, so the category
    // sizes start from a known state.
    std::swap(NewLibrary_Module::PLIB(), library);
    const qint64 before = NewLibrary_Module::PLIB()->getCatSize(2);
    // The library is reached through the program's drag targets: none installed, none reached.
    window->ButF(2)->Clicked();
    EXPECT_EQ(NewLibrary_Module::PLIB()->getCatSize(2), before);
    AppDragTargets targets;
    // With the drag targets alive, the click adds exactly one item to category 2 (the edit
    // buffer's category byte), at index before, holding the edit image.
    window->ButF(2)->Clicked();
    EXPECT_EQ(NewLibrary_Module::PLIB()->getCatSize(2), before + 1);
    EXPECT_EQ(NewLibrary_Module::PLIB()->getItem(before, 2), Declaration_Module::EVL_EDIT().image());
    std::swap(NewLibrary_Module::PLIB(), library);
}

// A picture for review (screenshots/patch-maker.png): items ticked in both columns, the upper
// half of program 3 chosen.
TEST_F(PatchMakerTest, PictureWithTickedItems)
{
    tick(window->GroupPrgA(1));
    tick(window->GroupPrgA(13));
    tick(window->GroupPrgB(0));
    pick(2, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(saveScreenshot(*window, QStringLiteral("patch-maker")));
    const QImage picture = window->grab().toImage();
    EXPECT_EQ(picture.size(), QSize(828, 617));
    const QRect list = window->LayGrid()->geometry();
    // The pixel lies in row 2, the program picked in its upper half. Alpha is masked off so only
    // the colour is compared.
    EXPECT_EQ(picture.pixel(list.left() + 180, list.top() + 2 * 46 + 10) & 0xFFFFFF, 0x4E4E4Eu) << "the chosen half";
}

// Every box shows the whole name of its program beside the bank and number, a name of the full
// 20 letters too, in the plain and the highlighted face, and every group caption keeps a gap to
// the boxes left and right of it.
TEST_F(PatchMakerTest, EveryNameAndCaptionFitsItsPlace)
{
    // Three names use all 20 letters and one uses a single letter.
    const QStringList names{QStringLiteral("MASSIVE WOBBLE DRONE"), QStringLiteral("Analog Brass Section"),
                            QStringLiteral("Warm Wide Pad Wow II"), QStringLiteral("A")};
    // The first user program, a middle one and the last factory one: the narrowest and widest
    // bank and number texts.
    const std::pair<int, int> places[] = {{0, 0}, {2, 64}, {7, 127}};
    for (const QString &name : names) {
        for (const auto &[bank, program] : places) {
            // Each name is set at each place, and every box on the window selects it and is drawn
            // plain and then highlighted.
            Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].SetNameA(name.toLatin1());
            for (bool highlighted : {false, true}) {
                for (GroupPrgClass *box : window->findChildren<GroupPrgClass *>()) {
                    // The trace shows the program as bank*100 + program + 1, so bank 2 program 64
                    // reads 265.
                    SCOPED_TRACE(QStringLiteral("%1, %2 %3, %4").arg(box->objectName(), name).arg(bank * 100 + program + 1)
                                     .arg(highlighted ? "highlighted" : "plain").toStdString());
                    box->SelectItem(bank, program, false, false);
                    box->SetSelected(highlighted);
                    // Exactly two texts must be drawn: the bank and program text and the name.
                    // Neither may leave the box, be clipped or overlap the other.
                    const std::vector<TextFit::RecordingDevice::Text> texts = TextFit::textsOf(box);
                    QStringList drawn;
                    for (const auto &t : texts)
                        drawn << t.text;
                    EXPECT_EQ(drawn, (QStringList{box->get_BankProg(), name}));
                    const QStringList cut = TextFit::outsideBoxOrClip(box, texts) + TextFit::overlapsAmong(box, texts);
                    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
                }
            }
        }
    }

    // The captions the window paints beside the layer A box of each group.
    const std::vector<TextFit::RecordingDevice::Text> texts = TextFit::textsOf(window);
    constexpr double Gap = 5;
    // Item 0 is left out; the loop checks the caption of each other item's group.
    for (int i = 1; i < PatchMaker::Items; ++i) {
        const GroupPrgClass *box = window->GroupPrgA(i);
        const QString caption = Ver_2_Module::GrpName[size_t(box->GroupType)];
        SCOPED_TRACE(caption.toStdString());
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const auto &t) { return t.text == caption; });
        ASSERT_NE(found, texts.end());
        // The caption's right edge must end at least Gap px left of its own box.
        EXPECT_LE(found->box.right(), box->x() - Gap) << "too close to its box";
        // The boxes of the left column stand left of the right column's captions.
        if (box->x() > window->GroupPrgA(1)->x()) {
            // geometry().right() + 1 is the first pixel past the left column's box, so
            // right-column captions start at least Gap px after it.
            EXPECT_GE(found->box.left(), window->GroupPrgA(1)->geometry().right() + 1 + Gap) << "too close to the box before";
        }
        EXPECT_GE(found->box.left(), Gap);
    }
}
