/*
 * Exercises UndoClass against the fixture's edit buffer. Each recording stores a 2048-byte
 * snapshot of the buffer in DATA_U, taken before the change that follows it, with a caption in
 * Description. Add_Param merges consecutive recordings of the same parameter, and Add_Once merges
 * consecutive recordings with the same key, while Add_Data and Add_mParams always record. Loading
 * a whole program, a reset, or an undo that empties the store ends a merge. Function_Undo and
 * Function_Redo move snapshots between the two stores and write, show and send them, and each
 * change of the menu texts reaches the listeners.
 */
#include "ProgramFixture.h"

#include <QStringList>

#include "core/midi/Ver2Sysex.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"

namespace {

constexpr int Cutoff = ProgramLayout::Cutoff;       // "CUTOFF"
constexpr int Resonance = ProgramLayout::Resonance; // "RESONANCE"

} // namespace

class UndoTest : public ProgramFixture
{
protected:
    // Loaded once for the suite unless ParV already holds an entry; the knob steps below are
    // expected to be captioned CUTOFF and RESONANCE.
    static void SetUpTestSuite()
    {
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
    }

    // What a parameter control does: record, then write the new value.
    void turn(int index, int value)
    {
        // Recording before writing makes the snapshot hold the old value, which is what undo
        // brings back.
        undo().Add_Param(index);
        edit().setByteAt(index, value);
    }

    // An always-recorded step that changes the edit buffer afterwards.
    void step(const QString &caption, int byte, int value)
    {
        undo().Add_Data(caption);
        edit().setByteAt(byte, value);
    }
};

TEST_F(UndoTest, OneKnobTurnIsOneStep)
{
    edit().setByteAt(Cutoff, 10);
    for (int v = 11; v <= 40; ++v)
        turn(Cutoff, v);
    // Thirty consecutive turns of one parameter merge into one step whose snapshot holds 10, the
    // value before the first turn.
    EXPECT_EQ(undo().undoCount(), 1);
    EXPECT_EQ(undo().UndoText, QStringLiteral("Undo CUTOFF"));
    undo().Function_Undo();
    EXPECT_EQ(edit().byteAt(Cutoff), 10);
}

TEST_F(UndoTest, KnobsInTurnAreSeparateSteps)
{
    turn(Cutoff, 1);
    turn(Resonance, 2);
    turn(Cutoff, 3);
    // Alternating parameters break the merging, so each change of parameter starts a new step.
    EXPECT_EQ(undo().undoCount(), 3);
    EXPECT_EQ(undo().Description[0], QStringLiteral("CUTOFF"));
    EXPECT_EQ(undo().Description[1], QStringLiteral("RESONANCE"));
    EXPECT_EQ(undo().Description[2], QStringLiteral("CUTOFF"));
}

TEST_F(UndoTest, OtherRecordingsDoNotBreakAKnobTurn)
{
    turn(Cutoff, 1);
    step(QStringLiteral("Paste LFO"), 60, 1);
    turn(Cutoff, 2);
    // The second Cutoff turn still merges into the first despite the Paste LFO step between them,
    // while the undo text follows the latest step.
    EXPECT_EQ(undo().undoCount(), 2);
    EXPECT_EQ(undo().UndoText, QStringLiteral("Undo Paste LFO"));
}

