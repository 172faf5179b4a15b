// The velocity lane, its scale, the velocity caption row and the tie row, offscreen, wired as
// the editor wires them: tie requests go to the tie row, a caption click toggles the rest
// through the velocity lane.
#include "PolyFixture.h"

#include "sequencer/SqS_CapTie_control.h"
#include "sequencer/SqS_CapVel_Control.h"
#include "sequencer/SqS_Velocity_Control.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// Masks off the alpha byte, so a pixel can be compared with a plain 0xRRGGBB constant whatever
// alpha the image stores.
QRgb laneRgb(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

// The bounding box of the text pixels (brighter than the separator) of one 30-pixel cell.
QRect textBox(const QImage &picture, int cellX)
{
    // The box starts as a null QRect and grows by uniting each bright pixel as a 1×1 rect, in
    // coordinates local to the cell. Only columns 0 to 28 are scanned, so the separator column 29
    // never counts. A cell with no pixel brighter than gray 0x60 gives an empty box, which the
    // tests read as no text.
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = cellX; x < cellX + 29; ++x)
            if (qGray(picture.pixel(x, y)) > 0x60)
                box |= QRect(x - cellX, y, 1, 1);
    return box;
}

// True only when column cellX + 29, the last of the cell, is the separator colour 0x4E4E4E on
// every row; for step 4 that is x 149.
bool hasSeparator(const QImage &picture, int cellX)
{
    for (int y = 0; y < picture.height(); ++y)
        if (laneRgb(picture, cellX + 29, y) != 0x4E4E4Eu)
            return false;
    return true;
}

// True only when all 30 columns of the cell, separator included, are the background 0x0C0C0C on
// every row, so a separator or any drawn pixel makes it false.
bool plain(const QImage &picture, int cellX)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = cellX; x < cellX + 30; ++x)
            if (laneRgb(picture, x, y) != 0x0C0C0Cu)
                return false;
    return true;
}

// A click: press and release at the same point with no modifiers.
void press(QWidget &w, int x, int y, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(&w, button, Qt::NoModifier, QPoint(x, y));
    QTest::mouseRelease(&w, button, Qt::NoModifier, QPoint(x, y));
}

} // namespace

// The three rows are members, so each test gets new widgets. In every test a step is a 30-pixel
// column, and the velocity lane's 127 rows, y 0 to 126, carry the values.
class LaneRows : public PolyFixture
{
protected:
    void SetUp() override
    {
        PolyFixture::SetUp();
        vel.resize(900, 127);
        capV.resize(900, 20);
        capT.resize(900, 20);
        vel.show();
        capV.show();
        capT.show();
        // The editor's wiring of the rows.
        QObject::connect(&capT, &SqS_CapTie_control::hasChanged, [this](qint64, qint64) {
            vel.PaintMe(Sequen_Module::Cur_Track());
            capV.PaintMe();
            capT.PaintMe(Sequen_Module::Cur_Track());
        });
        // Each velocity change refreshes the caption of just that track and step.
        QObject::connect(&vel, &SqS_Velocity_Control::ValueChanged,
                         [this](qint64 track, qint64 step, qint64) { capV.set_VelCaption(track, step, true); });
        // Records one undo entry, then reads the root's stored velocity. Above 0, it is kept in
        // TAG[step] and the lane writes 0, making a rest; at 0, the lane writes back TAG[step], or
        // 100 when TAG holds nothing. TAG is indexed by step alone, so a value saved on one track
        // is restored on another.
        QObject::connect(&capV, &SqS_CapVel_Control::ValueChanged, [this](qint64 track, qint64 step) {
            newUpdateModule::UNDO_PARAM().Add_mParams(QStringLiteral("Note Velocity"));
            const qint64 v = seq().get_Value_Vel(capV.Layer_ID, track, step);
            if (v > 0) {
                capV.TAG[size_t(step)] = v;
                vel.Set_Vel_Value(track, step, 0, true);
            } else {
                // Example: step 4 at 90 is clicked, so TAG[4] becomes 90 and the velocity 0; the
                // next click finds 0 and writes 90 back.
                vel.Set_Vel_Value(track, step, capV.TAG[size_t(step)] > 0 ? capV.TAG[size_t(step)] : 100, true);
            }
        });
    }

