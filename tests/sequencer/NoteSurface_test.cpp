// The note surface offscreen, wired as the editor wires it: tie requests go to the tie row's
// Make_Change_Tie, and a tie change or a deletion rebuilds the surface.
#include "PolyFixture.h"

#include "sequencer/SqS_CapTie_control.h"
#include "sequencer/SqS_Surface_Control.h"
#include "support/FakeMenuPresenter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>

namespace {

// Drops the alpha byte for 0xRRGGBB comparisons.
QRgb noteRgb(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

} // namespace

class NoteSurface : public PolyFixture
{
protected:
    void SetUp() override
    {
        PolyFixture::SetUp();
        // Each popup's item texts are added to menus, and each popup uses up one answer: true
        // picks the first item's tag, false gives -1. With no answers left or no items, the menu
        // is dismissed.
        presenter.onPopUp = [this](const MenuNode &root, int) -> qint64 {
            for (const MenuNode &item : root.children)
                menus << item.text;
            if (answers.isEmpty() || root.children.empty())
                return -1;
            const bool choose = answers.takeFirst();
            return choose ? *root.children.front().tag : -1;
        };
        // Tie requests from length drags go to the tie row; its hasChanged and the surface's
        // Update both rebuild the surface.
        QObject::connect(&surf, &SqS_Surface_Control::TieHasChanged,
                         [this](qint64 track, qint64 step, qint64 tie) { ties.Make_Change_Tie(track, step, tie); });
        QObject::connect(&ties, &SqS_CapTie_control::hasChanged, [this](qint64, qint64) { surf.SET_SURFACE(); });
        QObject::connect(&surf, &SqS_Surface_Control::Update, [this](Layer, qint64) { surf.SET_SURFACE(); });
        surf.show();
    }

    void TearDown() override
    {
        PolyFixture::TearDown();
    }

    void send(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(x, y), surf.mapToGlobal(QPointF(x, y)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&surf, &e);
    }
    void pressAt(int x, int y, Qt::MouseButton button = Qt::LeftButton) { send(QEvent::MouseButtonPress, x, y, button, button); }
    void dragTo(int x, int y) { send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton); }
    void releaseAt(int x, int y) { send(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton); }
    void hover(int x, int y) { send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton); }

    // Pixel position of (step, note) on the surface at its scroll position.
    int xOf(int step) const { return int((step - surf.pLeft) * 30); }
    int yOf(int note) const { return int((127 - note - surf.pTop) * 10); }

    SqS_Surface_Control surf;
    SqS_CapTie_control ties;
    QStringList menus;
    QList<bool> answers;
    FakeMenuPresenter presenter;
};