TEST_F(UndoTest, TrimDropsTheTwentyOldestAndKeepsCaptions)
{
    for (int k = 0; k < 100; ++k)
        step(QStringLiteral("step %1").arg(k), 300, k);
    EXPECT_EQ(undo().undoCount(), 100);
    // Up to 101 steps are kept as they are; the 102nd triggers the trim, which drops the 20
    // oldest: 102 − 20 = 82.
    step(QStringLiteral("step 100"), 300, 100);
    EXPECT_EQ(undo().undoCount(), 101);
    step(QStringLiteral("step 101"), 300, 101);
    ASSERT_EQ(undo().undoCount(), 82);
    EXPECT_EQ(undo().DATA_U.size(), 82 * 2048);
    // Slot k holds step k + 20, whose snapshot was taken while byte 300 held the previous step's
    // value, k + 19; slot 0 is step 20 with 19.
    for (int k = 0; k < 82; ++k) {
        EXPECT_EQ(undo().Description[k], QStringLiteral("step %1").arg(k + 20)) << k;
        // Each snapshot was taken before its own step's change.
        EXPECT_EQ(quint8(undo().DATA_U[k * 2048 + 300]), k + 19) << k;
    }
    EXPECT_EQ(undo().UndoText, QStringLiteral("Undo step 101"));

    // Undo walks back through the kept steps with their own captions.
    undo().Function_Undo();
    // Undoing step 101 restores its snapshot, in which byte 300 is 100.
    EXPECT_EQ(edit().byteAt(300), 100);
    EXPECT_EQ(undo().UndoText, QStringLiteral("Undo step 100"));
    EXPECT_EQ(undo().RedoText, QStringLiteral("Redo step 101"));
}

TEST_F(UndoTest, UndoTextsByNumberOfStoredSteps)
{
    struct Case { int stored; const char *undoText; const char *redoText; };
    // After one undo from n stored steps, the redo text names the last step and the undo text
    // names the step below it (index n − 2). With one step left (n = 2) or none (n = 1), the undo
    // caption is empty. Byte 500 comes back to n − 1, the value before the last step.
    const Case cases[] = {
        {1, "Undo ", "Redo c0"},
        {2, "Undo ", "Redo c1"},
        {3, "Undo c1", "Redo c2"},
        {5, "Undo c3", "Redo c4"},
    };
    for (const auto &c : cases) {
        undo() = UndoClass();
        edit().SetData(image(0));
        edit().setByteAt(500, 0);
        for (int k = 0; k < c.stored; ++k)
            step(QStringLiteral("c%1").arg(k), 500, k + 1);
        undo().Function_Undo();
        EXPECT_EQ(undo().undoCount(), c.stored - 1);
        EXPECT_EQ(undo().UndoText, QString::fromLatin1(c.undoText)) << c.stored;
        EXPECT_EQ(undo().RedoText, QString::fromLatin1(c.redoText)) << c.stored;
        EXPECT_EQ(edit().byteAt(500), c.stored - 1) << c.stored;
    }
}

TEST_F(UndoTest, UndoRestoresShowsAndSendsTheSnapshot)
{
    turn(Cutoff, 99);
    const QByteArray before = image(0);
    undo().Function_Undo();
    EXPECT_EQ(edit().image(), before);
    EXPECT_EQ(lastShown, before);
    // The restore is sent as one whole edit-buffer dump of the snapshot.
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(before));
    EXPECT_EQ(undo().redoCount(), 1);
}

TEST_F(UndoTest, UndoThenRedoThenUndo)
{
    turn(Cutoff, 50);
    turn(Resonance, 60);
    const QByteArray afterBoth = edit().image();
    undo().Function_Undo();
    EXPECT_EQ(edit().byteAt(Resonance), quint8(image(0)[Resonance]));
    EXPECT_EQ(edit().byteAt(Cutoff), 50);

    undo().Function_Redo();
    EXPECT_EQ(edit().image(), afterBoth);
    EXPECT_EQ(undo().undoCount(), 2);
    EXPECT_EQ(undo().redoCount(), 0);
    // With the redo store empty, the redo text keeps its prefix with an empty caption.
    EXPECT_EQ(undo().UndoText, QStringLiteral("Undo RESONANCE"));
    EXPECT_EQ(undo().RedoText, QStringLiteral("Redo "));

    undo().Function_Undo();
    EXPECT_EQ(edit().byteAt(Resonance), quint8(image(0)[Resonance]));
    EXPECT_EQ(edit().byteAt(Cutoff), 50);
    undo().Function_Undo();
    EXPECT_EQ(edit().image(), image(0));
    // Two undos put both steps in the redo store; redoing once then names RESONANCE as the next
    // redo.
    EXPECT_EQ(undo().redoCount(), 2);
    undo().Function_Redo();
    EXPECT_EQ(undo().RedoText, QStringLiteral("Redo RESONANCE"));
    EXPECT_EQ(edit().byteAt(Cutoff), 50);
}