    // Repaints in the same order as the tie handler; the caption row takes no track argument.
    void paintAll()
    {
        vel.PaintMe(Sequen_Module::Cur_Track());
        capV.PaintMe();
        capT.PaintMe(Sequen_Module::Cur_Track());
    }

    SqS_Velocity_Control vel;
    SqS_CapVel_Control capV;
    SqS_CapTie_control capT;
};

// Each case names a step of track 2 and the bar expected in its 30-pixel cell. A single note spans
// x 8 to 21, and the first cell of a tied run starts at 8 and runs to the cell's end. Middle cells
// are filled, and the last cell stops at 21. Only cells where a note ends carry a separator.
TEST_F(LaneRows, VelocityBarsFollowTheNotesShape)
{
    setLength(Layer::A, 16);
    Sequen_Module::Cur_Track() = 2;
    note(Layer::A, 2, 0, 60, 100);                       // one step
    note(Layer::A, 2, 2, 60, 64);                        // 2-4: first, inside, last
    note(Layer::A, 2, 3, 61, 5, true);
    note(Layer::A, 2, 4, 61, 5, true);
    put(Layer::A, 2, 6, 60, 128);                        // a rest
    put(Layer::A, 2, 7, 60 + 128, 228);                  // tied to the rest
    // Step 15 is the last of 16, so its bar runs on to the cell end with no separator, while its
    // tie on step 16 lies outside and draws nothing.
    note(Layer::A, 2, 15, 60, 127);                      // runs past the end
    note(Layer::A, 2, 16, 60, 127, true);
    note(Layer::A, 2, 20, 60, 127);                      // after the end
    note(Layer::A, 1, 9, 60, 90);                        // another track
    paintAll();
    struct Case
    {
        int step;
        int barX, barW, height; // height 0: no bar
        // Whether column 29 of the cell carries the separator.
        bool separator;
    };
    const Case cases[] = {
        {0, 8, 14, 100, true}, {2, 8, 22, 64, false}, {3, 0, 30, 64, false}, {4, 0, 22, 64, true},
        {6, 0, 0, 0, false},   {7, 0, 0, 0, false},   {15, 8, 22, 127, false}, {16, 0, 0, 0, false},
        {20, 0, 0, 0, false},  {9, 0, 0, 0, false},   {1, 0, 0, 0, false},
    };
    const QImage &img = vel.BackGround;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        // x0 is the cell's left edge in the lane image; step 4 gives 120.
        const int x0 = 30 * c.step;
        EXPECT_EQ(hasSeparator(img, x0), c.separator);
        for (int x = 0; x < 29; ++x) {
            const bool inBar = c.height > 0 && x >= c.barX && x < c.barX + c.barW;
            // Row 126 is the bar's bottom: bar colour exactly inside [barX, barX + barW),
            // background elsewhere, including every column of a cell with no bar.
            EXPECT_EQ(laneRgb(img, x0 + x, 126), inBar ? 0x9A9A9Au : 0x0C0C0Cu) << x;
            if (inBar) {
                // The bar's top is at y = 127 - height, so velocity 100 reaches y 27 and y 26 must
                // be background; a 127 bar starts at y 0 and has no row above to check.
                EXPECT_EQ(laneRgb(img, x0 + x, 127 - c.height), 0x9A9A9Au);
                if (c.height < 127) {
                    EXPECT_EQ(laneRgb(img, x0 + x, 126 - c.height), 0x0C0C0Cu);
                }
            }
        }
    }
    // The scale beside the lane.
    NoteVelCntr scale;
    // The scale is grabbed on its own, 26 by 127, over a 0x423E44 background. White ticks start at
    // different x for different rows: x 16 at y 0, 21 at y 32 and 23 at y 112, each checked
    // against the background pixel just left of it.
    scale.resize(26, 127);
    const QImage s = scale.grab().toImage();
    EXPECT_EQ(laneRgb(s, 5, 5), 0x423E44u);
    EXPECT_EQ(laneRgb(s, 16, 0), 0xFFFFFFu);
    EXPECT_EQ(laneRgb(s, 15, 0), 0x423E44u);
    EXPECT_EQ(laneRgb(s, 24, 64), 0xFFFFFFu);
    EXPECT_EQ(laneRgb(s, 21, 32), 0xFFFFFFu);
    EXPECT_EQ(laneRgb(s, 20, 32), 0x423E44u);
    EXPECT_EQ(laneRgb(s, 23, 112), 0xFFFFFFu);
    EXPECT_EQ(laneRgb(s, 22, 112), 0x423E44u);
    EXPECT_EQ(laneRgb(s, 25, 64), 0x423E44u);
    EXPECT_EQ(laneRgb(s, 25, 126), 0xFFFFFFu);
}