TEST_F(NoteSurface, GeometryAndScrolling)
{
    // 904 by 333 is cut down to whole 30 by 10 cells, 900 by 330.
    surf.ResizeSurf(904, 333);
    EXPECT_EQ(surf.size(), QSize(900, 330));
    // A width of 20 and a height of 9 are refused: the size stays 900 by 330.
    surf.ResizeSurf(20, 400);
    surf.ResizeSurf(600, 9);
    EXPECT_EQ(surf.size(), QSize(900, 330));
    EXPECT_EQ(surf.BSURF.size(), QSize(900, 330));
    // 900 pixels show 30 of 64 steps and 330 show 33 of 128 rows, so the limits are 34 and 95.
    EXPECT_EQ(surf.Max_HOR(), 34);
    EXPECT_EQ(surf.Max_VER(), 95);

    struct Rows
    {
        qint64 top, y, row;
    };
    // getRow gives 127 - (pTop + y / 10): y 15 at top 0 is 126, y 329 at top 27 is 68. y -10 gives
    // 128 unclamped, while top 95 with y 2000 clamps to 0.
    for (const Rows c : {Rows{0, 0, 127}, Rows{0, 9, 127}, Rows{0, 15, 126}, Rows{0, 329, 95}, Rows{27, 0, 100},
                         Rows{27, 329, 68}, Rows{0, -10, 128}, Rows{95, 2000, 0}}) {
        surf.pTop = c.top;
        EXPECT_EQ(surf.getRow(c.y), c.row) << c.top << "/" << c.y;
    }
    struct Cols
    {
        qint64 left, x, col;
    };
    // getCol gives pLeft + x / 30, at most 63: x 30 from 4 is 5, x 5000 stays at 63, x -30 from 4
    // is 3.
    for (const Cols c : {Cols{4, 29, 4}, Cols{4, 30, 5}, Cols{34, 899, 63}, Cols{34, 5000, 63}, Cols{4, -30, 3}}) {
        surf.pLeft = c.left;
        EXPECT_EQ(surf.getCol(c.x), c.col) << c.left << "/" << c.x;
    }

    QSignalSpy position(&surf, &SqS_Surface_Control::PositionChanged);
    QSignalSpy maximum(&surf, &SqS_Surface_Control::SetMaxArea);
    // Left 40 clamps to 34 and top 5 is kept; PositionChanged repeats the three values asked for,
    // and SetMaxArea carries the limits.
    surf.SetPosition(2, 40, 5, true);
    EXPECT_EQ(surf.pLeft, 34);
    EXPECT_EQ(surf.pTop, 5);
    ASSERT_EQ(position.size(), 1);
    EXPECT_EQ(position.at(0), (QVariantList{qint64(2), qint64(40), qint64(5)}));
    EXPECT_EQ(maximum.at(0), (QVariantList{qint64(34), qint64(95)}));
    surf.SetPosition(0, -3, -8, false);
    EXPECT_EQ(surf.pLeft, 0);
    EXPECT_EQ(surf.pTop, 0);
    // Wider than the 64 columns: the first step stays 0.
    surf.ResizeSurf(2000, 330);
    EXPECT_LT(surf.Max_HOR(), 0);
    surf.SetPosition(0, 10, 0, true);
    EXPECT_EQ(surf.pLeft, 0);

    // The wheel: the sign of the vertical delta.
    QSignalSpy wheel(&surf, &SqS_Surface_Control::WheelScroll);
    // Deltas of 360 and -120 give 1 and -1, so only the sign counts; a purely horizontal delta
    // gives 0.
    for (QPoint delta : {QPoint(0, 360), QPoint(0, -120), QPoint(120, 0)}) {
        QWheelEvent e(QPointF(5, 5), surf.mapToGlobal(QPointF(5, 5)), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&surf, &e);
    }
    ASSERT_EQ(wheel.size(), 3);
    EXPECT_EQ(wheel.at(0).at(0).toLongLong(), 1);
    EXPECT_EQ(wheel.at(1).at(0).toLongLong(), -1);
    EXPECT_EQ(wheel.at(2).at(0).toLongLong(), 0);
}

