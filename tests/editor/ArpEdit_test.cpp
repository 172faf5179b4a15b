// The arpeggiator editor window offscreen: chords, shifts, loading, the drawn parameter
// controls, the ruler and how it opens and closes.
#include "editor/ArpEdit.h"

#include "app/AppParameterDisplays.h"
#include "app/Screenshots.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Prefer_Module.h"
#include "controls/ArpCap.h"
#include "controls/ArpSurf.h"
#include "controls/ArpVel.h"
#include "controls/Back_Module.h"
#include "controls/LscrollClass.h"
#include "controls/QlbVirContPainter.h"
#include "editor/EditACon.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/QlbVirCont.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using Pattern = ArpEdit::Pattern;

Pattern filled(qint64 value)
{
    Pattern p;
    p.fill(value);
    return p;
}

// Fixture: each test starts from a freshly initialised edit program with every note byte (306 +
// step) at 60 and every velocity byte (338 + step) at 90, an empty paced queue and MIDI routed to
// the recording; it ends with the editor closed and deleted and the routing undone.
class ArpEditor : public ::testing::Test
{
protected:
    // The backgrounds are chosen once for the whole suite, before any window is built.
    static void SetUpTestSuite() { Back_Module::SetEditBack(); }

    void SetUp() override
    {
        QlbVirContPainter::install();
        // The parameter table is loaded only once; a set first entry shows that an earlier test
        // already loaded it.
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        // A fresh undo store, prepared by Constructor, so no undo history carries over from one
        // test to the next.
        newUpdateModule::UNDO_PARAM() = UndoClass();
        newUpdateModule::UNDO_PARAM().Constructor();
        Declaration_Module::EVL_EDIT().INITIALIZE();
        // Steps 0..31: the tests read byte 306 + step as that step's note and byte 338 + step as
        // its velocity.
        for (int s = 0; s < 32; ++s) {
            Declaration_Module::EVL_EDIT().setByteAt(306 + s, 60);
            Declaration_Module::EVL_EDIT().setByteAt(338 + s, 90);
        }
        // The queue is emptied before the recording is attached, so nothing left from an earlier
        // test reaches this one.
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(&out);
    }

    void TearDown() override
    {
        // existing() rather than instance(), so teardown never builds a window that the test did
        // not open.
        if (ArpEdit *w = ArpEdit::existing())
            w->close();
        // Deletes whatever deleteLater has scheduled, so no window outlives the test and the next
        // instance() starts afresh.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Declaration_Module::ArpEdit_ON() = false;
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
    }

    // Opens the editor as the user would and loads pattern A into it; the recording is cleared
    // afterwards, so a test counts only what its own actions send.
    ArpEdit *open()
    {
        ArpEdit *w = ArpEdit::instance();
        w->ShowMe();
        w->SetArpeggioA();
        out.clear();
        return w;
    }

    QList<int> notesSent() const
    {
        QList<int> values;
        for (int at = 3; at < out.packets().size(); at += 4)
            values << quint8(out.packets().at(at).at(2)) + 128 * quint8(out.packets().at(at - 1).at(2));
        return values;
    }

    // Collects every packet the editor sends; SetUp routes MIDI to it and TearDown detaches it
    // before the fixture is destroyed.
    RecordingMidiOutput out;
    // The parameter changes show on the open editor, as the start-up installs it.
    AppParameterDisplays displays;
};

// Each case picks a chord number and a root note on step 0, then checks the notes the chord writes
// from step 0 onward, that an empty step is left alone, and that every step from `from` to 31
// keeps the root.
TEST_F(ArpEditor, EveryChordFromItsRoot)
{
    struct Case {
        qint64 chord;
        qint64 root;
        QList<qint64> first; // steps 0 ..
        qint64 from;         // steps from here on keep the root
    };
    // The root-127 case shows a root near the top moved down an octave: its first note is 115 =
    // 127 - 12, and the later steps also hold 115, as the check below expects for any root above
    // 126.
    const Case cases[] = {
        {0, 60, {60, 64, 60, 64}, 32},
        {1, 60, {60, 64, 67, 60, 64, 67}, 21},
        {2, 60, {60, 63, 67}, 21},
        {3, 120, {120, 115, 120, 124, 127, 120}, 25},
        {4, 60, {60, 67, 72, 75, 79}, 25},
        {5, 60, {60, 64, 67, 70}, 24},
        {6, 60, {60, 63, 67, 70}, 24},
        {7, 48, {48, 55, 58, 60, 64, 67}, 24},
        {8, 48, {48, 55, 58, 60, 63, 67}, 24},
        {1, 127, {115}, 21},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "chord " << c.chord << " root " << c.root);
        Pattern current = filled(c.root);
        // 128 is the value for a step without a note; step 9 must come back still 128.
        current[9] = 128; // a step without a note keeps it
        // An empty result means the chord has nothing to change.
        const std::optional<Pattern> result = ArpEdit::chordNotes(current, c.chord);
        ASSERT_TRUE(result);
        for (int s = 0; s < c.first.size(); ++s)
            EXPECT_EQ((*result)[size_t(s)], c.first[s]) << s;
        EXPECT_EQ((*result)[9], 128);
        for (qint64 s = c.from; s < 32; ++s)
            EXPECT_EQ((*result)[size_t(s)], c.root > 126 ? c.root - 12 : c.root) << s;
    }
    // "Major" over the whole pattern: step 20 gets 67, 21 on keep 60.
    const Pattern major = *ArpEdit::chordNotes(filled(60), 1);
    EXPECT_EQ(major[18], 60);
    EXPECT_EQ(major[19], 64);
    EXPECT_EQ(major[20], 67);
    EXPECT_EQ(major[21], 60);
    // Without a note on step 0 a chord changes nothing.
    Pattern rootless = filled(60);
    rootless[0] = 128;
    EXPECT_FALSE(ArpEdit::chordNotes(rootless, 3));
}

