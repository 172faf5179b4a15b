// The "Sequencer Edit" window: loading a track, note entry from received notes and the piano,
// the current step, the transposition arrows and the sliders, and its window kind.
#include "SequencerFixture.h"

#include "app/AppReceiveTargets.h"
#include "controls/GrandPiano_Class.h"
#include "sequencer/SeqEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>

// Before each test, bytes 172 to 187, the 16 steps of layer A track 3, are filled with 10 to 25.
// Teardown closes any open editor and flushes deferred deletes, so the next test gets a new
// window.
class StepEditor : public SequencerFixture
{
protected:
    void SetUp() override
    {
        SequencerFixture::SetUp();
        for (int s = 0; s < 16; ++s)
            edit().setByteAt(140 + 32 + s, 10 + s); // track 3 of layer A
    }

    void TearDown() override
    {
        if (SeqEdit *w = SeqEdit::existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SequencerFixture::TearDown();
    }

    // The window loaded on a track, as the gated window's EDIT loads it.
    SeqEdit *load(Layer layer, qint64 track)
    {
        // ShowMe makes the window if needed and loads the track. Clearing output afterwards means
        // each test sees only the packets its own actions cause.
        SeqEdit::instance()->ShowMe(layer, track);
        SeqEdit *w = SeqEdit::existing();
        EXPECT_NE(w, nullptr);
        output.clear();
        return w;
    }

    // Received note-ons reach the step editor through these, as in the program.
    AppReceiveTargets receiveTargets;
};

// instance() sets the module's SeqEdit_Win flag. The window has a fixed size (minimum equals
// maximum), a content area of 870 x 422 below the window's own offset, and no maximize button.
TEST_F(StepEditor, ANewWindowAndItsControls)
{
    SeqEdit *w = SeqEdit::instance();
    EXPECT_TRUE(Gate_Module::SeqEdit_Win());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Sequencer Edit"));
    EXPECT_EQ(w->content()->size(), QSize(870, 422));
    EXPECT_EQ(w->height(), 422 + w->content()->y());
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w->OfsKey()->currentText(), QStringLiteral("NONE"));
    EXPECT_TRUE(w->AutoI()->isChecked());
    EXPECT_EQ(w->transp, 0);
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(w->SlidS(s)->value(), 0);
    EXPECT_EQ(w->SlidS(0)->geometry(), QRect(81, 21, 16, 153));
    EXPECT_EQ(w->SlidS(14)->x(), 727);
    EXPECT_EQ(w->SlidS(15)->x(), 772);
    EXPECT_EQ(w->ButS(4)->geometry(), QRect(254, 186, 40, 19));
    EXPECT_EQ(w->ButN(15)->geometry(), QRect(763, 206, 40, 19));
    EXPECT_EQ(w->GrandP()->geometry(), QRect(57, 250, 754, 92));
    EXPECT_EQ(w->ButO(1)->geometry(), QRect(815, 252, 20, 90));
    EXPECT_EQ(w->PushButton1()->geometry(), QRect(755, 393, 80, 20));
    EXPECT_EQ(w->OfsKey()->geometry(), QRect(99, 368, 72, 20));
    EXPECT_EQ(w->AutoI()->geometry(), QRect(42, 398, 11, 11));
    EXPECT_EQ(w->GrandP()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w->SlidS(3)->focusPolicy(), Qt::StrongFocus);
    // Neither Return nor Escape presses "OK".
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SeqEdit::existing(), w);
    // "OK" closes it; notes no longer reach it.
    w->PushButton1()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Gate_Module::SeqEdit_Win());
    receiveTargets.ChangeByKey(60);
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(StepEditor, LoadingShowsTheStoredValuesAndSendsNothing)
{
    // Bytes 1180 to 1195 are layer B track 2. The editor shows values above 127 as 127, so 200
    // shows as 127. Each slider is inverted: its value is 127 minus the shown value, so 60 gives
    // 67.
    const int stored[16] = {0, 60, 125, 126, 127, 200, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int s = 0; s < 16; ++s)
        edit().setByteAt(1164 + 16 + s, stored[s]);
    SeqEdit *w = SeqEdit::instance();
    // Step 5 is made current before loading to show that ShowMe resets Cur_Pos to 0.
    w->ChangeStepNo(5);
    w->ShowMe(Layer::B, 1);
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(w->Cur_Pos, 0);
    EXPECT_EQ(w->L_ID, Layer::B);
    EXPECT_EQ(w->SeqN, 1);
    const int shown[6] = {0, 60, 125, 126, 127, 127};
    const int slider[6] = {127, 67, 2, 1, 0, 0};
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(w->StepVal[s], shown[s]) << s;
        EXPECT_EQ(w->SlidS(s)->value(), slider[s]) << s;
    }
    EXPECT_TRUE(w->GrandP()->KON[30]) << "the key of 60 shows pressed";
    // The 127 shown for step 5 is not written back; the byte keeps its 200.
    EXPECT_EQ(edit().byteAt(1164 + 16 + 5), 200) << "loading writes nothing back";
}

