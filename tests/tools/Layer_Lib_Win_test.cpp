// "Copy Layers from other Programs": the sources, the layer half picked, the copy into the
// edit buffer with the one dump it sends, the re-layout, and what a dismissed menu keeps.
#include "core/app/Declaration_Module.h"
#include "controls/PatchLayGridCont.h"
#include "controls/QlbBut.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/Ver2Sysex.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"
#include "app/Screenshots.h"
#include "support/MessageCapture.h"
#include "support/FakeMenuPresenter.h"
#include "support/TempFolders.h"
#include "tools/LayerSourcePicker.h"
#include "tools/Layer_Lib_Win.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class LayerLibWin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        // Each of the 8 × 128 programs gets a byte pattern that depends on the index, the bank and
        // the program, so a byte taken from the wrong program or half shows as a mismatch. For
        // example, byte 300 of bank 5, program 4 is (900 + 55 + 4) % 100 = 59.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p) {
                QByteArray image(ProgramLayout::ImageSize, 0);
                for (int i = 0; i < image.size(); ++i)
                    image[i] = char((i * 3 + b * 11 + p) % 100);
                image.replace(ProgramLayout::NameA, 20, QStringLiteral("A%1-%2").arg(b).arg(p).toLatin1().leftJustified(20, ' '));
                image.replace(ProgramLayout::NameB, 20, QStringLiteral("B%1-%2").arg(b).arg(p).toLatin1().leftJustified(20, ' '));
                // Among the first-half categories only bank 2, program 7 has 5; every other
                // program has 1. The second half gets 10 to 17, so category 20 matches neither
                // half of any program.
                image[ProgramLayout::CategoryByte] = char(b == 2 && p == 7 ? 5 : 1);
                image[ProgramLayout::LayerSize + ProgramLayout::CategoryByte] = char(b + 10); // a valid category
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(image);
            }
        // The edit buffer starts from its initial image in every test, so the tests can compare
        // the halves the send should leave alone with their earlier state.
        Declaration_Module::EVL_EDIT().INITIALIZE();
        MIDI_Module::setOutput(&output);
        // instance() creates the single window or returns the one that exists; TearDown deletes it
        // so each test starts from a new window.
        window = Layer_Lib_Win::instance();
        window->show();
    }
    void TearDown() override
    {
        delete Layer_Lib_Win::existing();
        MIDI_Module::setOutput(nullptr);
    }

    // A click on row `row` of the list, in its upper (layer 0) or lower (layer 1) half.
    void pick(int row, int layer)
    {
        // Rows are 46 pixels tall, so an offset of 10 lands in the upper half and 30 in the lower;
        // row 4, layer 1 is clicked at y = 214.
        const QPoint at(100, row * 46 + (layer ? 30 : 10));
        QTest::mousePress(window->LayGrid(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(window->LayGrid(), Qt::LeftButton, {}, at);
    }

    TempFolders folders;
    MessageCapture messages;
    RecordingMidiOutput output;
    // The popup menus ask this presenter, and onPopUp supplies the chosen item, where -1 means the
    // menu was dismissed.
    FakeMenuPresenter presenter;
    Layer_Lib_Win *window = nullptr;
};

} // namespace

TEST_F(LayerLibWin, OpensOnTheFirstUserBankWithNothingChosen)
{
    EXPECT_EQ(window->windowTitle(), "Copy Layers from other Programs");
    EXPECT_EQ(window->size(), QSize(348, 463));
    PatchLayGridCont *list = window->LayGrid();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->geometry(), QRect(6, 69, 234, 394));
    EXPECT_EQ(window->ButSend(0)->y(), 395);
    EXPECT_EQ(list->Rows(), 128);
    EXPECT_EQ(list->Row, -1);
    // Column 0 shows the program number counted from 1, and columns 3 and 4 show the two halves'
    // names padded to 20.
    EXPECT_EQ(window->picker()->LayGrid_GetCaption(0, 0), "1");
    EXPECT_EQ(window->picker()->LayGrid_GetCaption(127, 0), "128");
    EXPECT_EQ(window->picker()->LayGrid_GetCaption(3, 3), QStringLiteral("A0-3").leftJustified(20, ' '));
    EXPECT_EQ(window->picker()->LayGrid_GetCaption(3, 4), QStringLiteral("B0-3").leftJustified(20, ' '));
    EXPECT_EQ(window->ButF(5)->Caption, "F - 2");
    EXPECT_EQ(window->ButF(11)->Caption, "By Category");
    EXPECT_EQ(window->ButF(8), nullptr);
    EXPECT_EQ(window->ButSend(0)->Caption, "SEND to A");
    // No row is chosen yet, so neither send button changes the edit buffer or sends anything.
    const QByteArray before = Declaration_Module::EVL_EDIT().image();
    window->ButSend(0)->Clicked();
    window->ButSend(1)->Clicked();
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), before);
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(LayerLibWin, LayerBOfF2RowFiveIntoA)
{
    window->ButF(5)->Clicked();
    pick(4, 1);
    EXPECT_EQ(window->fromCurLayer, Layer::B);
    const QByteArray own = Declaration_Module::EVL_EDIT().image();
    window->ButSend(0)->Clicked();
    const QByteArray &source = Declaration_Module::V2_PROG()[5][4].image();
    const QByteArray &edit = Declaration_Module::EVL_EDIT().image();
    // The chosen second half (bytes 1024 and on) fills the edit buffer's first half, except bytes
    // 231 and 232, which keep the edit buffer's own values.
    for (int k = 0; k < 1024; ++k) {
        if (k == 231 || k == 232)
            EXPECT_EQ(edit.at(k), own.at(k)) << k;
        else
            ASSERT_EQ(edit.at(k), source.at(1024 + k)) << k;
    }
    EXPECT_EQ(edit.mid(1024), own.mid(1024));
    // One edit-buffer dump and nothing else.
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(edit));
    EXPECT_EQ(output.bytes().size(), 2344);
}