// A chord needs a note on step 0: with byte 306 at 128 nothing is sent, and once a root is
// restored the chord sends four packets for each of the 32 steps and writes 67 on step 20, as in
// the "Major" case above.
TEST_F(ArpEditor, AChordWithoutARootSendsNothing)
{
    Declaration_Module::EVL_EDIT().setByteAt(306, 128);
    ArpEdit *w = open();
    w->ApplyChord(1);
    EXPECT_TRUE(out.packets().isEmpty());
    Declaration_Module::EVL_EDIT().setByteAt(306, 60);
    // The window works from the pattern it loaded, so the pattern is reloaded after the byte
    // changes and before the chord is applied.
    w->SetArpeggioA();
    w->ApplyChord(1);
    EXPECT_EQ(out.packets().size(), 32 * 4);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(306 + 20), 67);
}

// shiftedPosition rotates the pattern: by 1, step 0 takes step 1's note and step 31 wraps round to
// step 0's; a shift of 0 or of a full 32 returns it unchanged.
TEST_F(ArpEditor, Shifts)
{
    Pattern notes{};
    Pattern velocities{};
    for (int s = 0; s < 32; ++s) {
        notes[size_t(s)] = 40 + s;
        velocities[size_t(s)] = 3 * s;
    }
    const Pattern by1 = ArpEdit::shiftedPosition(notes, 1);
    EXPECT_EQ(by1[0], 41);
    EXPECT_EQ(by1[31], 40);
    EXPECT_EQ(ArpEdit::shiftedPosition(notes, 32), notes);
    EXPECT_EQ(ArpEdit::shiftedPosition(notes, 0), notes);
    // +30 takes 100 out of range; back to +10 within the same visit it stays out.
    Pattern snapshot = filled(60);
    snapshot[1] = 100;
    // Shifts are taken from the snapshot: 60 + 30 = 90, while 100 + 30 = 130 is out of range and
    // becomes 128; the next call shifts 60 by 10 to 70 but keeps step 1 at 128 because it is
    // already out in the current pattern, and 60 - 61 = -1 also gives 128.
    const Pattern up30 = ArpEdit::shiftedNotes(snapshot, snapshot, 30);
    EXPECT_EQ(up30[0], 90);
    EXPECT_EQ(up30[1], 128);
    const Pattern up10 = ArpEdit::shiftedNotes(snapshot, up30, 10);
    EXPECT_EQ(up10[0], 70);
    EXPECT_EQ(up10[1], 128);
    EXPECT_EQ(ArpEdit::shiftedNotes(snapshot, snapshot, -61)[0], 128);
    Pattern v = filled(10);
    v[1] = 120;
    // Velocities are clamped rather than dropped: 10 - 20 gives 0, 120 + 20 gives 127, and 10 + 20
    // gives 30.
    EXPECT_EQ(ArpEdit::shiftedVelocities(v, -20)[0], 0);
    EXPECT_EQ(ArpEdit::shiftedVelocities(v, 20)[1], 127);
    EXPECT_EQ(ArpEdit::shiftedVelocities(v, 20)[0], 30);
}