TEST_F(UndoTest, NewRecordingAfterUndoEmptiesRedo)
{
    turn(Cutoff, 1);
    turn(Resonance, 2);
    undo().Function_Undo();
    ASSERT_EQ(undo().redoCount(), 1);
    turn(Resonance, 3);
    EXPECT_EQ(undo().redoCount(), 0);
    // A new recording clears the redo store, and its text becomes Can't Redo without the trailing
    // space that ResetTotal leaves.
    EXPECT_EQ(undo().RedoText, QStringLiteral("Can't Redo"));
    const QByteArray now = edit().image();
    undo().Function_Redo();
    EXPECT_EQ(edit().image(), now);
}

TEST_F(UndoTest, EmptyStoresDoNothing)
{
    QStringList texts;
    undo().addMenuTextListener([&](const QString &u, const QString &r) { texts << u + "|" + r; });
    undo().Function_Undo();
    undo().Function_Redo();
    // Undo and redo on empty stores notify no listener, send nothing and redraw nothing.
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(displayed, 0);
    EXPECT_EQ(edit().image(), image(0));
}

TEST_F(UndoTest, ResetTotalEmptiesBothStoresOnce)
{
    turn(Cutoff, 1);
    turn(Resonance, 2);
    undo().Function_Undo();
    undo().ResetTotal();
    EXPECT_EQ(undo().undoCount(), 0);
    EXPECT_EQ(undo().redoCount(), 0);
    EXPECT_EQ(undo().UndoText, QStringLiteral("Can't Undo "));
    EXPECT_EQ(undo().RedoText, QStringLiteral("Can't Redo "));
    const QByteArray now = edit().image();
    undo().Function_Undo();
    undo().Function_Redo();
    EXPECT_EQ(edit().image(), now);

    // A second reset changes nothing until something is recorded again.
    int notified = 0;
    undo().addMenuTextListener([&](const QString &, const QString &) { ++notified; });
    undo().ResetTotal();
    // A ResetTotal with both stores already empty notifies no listener.
    EXPECT_EQ(notified, 0);

    // The parameter changed last before the reset records a step again.
    turn(Resonance, 3);
    EXPECT_EQ(undo().undoCount(), 1);
    EXPECT_EQ(undo().UndoText, QStringLiteral("Undo RESONANCE"));
    undo().ResetTotal();
    // Two notifications: one from recording the step and one from this reset.
    EXPECT_EQ(notified, 2);
}

TEST_F(UndoTest, ResetKeepsRedoAndRestoresPlainTexts)
{
    turn(Cutoff, 1);
    turn(Resonance, 2);
    undo().Function_Undo();
    undo().Reset();
    EXPECT_EQ(undo().undoCount(), 0);
    // Reset empties only the undo store; the redo step survives and the texts go back to a bare
    // Undo and Redo.
    EXPECT_EQ(undo().redoCount(), 1);
    EXPECT_EQ(undo().UndoText, QStringLiteral("Undo"));
    EXPECT_EQ(undo().RedoText, QStringLiteral("Redo"));
}