// The cases fit written = 2 × (note + 12 × (row − 4)), and a value is written only within 0 to
// 126. Row 4 with note 60 gives 120. Row 0 with note 48 gives 0, and note 47 would be negative, so
// nothing is written. Row 8 with note 0 gives 96. Row 5 with note 51 gives 126. Each write sends
// NRPN 224 + step.
TEST_F(StepEditor, ReceivedNotesFillTheCurrentStepAndMoveOn)
{
    SeqEdit *w = load(Layer::A, 2);
    const auto note = [this](int key) { receiveTargets.ChangeByKey(key); };
    struct Case
    {
        int row; // key offset row
        int note;
        int written; // -1: unchanged
    };
    const Case cases[] = {{4, 60, 120}, {4, 63, 126}, {4, 64, -1}, {0, 48, 0}, {0, 47, -1}, {8, 0, 96}, {5, 51, 126}};
    qint64 step = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        w->OfsKey()->setCurrentIndex(c.row);
        output.clear();
        const int before = edit().byteAt(172 + int(step));
        note(c.note);
        EXPECT_EQ(edit().byteAt(172 + int(step)), c.written >= 0 ? c.written : before);
        EXPECT_EQ(sentNrpns(), (c.written >= 0 ? QList<Nrpn>{{int(224 + step), c.written}} : QList<Nrpn>{}));
        ++step;
        EXPECT_EQ(w->Cur_Pos, step) << "the current step moves on either way";
    }
    // Step 16 wraps to step 1; unticked, the current step stays.
    w->ChangeStepNo(15);
    note(30);
    EXPECT_EQ(w->Cur_Pos, 0);
    w->AutoI()->setChecked(false);
    note(31);
    EXPECT_EQ(w->Cur_Pos, 0);
    EXPECT_EQ(edit().byteAt(172), 2 * (31 + 12 * 1));
    // No selected row gives the offset -5.
    w->OfsKey()->setCurrentIndex(-1);
    EXPECT_EQ(w->KeyOffset, -5);
}