// A press at y writes 127 - y to the note's root on track 1 and sends it at once: y 0 gives 127, y
// 126 gives 1 and y 27 gives 100. The NRPN number is 340, plus 128 for track 1, plus the root
// step. Its value is the velocity plus 128, so 127 at step 8 goes out as number 476, value 255.
TEST_F(LaneRows, VelocityPressAndDragSetTheNoteAndSendIt)
{
    setLength(Layer::A, 16);
    Sequen_Module::Cur_Track() = 1;
    note(Layer::A, 1, 4, 60, 50);
    note(Layer::A, 1, 5, 60, 9, true);
    note(Layer::A, 1, 6, 60, 9, true);
    note(Layer::A, 1, 8, 62, 70);
    paintAll();
    QSignalSpy changed(&vel, &SqS_Velocity_Control::ValueChanged);
    struct Case
    {
        const char *name;
        int x, y;
        int step;      // the root written, -1 none
        int value;
        int undoSteps; // recorded by the press
    };
    // The third case presses step 6, a tie of the note rooted at 4, and the root takes the value.
    // Repeating it finds 100 already stored, so the press records undo but sends nothing. Step 16
    // lies past the 16-step sequence and records nothing.
    const Case cases[] = {
        {"top row gives 127", 30 * 8 + 10, 0, 8, 127, 1},
        {"row 126 gives 1", 30 * 8 + 10, 126, 8, 1, 1},
        {"third step edits the root", 30 * 6 + 3, 27, 4, 100, 1},
        {"same value records but sends nothing", 30 * 6 + 3, 27, -1, 100, 1},
        {"after the sequence is refused", 30 * 16 + 3, 27, -1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        output.clear();
        changed.clear();
        // Undo entries are taken as a difference from before the press, since they pile up across
        // cases.
        const int before = newUpdateModule::UNDO_PARAM().undoCount();
        press(vel, c.x, c.y);
        EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount() - before, c.undoSteps);
        if (c.step < 0) {
            EXPECT_TRUE(output.packets().isEmpty());
            EXPECT_TRUE(changed.isEmpty());
        } else {
            EXPECT_EQ(seq().get_Value_Vel(Layer::A, 1, c.step), c.value);
            EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{340 + 128 + c.step, c.value + 128}}));
            ASSERT_EQ(changed.size(), 1);
            // The signal's second argument carries the root step, not the pressed one.
            EXPECT_EQ(changed.at(0).at(1).toLongLong(), c.step);
        }
    }
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().UndoText, QStringLiteral("Undo Note Velocity"));
    // All cells of the note show the new height, and the caption of its root.
    EXPECT_EQ(laneRgb(vel.BackGround, 30 * 6 + 5, 127 - 100), 0x9A9A9Au);
    EXPECT_EQ(laneRgb(vel.BackGround, 30 * 6 + 5, 126 - 100), 0x0C0C0Cu);

    // A drag with draw mode 0 keeps to the pressed note, to a rest below the lane.
    output.clear();
    // The press on step 4 at y 60 writes 127 - 60 = 67. The move to step 8 at y 140, below the
    // lane, stays on step 4 and clamps to 0, sent as 128, while step 8 keeps the 1 set earlier.
    QTest::mousePress(&vel, Qt::LeftButton, Qt::NoModifier, QPoint(30 * 4 + 10, 60));
    QMouseEvent move(QEvent::MouseMove, QPointF(30 * 8 + 10, 140), vel.mapToGlobal(QPointF(30 * 8 + 10, 140)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&vel, &move);
    QApplication::sendEvent(&vel, &move); // the same sample again: nothing
    QTest::mouseRelease(&vel, Qt::LeftButton, Qt::NoModifier, QPoint(30 * 8 + 10, 140));
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{340 + 128 + 4, 128 + 67}, {340 + 128 + 4, 128}}));
    EXPECT_EQ(seq().get_Value_Vel(Layer::A, 1, 8), 1);
    // Another draw mode edits the step under the pointer, after the sequence too.
    vel.Seq_SelectPenMode(1);
    output.clear();
    QTest::mousePress(&vel, Qt::LeftButton, Qt::NoModifier, QPoint(30 * 4 + 10, 60));
    QMouseEvent across(QEvent::MouseMove, QPointF(30 * 20 + 10, 30), vel.mapToGlobal(QPointF(30 * 20 + 10, 30)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&vel, &across);
    QTest::mouseRelease(&vel, Qt::LeftButton, Qt::NoModifier, QPoint(30 * 20 + 10, 30));
    // Number 340 + 128 + 20 carries 97 = 127 - 30, the height of the move.
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{340 + 128 + 4, 128 + 67}, {340 + 128 + 20, 97}}));
    // A press is the gesture's first sample: a drag back to where the last gesture ended
    // still applies.
    vel.Seq_SelectPenMode(0);
    // Presses step 4 at pressY, moves straight to dragY in the same cell and releases there.
    auto pressAndDrag = [&](int pressY, int dragY) {
        const QPoint at(30 * 4 + 10, pressY);
        const QPointF to(30 * 4 + 10, dragY);
        QTest::mousePress(&vel, Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent e(QEvent::MouseMove, to, vel.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&vel, &e);
        QTest::mouseRelease(&vel, Qt::LeftButton, Qt::NoModifier, to.toPoint());
    };
    pressAndDrag(60, 100);
    EXPECT_EQ(seq().get_Value_Vel(Layer::A, 1, 4), 27);
    // The press writes 127 - 20 = 107, so the move to y 100 is a new sample and writes 27 again,
    // although the previous gesture also ended at y 100.
    pressAndDrag(20, 100);
    EXPECT_EQ(seq().get_Value_Vel(Layer::A, 1, 4), 27);
}