TEST_F(NoteSurface, NotePixelsColoursAndTheRangeHighlight)
{
    // 1920 by 1280 shows all 64 steps and 128 rows, so pixel positions need no scroll offset.
    surf.ResizeSurf(1920, 1280);
    setLength(Layer::A, 16);
    Sequen_Module::Cur_Track() = 0;
    note(Layer::A, 0, 3, 60, 100);
    note(Layer::A, 1, 8, 60, 64);
    note(Layer::A, 1, 9, 10, 5, true); // drawn with the root's note and velocity
    note(Layer::A, 1, 10, 10, 5, true);
    put(Layer::A, 2, 12, 70, 128);     // a rest root ...
    put(Layer::A, 2, 13, 70 + 128, 228); // ... and its tie: nothing drawn
    note(Layer::A, 3, 14, 80, 1);
    note(Layer::A, 4, 14, 80, 127);    // the same cell, a later track
    note(Layer::A, 5, 16, 90, 100);    // after the last step
    surf.SET_SURFACE();
    const QImage &img = surf.BSURF;
    // Track 0 is drawn in a red hue and tracks 1 to 3 in blue, brighter with higher velocity: blue
    // 129 at 1, 192 at 64, 228 at 100.
    const QColor current = SqS_Surface_Control::Track_Color(0, 100);
    EXPECT_EQ(current, QColor(228, 14, 55));
    EXPECT_EQ(SqS_Surface_Control::Track_Color(1, 100), QColor(14, 14, 228));
    EXPECT_EQ(SqS_Surface_Control::Track_Color(0, 1), QColor(129, 63, 253));
    EXPECT_EQ(SqS_Surface_Control::Track_Color(3, 1), QColor(63, 63, 129));
    EXPECT_EQ(SqS_Surface_Control::Track_Color(0, 127), QColor(255, 0, 1));
    EXPECT_EQ(SqS_Surface_Control::Track_Color(2, 64), QColor(32, 32, 192));
    // Step 3, note 60: x 92-118, y 672-678.
    EXPECT_EQ(noteRgb(img, 92, 672), current.rgb() & 0xFFFFFF);
    EXPECT_EQ(noteRgb(img, 118, 678), current.rgb() & 0xFFFFFF);
    EXPECT_EQ(noteRgb(img, 91, 675), 0x68645Bu);
    EXPECT_EQ(noteRgb(img, 119, 675), 0x68645Bu);
    EXPECT_EQ(noteRgb(img, 100, 671), 0x68645Bu);
    EXPECT_EQ(noteRgb(img, 100, 679), 0x68645Bu);
    EXPECT_EQ(noteRgb(img, 90, 675), 0x2D2B26u) << "grid line";
    // A tied note: one bar from 2 px into step 8 to 28 px into step 10, on the root's row.
    const QRgb other = SqS_Surface_Control::Track_Color(1, 64).rgb() & 0xFFFFFF;
    for (int x : {242, 268, 269, 270, 299, 300, 328})
        EXPECT_EQ(noteRgb(img, x, yOf(60) + 5), other) << x;
    EXPECT_EQ(noteRgb(img, 329, yOf(60) + 5), 0x68645Bu);
    EXPECT_EQ(noteRgb(img, 305, yOf(10) + 5), 0x504C46u) << "the tied steps' own notes are not drawn";
    // Rests draw nothing, also through their ties.
    EXPECT_EQ(noteRgb(img, 375, yOf(70) + 5), 0x504C46u);
    EXPECT_EQ(noteRgb(img, 405, yOf(70) + 5), 0x504C46u);
    // The later track shows on top.
    EXPECT_EQ(noteRgb(img, 430, yOf(80) + 5), SqS_Surface_Control::Track_Color(4, 127).rgb() & 0xFFFFFF);
    // After the last step nothing is drawn.
    EXPECT_EQ(noteRgb(img, 490, yOf(90) + 5), 0x504C46u);

    // The functions' range, tinted by a full rebuild; a column repaint removes it there.
    seq().SeqFunStart = 4;
    seq().SeqFunEnd = 7;
    surf.HasStepsSelected = true;
    surf.SET_SURFACE();
    const QRgb plain = noteRgb(surf.PAP, 5, 1000);
    for (int s = 4; s <= 7; ++s) {
        EXPECT_NE(noteRgb(img, 30 * s + 5, 1000), plain) << s;
        EXPECT_NE(noteRgb(img, 30 * s + 5, 1), noteRgb(surf.PAP, 5, 1)) << s;
    }
    EXPECT_EQ(noteRgb(img, 30 * 8 + 5, 1000), plain);
    EXPECT_EQ(noteRgb(img, 30 * 3 + 5, 1000), plain);
    // Repainting column 5 alone draws it without the tint, while column 6 keeps it.
    surf.PaintSurface_Col(5);
    EXPECT_EQ(noteRgb(img, 30 * 5 + 5, 1000), plain);
    EXPECT_NE(noteRgb(img, 30 * 6 + 5, 1000), plain);

    // Scrolled: columns and rows move with pLeft and pTop.
    surf.ResizeSurf(900, 330);
    surf.SetPosition(0, 2, 50, true);
    EXPECT_EQ(noteRgb(surf.BSURF, (3 - 2) * 30 + 5, (127 - 60 - 50) * 10 + 4), current.rgb() & 0xFFFFFF);
}