// The note scroller rests at 50: position 51 raises every note by one (60 to 61), commits at once
// with 32 × 4 packets, and the scroller returns to 50, so the next 51 raises the notes again, to
// 62.
TEST_F(ArpEditor, AStepByTheArrowsIsCommittedAtOnce)
{
    ArpEdit *w = open();
    w->Adj_note_MouseEnter();
    w->Adj_note()->SetPosition(51); // as an arrow does: no release follows
    EXPECT_EQ(w->Adj_note()->Value, 50);
    EXPECT_EQ(out.packets().size(), 32 * 4);
    for (int s = 0; s < 32; ++s)
        EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(306 + s), 61) << s;
    // The next step starts from the pattern committed.
    out.clear();
    w->Adj_note()->SetPosition(51);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(306), 62);
    // The velocity scroller one step up adds one.
    w->Adj_Vel_MouseEnter();
    // The velocity scroller rests at 100 and counts the other way: 99 raises velocity 90 to 91,
    // then it returns to 100.
    w->Adj_Vel()->SetPosition(99);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(338), 91);
    EXPECT_EQ(w->Adj_Vel()->Value, 100);
    // The position scroller one step: every step takes its neighbour's note and velocity.
    Declaration_Module::EVL_EDIT().setByteAt(306 + 1, 70);
    w->SetArpeggioA();
    w->Adj_pos_MouseEnter();
    w->Adj_pos()->SetPosition(1);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(306), 70);
    EXPECT_EQ(w->Adj_pos()->Value, 0);
}

// Arp_Change_Notes with false only redraws: the surface shows 72 (60 up an octave) while the
// program byte stays 60 and nothing is sent; the release then commits all 32 steps, writes 72 and
// puts the scroller back at 50.
TEST_F(ArpEditor, AThumbDragPreviewsAndItsReleaseCommits)
{
    ArpEdit *w = open();
    w->Adj_note_MouseEnter();
    // During a drag the shift is only shown.
    w->BlockMe = false;
    w->Arp_Change_Notes(ArpEdit::shiftedNotes(w->nVal, w->nVal, 12), false);
    EXPECT_TRUE(out.packets().isEmpty());
    EXPECT_EQ(w->Arp_Surf()->Value[0], 72);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(306), 60);
    w->Adj_note_MouseUp();
    EXPECT_EQ(out.packets().size(), 32 * 4);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(306), 72);
    EXPECT_EQ(w->Adj_note()->Value, 50);
}

// Each step holds lowest + s % 3, so the first value is the lowest note; the expected grid offset
// follows it but stops at 92, an all-empty pattern also gives 92, and in every case the scroller
// value is 92 minus the offset (92 - 40 = 52).
TEST_F(ArpEditor, LoadingPutsTheGridOnTheLowestNote)
{
    struct Case {
        qint64 lowest;
        qint64 offset;
        qint64 scroll;
    };
    for (const Case &c : {Case{40, 40, 52}, Case{100, 92, 0}, Case{128, 92, 0}}) {
        SCOPED_TRACE(c.lowest);
        for (int s = 0; s < 32; ++s)
            Declaration_Module::EVL_EDIT().setByteAt(306 + s, c.lowest == 128 ? 128 : c.lowest + s % 3);
        ArpEdit *w = open();
        EXPECT_EQ(w->Offset, c.offset);
        EXPECT_EQ(w->Scroller()->Value, c.scroll);
        EXPECT_EQ(w->Arp_Surf()->Offset, c.offset);
    }
    // A velocity above 127 is loaded and captioned unchanged.
    Declaration_Module::EVL_EDIT().setByteAt(338 + 5, 200);
    ArpEdit *w = open();
    EXPECT_EQ(w->Arp_Vel()->Value[5], 200);
    EXPECT_EQ(w->Arp_Cap()->Cap[5], QStringLiteral("200"));
}

// The window draws parameters 132 to 136, and ParEnd is the last index into that list; FindControl
// returns the parameter under a point, or -1.
TEST_F(ArpEditor, TheDrawnControlsAndTheirHits)
{
    ArpEdit *w = open();
    EXPECT_EQ(w->CntNo, (std::vector<qint64>{132, 133, 134, 135, 136}));
    EXPECT_EQ(w->ParEnd, 4);
    struct Case {
        qint64 x, y, control;
    };
    // The cases probe the borders: at y 50, x 16 and 96 miss while 17 and 95 hit control 132; at x
    // 50, y 20 and y 100 miss.
    for (const Case &c : {Case{16, 50, -1}, Case{17, 21, 132}, Case{96, 50, -1}, Case{95, 99, 132}, Case{50, 20, -1},
                          Case{50, 100, -1}, Case{100, 70, 134}, Case{20, 110, 136}, Case{500, 500, -1}})
        EXPECT_EQ(w->FindControl(c.x, c.y), c.control) << c.x << "," << c.y;
    // Par_SetValue shows a layer-A arpeggiator change and ignores layer B's.
    Ver_2_Module::ParV[132]->setValueNS(0);
    Ver_2_Module::ParV[1156]->setValueNS(0);
    w->Par_SetValue(132, 3);
    w->Par_SetValue(1156, 2);
    EXPECT_EQ(Ver_2_Module::ParV[132]->xValue, 3);
    EXPECT_EQ(Ver_2_Module::ParV[1156]->xValue, 0);
    // The wheel goes to the control under the last move position.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 50), QPointF(40, 50), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    EXPECT_EQ(w->msX, 40);
    Prefer_Module::Pref_Control()[0] = 1;
    // Byte and parameter start equal at 2, so the turn shows up both as a change and as the two
    // staying in step.
    Declaration_Module::EVL_EDIT().setByteAt(132, 2);
    Ver_2_Module::ParV[132]->setValueNS(2);
    // Away from the user: the value goes up, shown on the window through the program model.
    QWheelEvent turn(QPointF(600, 600), QPointF(600, 600), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &turn);
    EXPECT_NE(Declaration_Module::EVL_EDIT().byteAt(132), 2);
    EXPECT_EQ(Ver_2_Module::ParV[132]->xValue, Declaration_Module::EVL_EDIT().byteAt(132));
    // With the last move over no control the wheel is not used.
    QMouseEvent away(QEvent::MouseMove, QPointF(500, 300), QPointF(500, 300), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &away);
    // The value after the first turn; a wheel over no control must leave it as it is.
    const int now = Declaration_Module::EVL_EDIT().byteAt(132);
    QApplication::sendEvent(w, &turn);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(132), now);
}