// Set_Vel_Value refuses velocities outside 0..127 and steps outside 0..63, whatever its last
// argument: no signal and no output.
TEST_F(LaneRows, SetVelValueChecksItsRangeAndShowsTheStoredValue)
{
    setLength(Layer::A, 16);
    note(Layer::A, 0, 5, 60, 60);
    vel.PaintMe(0);
    QSignalSpy changed(&vel, &SqS_Velocity_Control::ValueChanged);
    for (auto [step, value] : std::initializer_list<std::pair<int, int>>{{5, 128}, {5, -1}, {64, 10}, {-1, 10}}) {
        vel.Set_Vel_Value(0, step, value, true);
        vel.Set_Vel_Value(0, step, value, false);
    }
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(output.packets().isEmpty());
    // With its last argument false, the call still signals the new 80, but nothing is sent and the
    // bar keeps the stored 60, top at y 67.
    vel.Set_Vel_Value(0, 5, 80, false);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(2).toLongLong(), 80);
    EXPECT_EQ(laneRgb(vel.BackGround, 30 * 5 + 10, 127 - 60), 0x9A9A9Au) << "the bar shows what is stored";
    EXPECT_EQ(laneRgb(vel.BackGround, 30 * 5 + 10, 126 - 60), 0x0C0C0Cu);
    EXPECT_TRUE(output.packets().isEmpty());

    // Scrolling: a 900-pixel lane shows 30 columns.
    QSignalSpy position(&vel, &SqS_Velocity_Control::PositionChanged);
    QSignalSpy maximum(&vel, &SqS_Velocity_Control::SetMaxArea);
    // A request for 40 clamps pLeft to 34; PositionChanged still carries the 40 asked for and
    // SetMaxArea the 34 limit.
    vel.SetPosition(40);
    EXPECT_EQ(vel.pLeft, 34);
    EXPECT_EQ(position.takeFirst().at(0).toLongLong(), 40);
    EXPECT_EQ(maximum.takeFirst().at(0).toLongLong(), 34);
    // Screen column 31 would be step 34 + 31 = 65, beyond the 64 steps, so its cell is bare
    // background.
    EXPECT_TRUE(plain(vel.BackGround, 30 * 31)) << "right of step 63 the background shows";
    // Screen column 0 is now step 34, which holds no note.
    EXPECT_EQ(laneRgb(vel.BackGround, 30 * 0 + 10, 126), 0x0C0C0Cu);
    vel.SetPosition(-5);
    EXPECT_EQ(vel.pLeft, 0);
    // With pLeft 0, x -29 maps to column 0 rather than -1.
    EXPECT_EQ(vel.getCol(-29), 0);
    // getValue turns a row into 127 - y clamped to 0..127: y -1 gives 127, while y 127 and 128
    // give 0.
    EXPECT_EQ(vel.getValue(-1), 127);
    EXPECT_EQ(vel.getValue(128), 0);
    EXPECT_EQ(vel.getValue(127), 0);
}