TEST_F(StepEditor, PianoKeysAndTheOctaveButtons)
{
    SeqEdit *w = load(Layer::A, 2);
    w->AutoI()->setChecked(false);
    struct Case
    {
        int transp;
        qint64 key;
        int written; // -1 unchanged
        bool advances;
    };
    // A piano key plus 12 × transp is doubled the same way. With shift 5, key 0 writes 120 and key
    // 4 would give 128, so nothing is written but the step still advances. From key 68 up, with
    // shift 5, the step neither changes nor advances. With shift 0, key 71 still advances.
    const Case cases[] = {{0, 0, 0, true},      {0, 63, 126, true},  {0, 64, -1, true},  {0, 71, -1, true},
                          {5, 0, 120, true},    {5, 3, 126, true},   {5, 4, -1, true},   {5, 67, -1, true},
                          {5, 68, -1, false},   {5, 71, -1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("transp %1 key %2").arg(c.transp).arg(c.key).toStdString());
        w->transp = c.transp;
        // Every case ticks AutoI again and puts 77 back into step 4 and its StepVal, so each case
        // starts from the same state.
        w->AutoI()->setChecked(true);
        w->ChangeStepNo(3);
        edit().setByteAt(175, 77);
        w->StepVal[3] = 77;
        output.clear();
        w->GrandP_Key_ON(c.key);
        EXPECT_EQ(edit().byteAt(175), c.written >= 0 ? c.written : 77);
        EXPECT_EQ(output.packets().isEmpty(), c.written < 0);
        EXPECT_EQ(w->Cur_Pos, c.advances ? 4 : 3);
    }
    // The octave buttons keep the shift within 0 to 5.
    w->transp = 0;
    // At shift 0 the down button leaves transp at 0 but still records the press in ButO_Down, and
    // the release clears it. Eight presses of the up button stop at 5.
    w->ButO_MouseDown(0);
    EXPECT_EQ(w->transp, 0);
    EXPECT_TRUE(w->ButO_Down[0]);
    w->ButO_MouseUp(0);
    EXPECT_FALSE(w->ButO_Down[0]);
    for (int i = 0; i < 8; ++i)
        w->ButO_MouseDown(1);
    EXPECT_EQ(w->transp, 5);
}

TEST_F(StepEditor, TranspositionGuardsAndSliders)
{
    SeqEdit *w = load(Layer::A, 2);
    struct Case
    {
        const char *arrow;
        int extreme; // step 0 holds it, the others 50
        bool moves;
        int delta;
    };
    // Every arrow moves all 16 steps or none; step 0 holds the extreme value and the others hold
    // 50. Semitone up moves from 124 but not from 125, 126 or 127. Octave up moves from 112 but
    // not from 113. Octave down needs 13 or more, semitone down needs 1 or more, and 127 still
    // moves down.
    const Case cases[] = {
        {"S up", 124, true, 1},   {"S up", 125, false, 1},  {"S up", 126, false, 1},  {"S up", 127, false, 1},
        {"O up", 112, true, 12},  {"O up", 113, false, 12}, {"O down", 13, true, -12}, {"O down", 12, false, -12},
        {"S down", 1, true, -1},  {"S down", 0, false, -1}, {"S down", 127, true, -1}, {"O down", 127, true, -12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.arrow) + " " + std::to_string(c.extreme));
        for (int s = 0; s < 16; ++s)
            edit().setByteAt(172 + s, s == 0 ? c.extreme : 50);
        // ShowMe reloads the window from the buffer that was just reseeded before each arrow is
        // pressed.
        w->ShowMe(Layer::A, 2);
        output.clear();
        const QString arrow = QString::fromLatin1(c.arrow);
        if (arrow == "S up")
            w->TransS_Up();
        else if (arrow == "S down")
            w->TransS_Down();
        else if (arrow == "O up")
            w->TransO_Up();
        else
            w->TransO_Down();
        for (int s = 0; s < 16; ++s) {
            const int before = s == 0 ? c.extreme : 50;
            EXPECT_EQ(edit().byteAt(172 + s), c.moves ? before + c.delta : before) << s;
        }
        EXPECT_EQ(sentNrpns().size(), c.moves ? 16 : 0);
        EXPECT_EQ(w->Cur_Pos, 0) << "sliders set from code leave the current step";
    }
    // A slider at the top writes 127 and makes its step current.
    output.clear();
    // Slider 6 at 0 writes 127 − 0 = 127 to byte 172 + 6, sends NRPN 224 + 6 = 230 and makes step
    // 6 current. The sliders set by ShowMe above did not change the current step.
    w->SlidS(6)->setValue(0);
    EXPECT_EQ(w->Cur_Pos, 6);
    EXPECT_EQ(edit().byteAt(178), 127);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{230, 127}}));
}