TEST_F(LayerLibWin, ArrowsMoveTheRowAndTheLayerStays)
{
    // The two Down keys move from row 2 to row 4, and the upper half stays chosen; send B then
    // copies program 4 of bank 0 into the edit buffer's second half.
    pick(2, 0);
    window->LayGrid()->setFocus();
    QTest::keyClick(window->LayGrid(), Qt::Key_Down);
    QTest::keyClick(window->LayGrid(), Qt::Key_Down);
    window->ButSend(1)->Clicked();
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image().mid(1024 + 300, 100), Declaration_Module::V2_PROG()[0][4].image().mid(300, 100));
}

TEST_F(LayerLibWin, ANewSourceClearsTheRowAndADismissedMenuKeepsEverything)
{
    // A new source clears the choice (the list's refill), keeping the layer last clicked.
    pick(9, 1);
    // Switching the source refills the list and clears the row, but the half chosen last is kept.
    window->ButF(2)->Clicked();
    EXPECT_EQ(window->LayGrid()->Row, -1);
    EXPECT_EQ(window->fromCurLayer, Layer::B);
    pick(8, 1);
    pick(9, 1);
    // A dismissed category menu keeps the bank, the row and the half.
    presenter.onPopUp = [](const MenuNode &, int) { return qint64(-1); };
    window->ButF(11)->Clicked();
    EXPECT_EQ(window->LayGrid()->BANK.front(), 2);
    EXPECT_EQ(window->LayGrid()->Row, 9);
    EXPECT_EQ(window->LayGrid()->LastLayer, Layer::B);
    EXPECT_EQ(window->fromCurLayer, Layer::B);
    window->ButSend(0)->Clicked();
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image().at(300), Declaration_Module::V2_PROG()[2][9].image().at(1024 + 300));

    // A category: only matching programs, counted from 1.
    presenter.onPopUp = [](const MenuNode &, int) { return qint64(5); };
    // Category 5 leaves only bank 2, program 7 in the list, numbered from 1.
    window->ButF(11)->Clicked();
    EXPECT_EQ(window->LayGrid()->Rows(), 1);
    EXPECT_EQ(window->LayGrid()->BANK, QVector<qint64>{2});
    EXPECT_EQ(window->picker()->LayGrid_GetCaption(0, 0), "1");
    // Row 9 of a one-row list is no row: the send does nothing.
    output.clear();
    // The row kept from before is 9, which lies beyond this one-row list, so nothing is sent.
    window->ButSend(0)->Clicked();
    EXPECT_TRUE(output.bytes().isEmpty());

    // A category without programs hides the list; the sends do nothing.
    presenter.onPopUp = [](const MenuNode &, int) { return qint64(20); };
    window->ButF(11)->Clicked();
    EXPECT_TRUE(window->LayGrid()->isHidden());
    window->ButSend(1)->Clicked();
    EXPECT_TRUE(output.bytes().isEmpty());
}

TEST_F(LayerLibWin, ResizeFitsWholeRows)
{
    struct Case {
        int height;
        int list;
        int sendB;
        int sendA;
    };
    // After ResizeMe the list holds only whole 46-pixel rows: 463 gives 8 rows, or 368 pixels, and
    // 100 gives no rows. Send A sits 30 pixels above send B in both cases.
    for (const Case c : {Case{100, 0, 51, 21}, Case{463, 368, 419, 389}}) {
        window->resize(348, c.height);
        window->ResizeMe();
        EXPECT_EQ(window->LayGrid()->height(), c.list) << c.height;
        EXPECT_EQ(window->ButSend(1)->y(), c.sendB) << c.height;
        EXPECT_EQ(window->ButSend(0)->y(), c.sendA) << c.height;
    }
}

TEST_F(LayerLibWin, CloseBoxHidesAndKeepsTheState)
{
    pick(3, 1);
    // Closing only hides the window; the same instance comes back with its row and half unchanged.
    window->close();
    EXPECT_NE(Layer_Lib_Win::existing(), nullptr);
    EXPECT_FALSE(window->isVisible());
    Layer_Lib_Win::showWindow();
    EXPECT_EQ(Layer_Lib_Win::instance(), window);
    EXPECT_EQ(window->LayGrid()->Row, 3);
    EXPECT_EQ(window->fromCurLayer, Layer::B);
}

// A picture for review (screenshots/copy-layers.png): bank F2, layer B of program 5 chosen.
TEST_F(LayerLibWin, PictureWithALowerHalfChosen)
{
    window->ButF(5)->Clicked();
    pick(4, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(saveScreenshot(*window, QStringLiteral("copy-layers")));
    const QImage picture = window->grab().toImage();
    EXPECT_EQ(picture.size(), QSize(348, 463));
    const QRect list = window->LayGrid()->geometry();
    // The lower half of row 4 is drawn in the highlight grey, and the upper half is not; the mask
    // removes the alpha byte.
    EXPECT_EQ(picture.pixel(list.left() + 200, list.top() + 4 * 46 + 30) & 0xFFFFFF, 0x4E4E4Eu) << "the chosen half";
    EXPECT_NE(picture.pixel(list.left() + 200, list.top() + 4 * 46 + 10) & 0xFFFFFF, 0x4E4E4Eu) << "the other half";
}