// Captions print the root's velocity in the root's cell only. A tied note's caption cell runs on
// without a separator, and its tied cells stay bare. A single-step note closes with a separator,
// rests show nothing, and more digits make a wider text box.
TEST_F(LaneRows, CaptionCellsLabelNoteStarts)
{
    setLength(Layer::A, 16);
    // Setting 16 and then 64 leaves all 64 steps inside the sequence, so step 63 gets a caption.
    setLength(Layer::A, 64);
    Sequen_Module::Cur_Track() = 3;
    note(Layer::A, 3, 4, 60, 90);
    note(Layer::A, 3, 5, 60, 90, true);
    note(Layer::A, 3, 6, 60, 90, true);
    note(Layer::A, 3, 10, 60, 7);
    put(Layer::A, 3, 12, 60, 128);
    note(Layer::A, 3, 63, 60, 127);
    paintAll();
    const QImage &img = capV.BackGround;
    EXPECT_FALSE(textBox(img, 30 * 4).isEmpty());
    EXPECT_FALSE(hasSeparator(img, 30 * 4));
    EXPECT_TRUE(plain(img, 30 * 5));
    EXPECT_TRUE(plain(img, 30 * 6));
    EXPECT_TRUE(hasSeparator(img, 30 * 10));
    EXPECT_GT(textBox(img, 30 * 4).width(), textBox(img, 30 * 10).width()) << "two digits against one";
    EXPECT_TRUE(plain(img, 30 * 12)) << "a rest";
    EXPECT_TRUE(hasSeparator(img, 30 * 63));
    EXPECT_GT(textBox(img, 30 * 63).width(), textBox(img, 30 * 4).width());
    // Text centred, its baseline at 13.
    const QRect box = textBox(img, 30 * 10);
    EXPECT_LE(box.bottom(), 13);
    EXPECT_GE(box.bottom(), 11);
    EXPECT_NEAR(box.center().x(), 14.5, 2.5);

    // upDateLen(15) differs from the length the row last drew, so it repaints and clears steps 16
    // to 63.
    setLength(Layer::A, 16);
    capV.upDateLen(15);
    for (int s = 16; s < 64; ++s)
        EXPECT_TRUE(plain(img, 30 * s)) << s;
}