// A press sets Drag_Type: 3 for a note body, which transposes and records undo at once; 5 for the
// edge zone at the end of a note's last cell, which records nothing on the press; 0 for a miss.
// The current track is reset to 0 first, so the expected track shows which note was hit.
TEST_F(NoteSurface, PressesFindNotesAndEdgesAndTheTopNoteWins)
{
    surf.ResizeSurf(900, 330);
    surf.SetPosition(0, 0, 27, true); // notes 100 down to 68
    setLength(Layer::A, 32);
    note(Layer::A, 2, 4, 90, 80);
    note(Layer::A, 5, 4, 90, 60);
    note(Layer::A, 1, 10, 80, 70);
    note(Layer::A, 1, 11, 80, 70, true);
    surf.SET_SURFACE();
    Sequen_Module::Cur_Track() = 0;

    struct Case
    {
        const char *name;
        int x, y;
        qint64 dragType;
        qint64 track;
        int undoSteps;
    };
    // Row tops: with pTop 27, y90 is 100 and y80 is 200.
    const int y90 = yOf(90);
    const int y80 = yOf(80);
    // Step 4 holds note 90 on tracks 2 and 5, and the later track 5 wins. The edge zone starts
    // between 20 and 22 pixels into the last cell.
    const Case cases[] = {
        {"the top note of two", xOf(4) + 5, y90 + 5, 3, 5, 1},
        {"3 px below the row", xOf(10) + 10, y80 + 13, 3, 1, 1},
        {"4 px below the row misses", xOf(10) + 10, y80 + 15, 0, 1, 0},
        {"first pixel column of a cell misses", xOf(10), y80 + 5, 0, 1, 0},
        {"a tied cell hits its note", xOf(11) + 5, y80 + 5, 3, 1, 1},
        {"edge zone of the last cell", xOf(11) + 22, y80 + 5, 5, 1, 0},
        {"20 px into the last cell transposes", xOf(11) + 20, y80 + 5, 3, 1, 1},
        {"edge zone of the top note", xOf(4) + 25, y90 + 5, 5, 5, 0},
        {"empty cell", xOf(20) + 5, y80 + 5, 0, 5, 0},
        {"beside the notes", xOf(4) + 5, -1, 0, 5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Sequen_Module::Cur_Track() = 0;
        const int before = newUpdateModule::UNDO_PARAM().undoCount();
        pressAt(c.x, c.y);
        releaseAt(c.x, c.y);
        EXPECT_EQ(surf.Drag_Type, c.dragType);
        if (c.dragType != 0) {
            EXPECT_EQ(Sequen_Module::Cur_Track(), c.track);
        }
        EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount() - before, c.undoSteps);
    }
    EXPECT_TRUE(output.packets().isEmpty()) << "presses alone change nothing";
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().UndoText, QStringLiteral("Undo Transpose Note"));

    // The pointer over an edge shows the sizing cursor, elsewhere the arrow and an empty text.
    QSignalSpy text(&surf, &SqS_Surface_Control::TextOutput);
    // Over the edge, the sizing cursor and no TextOutput; over the body, the arrow and one empty
    // TextOutput.
    hover(xOf(11) + 25, y80 + 5);
    EXPECT_EQ(surf.cursor().shape(), Qt::SizeHorCursor);
    EXPECT_TRUE(text.isEmpty());
    hover(xOf(11) + 5, y80 + 5);
    EXPECT_EQ(surf.cursor().shape(), Qt::ArrowCursor);
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text.at(0).at(0).toString(), QString());

    // A note whose first step is scrolled out: neither body nor edge is hit.
    surf.SetPosition(0, 11, 27, true);
    pressAt(xOf(11) + 5, y80 + 5);
    EXPECT_EQ(surf.Drag_Type, 0);
    pressAt(xOf(11) + 25, y80 + 5);
    EXPECT_EQ(surf.Drag_Type, 0);
}