// The expected positions are 23 pixels apart within steps 1..10 and within 11..32 (8 + 9 × 23 =
// 215, 233 + 21 × 23 = 716), with only 18 between steps 10 and 11.
TEST_F(ArpEditor, TheRulerAndTheList)
{
    EXPECT_EQ(ArpEdit::rulerX(1), 8);
    EXPECT_EQ(ArpEdit::rulerX(10), 215);
    EXPECT_EQ(ArpEdit::rulerX(11), 233);
    EXPECT_EQ(ArpEdit::rulerX(32), 716);
    // Nine names, one for each chord number 0..8 used above.
    EXPECT_EQ(ArpEdit::ChordNames().size(), 9);
    ArpEdit *w = open();
    EXPECT_EQ(w->size(), QSize(ArpEdit::Width, ArpEdit::Height));
    EXPECT_EQ(w->Arp_NoteNum()->toolTip(), QStringLiteral("Click to reset"));
    // A click on a step's note caption resets it once.
    w->Arp_NoteNum_ValueChanged(4);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().byteAt(310), 128);
    EXPECT_EQ(w->Arp_NoteNum()->Cap[4], QStringLiteral("*"));
    EXPECT_EQ(out.packets().size(), 4);
    w->Arp_NoteNum_ValueChanged(4);
    EXPECT_EQ(out.packets().size(), 4);
}

// The layer panel's miniature pattern: a press on its note grid opens the editor, one on its
// velocity lane closes it again.
TEST_F(ArpEditor, AMiniPressOpensAndASecondCloses)
{
    // A panel on its own; the press at (3, 3) falls on its miniature note grid.
    EditACon panel;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel.Arp_Surf(), &press);
    EXPECT_TRUE(Declaration_Module::ArpEdit_ON());
    ASSERT_NE(ArpEdit::existing(), nullptr);
    EXPECT_TRUE(ArpEdit::existing()->isVisible());
    // The same press, sent to the velocity lane.
    QApplication::sendEvent(panel.Arp_Vel(), &press);
    EXPECT_FALSE(Declaration_Module::ArpEdit_ON());
    // The window is already gone from existing() before the deferred deletions are flushed.
    EXPECT_EQ(ArpEdit::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(out.packets().isEmpty());
}

TEST_F(ArpEditor, ScreenshotWithAChord)
{
    // Varied velocities for the picture: step 0 gives 40, step 1 gives 63, step 4 gives 40 + 92 %
    // 88 = 44, and none goes above 40 + 87 = 127.
    for (int s = 0; s < 32; ++s)
        Declaration_Module::EVL_EDIT().setByteAt(338 + s, 40 + (s * 23) % 88);
    Declaration_Module::EVL_EDIT().setByteAt(306 + 27, 128);
    ArpEdit *w = open();
    w->ApplyChord(5); // "Major 7" on 60
    ASSERT_TRUE(saveScreenshot(*w, QStringLiteral("arpeggiator-major7")));
    const QImage picture = w->grab().toImage();
    EXPECT_EQ(picture.size(), QSize(ArpEdit::Width, ArpEdit::Height));
    // The chord puts 64 on step 1 (60, 64, 67, 70 in the case table), and the two caption parts
    // together read "E5".
    EXPECT_EQ(w->Arp_NoteNum()->Cap[1] + w->Arp_NoteNum()->CapNu[1], QStringLiteral("E5"));
    EXPECT_EQ(w->Arp_NoteNum()->Cap[27], QStringLiteral("*"));
}

} // namespace