// A click on a caption cell emits ValueChanged with the note's root step. The SetUp handler then
// toggles that root between its velocity and a rest through the velocity lane.
TEST_F(LaneRows, CaptionClicksToggleTheRestThroughTheVelocityLane)
{
    setLength(Layer::A, 16);
    Sequen_Module::Cur_Track() = 1;
    note(Layer::A, 1, 4, 60, 90);
    note(Layer::A, 1, 5, 60, 90, true);
    note(Layer::A, 1, 6, 60, 90, true);
    put(Layer::A, 1, 9, 60, 128);
    paintAll();
    QSignalSpy clicked(&capV, &SqS_CapVel_Control::ValueChanged);
    press(capV, 30 * 6 + 5, 10);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).at(1).toLongLong(), 4) << "a tied cell stands for the note's first step";
    EXPECT_EQ(seq().get_Value_Vel(Layer::A, 1, 4), 0);
    // The click saved the old 90 in TAG[4] before the root became a rest.
    EXPECT_EQ(capV.TAG[4], 90);
    EXPECT_TRUE(plain(capV.BackGround, 30 * 4));
    press(capV, 30 * 4 + 5, 10);
    EXPECT_EQ(seq().get_Value_Vel(Layer::A, 1, 4), 90);
    EXPECT_FALSE(textBox(capV.BackGround, 30 * 4).isEmpty());
    press(capV, 30 * 9 + 5, 10);
    EXPECT_EQ(seq().get_Value_Vel(Layer::A, 1, 9), 100) << "nothing remembered: 100";
    // TAG is shared by the tracks: a rest at step 4 on track 3 gets track 1's velocity.
    press(capV, 30 * 4 + 5, 10);
    Sequen_Module::Cur_Track() = 3;
    put(Layer::A, 3, 4, 50, 128);
    capV.PaintMe();
    press(capV, 30 * 4 + 5, 10);
    EXPECT_EQ(seq().get_Value_Vel(Layer::A, 3, 4), 90);
    // The five caption clicks so far leave five undo entries.
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), 5);
    // After the sequence: nothing.
    clicked.clear();
    // Step 20 lies past the 16-step sequence: no signal, so no undo entry.
    press(capV, 30 * 20 + 5, 10);
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), 5);

    QSignalSpy position(&capV, &SqS_CapVel_Control::PositionChanged);
    QSignalSpy maximum(&capV, &SqS_CapVel_Control::SetMaxArea);
    // 736 pixels fit 24 whole steps, so the furthest left is 64 - 24 = 40; the requested 100 is
    // clamped to it, but PositionChanged repeats 100.
    capV.resize(736, 20);
    capV.SetPosition(0, 100);
    EXPECT_EQ(capV.pLeft, 40);
    EXPECT_EQ(position.takeFirst().at(0).toLongLong(), 100);
    EXPECT_EQ(maximum.takeFirst().at(0).toLongLong(), 40);
}