// Transposing moves only the root's note byte. Each new row sends one NRPN for root step 8 and,
// with previews on, stops the old pitch and starts the new one.
TEST_F(NoteSurface, TransposeDragsSendOneNrpnPerNewRowAndPreviewTheNewPitch)
{
    surf.ResizeSurf(900, 330);
    surf.SetPosition(0, 0, 60, true); // notes 67 down to 35
    setLength(Layer::B, 16);
    surf.Layer_ID = Layer::B;
    model().PlayNotes_Enabled = true;
    Sequen_Module::Cur_Track() = 2;
    note(Layer::B, 2, 8, 60, 90);
    note(Layer::B, 2, 9, 60, 90, true);
    note(Layer::B, 2, 10, 60, 90, true);
    note(Layer::B, 2, 11, 60, 90, true);
    surf.SET_SURFACE();
    QSignalSpy changed(&surf, &SqS_Surface_Control::ValueChanged);

    // The press on tied step 11 finds root 8 and sounds note 60 at the note's velocity 90.
    pressAt(xOf(11) + 5, yOf(60) + 5); // on a tied step
    EXPECT_EQ(surf.Drag_Type, 3);
    dragTo(xOf(11) + 8, yOf(60) + 5); // the pressed cell: the pitch sounds, nothing is written
    dragTo(xOf(11) + 8, yOf(61) + 5);
    dragTo(xOf(5) + 8, yOf(61) + 5);  // same row, other column: nothing
    dragTo(xOf(5) + 8, yOf(62) + 5);
    // The jump from 62 to 66 sends a single NRPN, not one per row crossed.
    dragTo(xOf(5) + 8, yOf(66) + 5);
    releaseAt(xOf(5) + 8, yOf(66) + 5);
    // 2324, plus 256 for track 2, plus root step 8, makes 2588, sent as high byte 20 and low byte
    // 28.
    const int nrpn = 2324 + 256 + 8;
    // An NRPN is four controller messages on channel 1: 99 and 98 set the number's high and low 7
    // bits, 6 and 38 the value's.
    auto nrpnPackets = [](int number, int value) {
        return QList<QByteArray>{QByteArray("\xB0\x63", 2) + char(number / 128), QByteArray("\xB0\x62", 2) + char(number % 128),
                                 QByteArray("\xB0\x06", 2) + char(value / 128), QByteArray("\xB0\x26", 2) + char(value % 128)};
    };
    auto on = [](int n) { return QByteArray("\x90", 1) + char(n) + char(90); };
    auto off = [](int n) { return QByteArray("\x80", 1) + char(n) + char(0); };
    QList<QByteArray> expected{on(60)};
    expected += nrpnPackets(nrpn, 61);
    expected += QList<QByteArray>{off(60), on(61)};
    expected += nrpnPackets(nrpn, 62);
    expected += QList<QByteArray>{off(61), on(62)};
    expected += nrpnPackets(nrpn, 66);
    // The release stops the last previewed pitch.
    expected += QList<QByteArray>{off(62), on(66), off(66)};
    EXPECT_EQ(output.packets(), expected);
    EXPECT_EQ(byte(noteAt(Layer::B, 2, 8)), 66);
    EXPECT_EQ(byte(noteAt(Layer::B, 2, 11)), 60 + 128) << "tied steps keep their bytes";
    // ValueChanged fires once per NRPN, and the whole drag is one undo entry.
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), 1);
    // The redrawn note sits on its new row across all four columns.
    for (int s = 8; s <= 11; ++s)
        EXPECT_EQ(noteRgb(surf.BSURF, xOf(s) + 15, yOf(66) + 5), SqS_Surface_Control::Track_Color(2, 90).rgb() & 0xFFFFFF) << s;

    // With the preview off nothing but the NRPN goes out.
    model().PlayNotes_Enabled = false;
    output.clear();
    pressAt(xOf(8) + 5, yOf(66) + 5);
    dragTo(xOf(8) + 5, yOf(64) + 5);
    releaseAt(xOf(8) + 5, yOf(64) + 5);
    // Only the one NRPN for 64 goes out, with no note-on or note-off.
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{nrpn, 64}}));
}