TEST_F(UndoTest, KeyedRecordingsAndWhatBreaksThem)
{
    const QString env = QStringLiteral("Envelope");
    // Add_Once merges consecutive recordings with the same key. Another key, a reset, or an undo
    // that empties the store starts a new step, while Add_mParams steps in between do not break
    // the merge.
    undo().Add_Once(114, env);
    undo().Add_Once(114, env);
    EXPECT_EQ(undo().undoCount(), 1) << "same handle twice";

    undo().Add_Once(214, env);
    EXPECT_EQ(undo().undoCount(), 2) << "another handle";

    undo().Add_Once(11, QStringLiteral("Pad Changes"));
    undo().Add_Once(214, env);
    EXPECT_EQ(undo().undoCount(), 4) << "another keyed recording came between";

    undo().ResetTotal();
    undo().Add_Once(214, env);
    EXPECT_EQ(undo().undoCount(), 1) << "a reset came between";

    undo().Function_Undo();   // empties the store
    undo().Add_Once(214, env);
    EXPECT_EQ(undo().undoCount(), 1) << "an undo that emptied the store came between";

    undo().Add_mParams(QStringLiteral("Note Tie"));
    undo().Add_mParams(QStringLiteral("Note Tie"));
    EXPECT_EQ(undo().undoCount(), 3) << "unkeyed recordings always record";
    undo().Add_Once(214, env);
    EXPECT_EQ(undo().undoCount(), 3) << "unkeyed recordings do not break a keyed one";
}

TEST_F(UndoTest, LoadingAProgramStartsANewStepForTheSameKnob)
{
    turn(Cutoff, 1);
    const QByteArray loaded = image(9);
    // Loading a program with SetData breaks the knob merge, so undo stops at the loaded image.
    edit().SetData(loaded);          // a program loaded into the edit buffer
    turn(Cutoff, 2);
    ASSERT_EQ(undo().undoCount(), 2);
    undo().Function_Undo();
    EXPECT_EQ(edit().image(), loaded) << "undo goes back to the loaded program, not past it";
}

TEST_F(UndoTest, EveryWholeReplacementOfTheEditBufferCounts)
{
    const V2_program other = [] { V2_program p; p.SetData(image(3)); return p; }();
    const std::function<void()> loads[] = {
        [&] { edit().CopyFrom(other); },
        [&] { edit().CopyFromStr(image(4)); },
        [&] { edit().INITIALIZE(); },
        [&] { edit().setSysexDat(other.Format_Program_ROM(0, 1)); },
        [&] { edit() = other; },
    };
    for (const auto &load : loads) {
        undo() = UndoClass();
        edit().SetData(image(0));
        undo().Add_Once(114, QStringLiteral("Envelope"));
        turn(Cutoff, 1);
        load();
        undo().Add_Once(114, QStringLiteral("Envelope"));
        turn(Cutoff, 2);
        // Each whole replacement breaks both merges, so the two Envelope recordings and the two
        // Cutoff turns make four steps.
        EXPECT_EQ(undo().undoCount(), 4);
    }
}

TEST_F(UndoTest, ReplacingAnotherProgramLeavesTheUndoStoreAlone)
{
    turn(Cutoff, 1);
    V2_program slot;
    slot.SetData(image(5));
    // Copying into a program other than the edit buffer does not break the Cutoff merge.
    slot.CopyFrom(edit());
    turn(Cutoff, 2);
    EXPECT_EQ(undo().undoCount(), 1);
}

TEST_F(UndoTest, MenusHearEveryTextChange)
{
    QStringList texts;
    const int id = undo().addMenuTextListener([&](const QString &u, const QString &r) { texts << u + "|" + r; });
    turn(Cutoff, 1);
    undo().Function_Undo();
    undo().ResetTotal();
    undo().removeMenuTextListener(id);
    turn(Cutoff, 2);
    ASSERT_FALSE(texts.isEmpty());
    // The first text after recording pairs the caption with a bare Redo. The undo leaves an empty
    // undo caption and names CUTOFF for redo. The reset's texts come last because the listener is
    // removed before the second turn.
    EXPECT_EQ(texts.first(), QStringLiteral("Undo CUTOFF|Redo"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Undo |Redo CUTOFF")));
    EXPECT_EQ(texts.last(), QStringLiteral("Can't Undo |Can't Redo "));
}