// The tie row shows ON for a tied step, a small dot for an untied note and two dashes for a rest
// or an empty step.
TEST_F(LaneRows, TieCellsAndClicks)
{
    setLength(Layer::A, 16);
    Sequen_Module::Cur_Track() = 2;
    note(Layer::A, 2, 4, 60, 90);
    note(Layer::A, 2, 5, 60, 90, true);
    put(Layer::A, 2, 7, 60 + 128, 0);  // tied with velocity 0
    put(Layer::A, 2, 0, 60 + 128, 0);  // a tie on step 0
    put(Layer::A, 2, 8, 60, 128);      // a rest
    paintAll();
    const QImage &img = capT.BackGround;
    const QRect on = textBox(img, 30 * 5);
    const QRect dot = textBox(img, 30 * 4);
    const QRect dashes = textBox(img, 30 * 8);
    EXPECT_GT(on.height(), 5) << "ON";
    EXPECT_LE(dot.width(), 3) << ".";
    EXPECT_LE(dot.height(), 3);
    EXPECT_GT(dashes.width(), dashes.height()) << "--";
    EXPECT_EQ(textBox(img, 30 * 7), on) << "a tie wins over a rest";
    EXPECT_EQ(textBox(img, 30 * 0), on);
    // Cells 0, 4, 5, 8 and the last step 15 all carry the separator; every cell past the length is
    // bare.
    for (int s : {0, 4, 5, 8, 15})
        EXPECT_TRUE(hasSeparator(img, 30 * s)) << s;
    for (int s = 16; s < 64; ++s)
        EXPECT_TRUE(plain(img, 30 * s)) << s;

    QSignalSpy changedSpy(&capT, &SqS_CapTie_control::hasChanged);
    struct Click
    {
        const char *name;
        int step;
        QList<Nrpn> sent;
        int noteByte;
    };
    // Each click flips bit 128, the tie flag, of the step's note byte on track 2 and sends the new
    // byte as NRPN 276 + 256 + step: step 9 goes 0 to 128 and back, step 5 goes 188 to 60. Steps 0
    // and 16 are refused: nothing is sent and the byte stays, yet the click still records undo.
    const Click clicks[] = {
        {"untied step 9", 9, {{276 + 256 + 9, 128}}, 128},
        {"again", 9, {{276 + 256 + 9, 0}}, 0},
        {"tied step 5", 5, {{276 + 256 + 5, 60}}, 60},
        {"step 0", 0, {}, 188},
        {"after the sequence", 16, {}, 0},
    };
    int undoSteps = 0;
    for (const Click &c : clicks) {
        SCOPED_TRACE(c.name);
        output.clear();
        changedSpy.clear();
        press(capT, 30 * c.step + 5, 10);
        EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), ++undoSteps) << "every click records";
        EXPECT_EQ(sentNrpns(), c.sent);
        // hasChanged fires once for each NRPN sent.
        EXPECT_EQ(changedSpy.size(), c.sent.size());
        EXPECT_EQ(byte(noteAt(Layer::A, 2, c.step)), c.noteByte);
    }
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().UndoText, QStringLiteral("Undo Note Tie"));
    // Step 5 is now untied and shows the dot, lower than ON.
    EXPECT_TRUE(textBox(img, 30 * 5).height() < on.height()) << "step 5 shows its new state";

    // Requests from a length drag, and the range checks.
    output.clear();
    // Tying step 10 sends 128. Untying step 0, tying step 20 past the length, step 64 and tie
    // value 2 are all refused, so one NRPN is left.
    capT.Make_Change_Tie(2, 10, 1);
    capT.Make_Change_Tie(2, 0, 0);
    capT.Make_Change_Tie(2, 20, 1);
    capT.Set_TieValue(2, 64, 1, true);
    capT.Set_TieValue(2, 10, 2, true);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{276 + 256 + 10, 128}}));
    // With its last argument false, Set_TieValue writes the byte but sends nothing.
    capT.Set_TieValue(2, 11, 1, false);
    EXPECT_EQ(byte(noteAt(Layer::A, 2, 11)), 128);
    EXPECT_EQ(sentNrpns().size(), 1);

    // PaintMe shows the current track, whatever it is given.
    Sequen_Module::Cur_Track() = 1;
    // Track 1 has nothing at step 5, so the cell shows dashes although track 2 was asked for.
    capT.PaintMe(2);
    EXPECT_EQ(textBox(img, 30 * 5), dashes);

    QSignalSpy position(&capT, &SqS_CapTie_control::PositionChanged);
    capT.resize(736, 20);
    // 736 wide fits 24 steps, so 100 clamps to 40 and -5 clamps to 0.
    capT.SetPosition(1, 100);
    EXPECT_EQ(capT.pLeft, 40);
    EXPECT_EQ(position.takeFirst().at(0).toLongLong(), 100);
    capT.SetPosition(1, -5);
    EXPECT_EQ(capT.pLeft, 0);
}

// Step 3, x 90 to 119, holds a note. It stays bare after upDateLen(0) and is drawn after
// upDateLen(15), so a row repaints only when the value changes.
TEST_F(LaneRows, LengthUpdatesRepaintOnlyOnAChange)
{
    setLength(Layer::A, 16);
    note(Layer::A, 0, 3, 60, 90);
    // pLen starts at 0: a first call with 0 draws nothing.
    vel.upDateLen(0);
    capV.upDateLen(0);
    capT.upDateLen(0);
    EXPECT_TRUE(plain(vel.BackGround, 90));
    EXPECT_TRUE(plain(capV.BackGround, 90));
    EXPECT_TRUE(plain(capT.BackGround, 90));
    vel.upDateLen(15);
    capV.upDateLen(15);
    capT.upDateLen(15);
    EXPECT_FALSE(plain(vel.BackGround, 90));
    EXPECT_FALSE(plain(capV.BackGround, 90));
    EXPECT_FALSE(plain(capT.BackGround, 90));
}