// Root 4 on track 3 has ties on 5 and 6, and b_NoteLength counts the two ties. Dragging the end
// edge sets or clears tie flags so the note ends at the pointer's step. Each request goes through
// the tie row's Make_Change_Tie.
TEST_F(NoteSurface, LengthDragsTieAndUntieThroughTheTieRow)
{
    surf.ResizeSurf(900, 330);
    surf.SetPosition(0, 0, 50, true);
    setLength(Layer::A, 16);
    Sequen_Module::Cur_Track() = 3;
    note(Layer::A, 3, 4, 70, 90);
    note(Layer::A, 3, 5, 70, 90, true);
    note(Layer::A, 3, 6, 70, 90, true);
    surf.SET_SURFACE();
    // Tie values of steps 4 to 15, so index 0 is the root.
    auto tiesOf = [&] {
        QList<int> list;
        for (int s = 4; s <= 15; ++s)
            list.append(seq().get_Value_Tie(Layer::A, 3, s));
        return list;
    };
    QSignalSpy requests(&surf, &SqS_Surface_Control::TieHasChanged);
    pressAt(xOf(6) + 25, yOf(70) + 5);
    ASSERT_EQ(surf.Drag_Type, 5);
    EXPECT_EQ(surf.b_NoteLength, 2);
    // To step 9: ties 7, 8 and 9 are added, one request each.
    dragTo(xOf(9) + 10, yOf(70) + 5);
    EXPECT_EQ(tiesOf(), (QList<int>{0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(requests.size(), 3);
    // Back to step 5: ties 6 to 9 are cleared.
    dragTo(xOf(5) + 10, yOf(70) + 5);
    EXPECT_EQ(tiesOf(), (QList<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Left of the root, the tie on 5 goes too, leaving a single-step note.
    dragTo(xOf(2) + 10, yOf(70) + 5);
    EXPECT_EQ(tiesOf(), (QList<int>(12, 0)));
    // To step 20: ties stop at 15, the last of 16 steps.
    dragTo(xOf(20) + 10, yOf(70) + 5);
    releaseAt(xOf(20) + 10, yOf(70) + 5);
    EXPECT_EQ(tiesOf(), (QList<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})) << "ties stop at the last step";
    EXPECT_EQ(seq().get_Value_Tie(Layer::A, 3, 16), 0);
    // The whole drag is one undo entry.
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), 1);
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().UndoText, QStringLiteral("Undo Change Note Tie"));
    // Every change went out as the step's note byte.
    const QList<Nrpn> sent = sentNrpns();
    ASSERT_FALSE(sent.isEmpty());
    // The last change ties step 15 on track 3: number 276 + 384 + 15, value 128, the tie flag over
    // note 0.
    EXPECT_EQ(sent.back(), (Nrpn{276 + 384 + 15, 128}));
    // The whole note is drawn to step 15.
    EXPECT_EQ(noteRgb(surf.BSURF, xOf(15) + 15, yOf(70) + 5), SqS_Surface_Control::Track_Color(3, 90).rgb() & 0xFFFFFF);
}

TEST_F(NoteSurface, MenusCreateAndDeleteNotes)
{
    surf.ResizeSurf(900, 330);
    surf.SetPosition(0, 0, 50, true); // notes 77 down to 45
    setLength(Layer::A, 16);
    Sequen_Module::Cur_Track() = 0;
    surf.SET_SURFACE();

    // Create on an empty cell of the current track.
    answers = {true};
    // The menu names note 60 and the step counted from 1. Choosing it creates note 60 with
    // velocity byte 228 on track 0, sent as NRPNs 276 + 2 and 340 + 2.
    pressAt(xOf(2) + 5, yOf(60) + 5, Qt::RightButton);
    EXPECT_EQ(menus, QStringList{"Create note C5 on Step 3"});
    EXPECT_EQ(byte(noteAt(Layer::A, 0, 2)), 60);
    EXPECT_EQ(byte(velAt(Layer::A, 0, 2)), 228);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{276 + 2, 60}, {340 + 2, 228}}));
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().UndoText, QStringLiteral("Undo Create a Note"));
    EXPECT_EQ(surf.Drag_Type, 0);

    // Dismissed: nothing.
    menus.clear();
    output.clear();
    answers = {false};
    // Dismissed: no output, and still only the first undo entry.
    pressAt(xOf(3) + 5, yOf(62) + 5, Qt::RightButton);
    EXPECT_EQ(menus, QStringList{"Create note D5 on Step 4"});
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), 1);

    // The current track is taken at that step: the note goes to the first free track; with
    // unison on, the question comes first.
    Sequen_Module::Cur_Track() = 0;
    note(Layer::A, 1, 2, 50, 90);
    edit().setByteAt(123, 1);
    menus.clear();
    // The first answer creates and the second dismisses the unison question, so nothing is written
    // on track 2.
    answers = {true, false};
    pressAt(xOf(2) + 5, yOf(65) + 5, Qt::RightButton);
    EXPECT_EQ(menus, (QStringList{"Create note F5 on Step 3", "Unison Mode ON - Create anyway?"}));
    EXPECT_EQ(byte(velAt(Layer::A, 2, 2)), 0) << "dismissed: nothing created";
    menus.clear();
    answers = {true, true};
    output.clear();
    // Track 0 holds the note made at step 2 and track 1 the one just put there, so the note goes
    // to track 2, offset 256, which becomes current.
    pressAt(xOf(2) + 5, yOf(65) + 5, Qt::RightButton);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{276 + 256 + 2, 65}, {340 + 256 + 2, 228}}));
    EXPECT_EQ(Sequen_Module::Cur_Track(), 2);
    // All six tracks taken: the menu opens and choosing does nothing.
    for (int t = 3; t < 6; ++t)
        note(Layer::A, t, 2, 40 + t, 90);
    Sequen_Module::Cur_Track() = 0;
    output.clear();
    menus.clear();
    answers = {true};
    // All six tracks hold step 2, so the menu opens once and choosing it sends nothing.
    pressAt(xOf(2) + 5, yOf(70) + 5, Qt::RightButton);
    EXPECT_EQ(menus.size(), 1);
    EXPECT_TRUE(output.packets().isEmpty());
    // After the sequence: no menu.
    menus.clear();
    // Step 20 is past the length: no popup at all.
    pressAt(xOf(20) + 5, yOf(60) + 5, Qt::RightButton);
    EXPECT_TRUE(menus.isEmpty());

    // Delete from a tied step: the root becomes a rest, the ties stay.
    note(Layer::A, 4, 8, 55, 90);
    note(Layer::A, 4, 9, 55, 90, true);
    note(Layer::A, 4, 10, 55, 90, true);
    surf.SET_SURFACE();
    QSignalSpy update(&surf, &SqS_Surface_Control::Update);
    output.clear();
    menus.clear();
    answers = {true};
    // The menu names the pressed step 11 (index 10), but the delete writes velocity byte 128 to
    // root 8 of track 4, number 340 + 512 + 8. The ties on 9 and 10 stay, Update fires once and
    // track 4 becomes current.
    pressAt(xOf(10) + 5, yOf(55) + 5, Qt::RightButton);
    EXPECT_EQ(menus, QStringList{"Delete note G4 on Step 11"});
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{340 + 512 + 8, 128}}));
    EXPECT_EQ(seq().get_Value_Tie(Layer::A, 4, 9), 1);
    EXPECT_EQ(update.size(), 1);
    EXPECT_EQ(Sequen_Module::Cur_Track(), 4);
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().UndoText, QStringLiteral("Undo Delete Note"));

    // The delete menu also opens on step 0 of track 1.
    note(Layer::A, 0, 0, 60, 90);
    surf.SET_SURFACE();
    menus.clear();
    answers = {true};
    // Step index 0 of track 0 still opens the delete menu, and the note's velocity becomes 0.
    pressAt(xOf(0) + 5, yOf(60) + 5, Qt::RightButton);
    EXPECT_EQ(menus, QStringList{"Delete note C5 on Step 1"});
    EXPECT_EQ(seq().get_Value_Vel(Layer::A, 0, 0), 0);
}
