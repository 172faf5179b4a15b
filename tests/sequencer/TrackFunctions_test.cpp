/*
 * Checks the poly sequencer's track functions on the edit image: range setters bounding
 * SeqFunStart and SeqFunEnd, transposition, pattern and step fills, rotations and shifts, range
 * and whole-track resets, and copy and paste of a 128-byte track record. Each test writes bytes
 * through fixture helpers such as put, note and setLength, sets the range on seq(), calls one
 * function and reads note and velocity bytes back, mostly from case tables. A randomized test runs
 * every function on random images and asserts that only the chosen track's record changes. Most
 * tests also require that nothing is sent to the output.
 */
#include "PolyFixture.h"

#include "sequencer/PolySeq_Functions_Module.h"
#include "support/FakeSequencerWindows.h"

#include <QRandomGenerator>
#include <QStringList>

#include <functional>

using TrackFunctions = PolyFixture;

namespace {

// Notes of a track's steps first..last, for tables.
QList<int> notes(int layer, int track, int first, int last)
{
    QList<int> list;
    // Layer A's track records start at byte 256 and layer B's at 1280, 128 bytes per track with
    // the note bytes first; for example layer B, track 3, step 8 reads byte 1280 + 384 + 8 = 1672.
    for (int s = first; s <= last; ++s)
        list.append(Declaration_Module::EVL_EDIT().byteAt((layer > 0 ? 1280 : 256) + 128 * track + s));
    return list;
}

// Same walk as notes() but 64 bytes further into each record, where the velocity bytes sit: layer
// A, track 1, step 0 is byte 320 + 128 = 448.
QList<int> velocities(int layer, int track, int first, int last)
{
    QList<int> list;
    for (int s = first; s <= last; ++s)
        list.append(Declaration_Module::EVL_EDIT().byteAt((layer > 0 ? 1344 : 320) + 128 * track + s));
    return list;
}

} // namespace

// Fun_set_Range_L moves the start and Fun_set_Range_R the end; each clamps the step into
// 0..length-1 of the given layer and drags the other end along so start never passes end, e.g. a
// start of 10 over an end of 4 gives the range 10-10.
TEST_F(TrackFunctions, RangeSettersBoundBothEndsAndShowTheRangeOnAnOpenWindow)
{
    int shown = 0;
    FakeSequencerWindows windows;
    windows.showStepsSelected = [&] { ++shown; };
    // A length of 16 makes 15 the highest step the setters allow, which is why both 40 and 70 end
    // at 15.
    setLength(Layer::A, 16);
    struct Case
    {
        const char *name;
        qint64 start, end;
        bool left;
        qint64 step;
        qint64 startAfter, endAfter;
    };
    const Case cases[] = {
        {"start below 0", 3, 9, true, -5, 0, 9},
        {"end past 63", 0, 3, false, 70, 0, 15},
        {"end past the last step", 0, 3, false, 40, 0, 15},
        {"start pulls the end up", 0, 4, true, 10, 10, 10},
        {"end pulls the start down", 6, 12, false, 2, 2, 2},
        {"start past the last step", 0, 4, true, 30, 15, 15},
        {"plain start", 2, 12, true, 5, 5, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seq().SeqFunStart = c.start;
        seq().SeqFunEnd = c.end;
        if (c.left)
            seq().Fun_set_Range_L(Layer::A, c.step);
        else
            seq().Fun_set_Range_R(Layer::A, c.step);
        EXPECT_EQ(seq().SeqFunStart, c.startAfter);
        EXPECT_EQ(seq().SeqFunEnd, c.endAfter);
    }
    EXPECT_EQ(shown, 0) << "a closed window is not reached";
    // Only once SeqWin_P_ON is set do the setters call showStepsSelected, once per setter call.
    Seqen_Module::SeqWin_P_ON() = true;
    seq().Fun_set_Range_R(Layer::A, 7);
    seq().Fun_set_Range_L(Layer::A, 1);
    EXPECT_EQ(shown, 2);

    // The layer chooses whose length bounds the range.
    setLength(Layer::B, 64);
    // Layer B's length of 64 bounds this call, not layer A's 16, so 70 clamps to 63.
    seq().Fun_set_Range_R(Layer::B, 70);
    EXPECT_EQ(seq().SeqFunEnd, 63);

    // No step inside the sequence: both ends stay at 0.
    setLength(Layer::A, 0);
    seq().SeqFunStart = 4;
    seq().SeqFunEnd = 9;
    // With length 0 the allowed range shrinks to step 0 alone, so both setters put start and end
    // at 0 whatever step is asked.
    seq().Fun_set_Range_L(Layer::A, 3);
    EXPECT_EQ(seq().SeqFunStart, 0);
    EXPECT_EQ(seq().SeqFunEnd, 0);
    seq().Fun_set_Range_R(Layer::A, 3);
    EXPECT_EQ(seq().SeqFunStart, 0);
    EXPECT_EQ(seq().SeqFunEnd, 0);
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(TrackFunctions, TransposeFoldsOnceAndLeavesTiesAndRestsAlone)
{
    setLength(Layer::A, 16);
    struct Case
    {
        int noteByte, velByte;
        qint64 semitones;
        int noteAfter;
    };
    // Notes leaving the range fold by one octave only: 120 + 1 = 121 comes back to 109, 0 - 1 to
    // 11, 115 + 12 = 127 to 115, and a stored 127 with 0 semitones also ends at 115. A note byte
    // with bit 128 (tied) or a velocity byte of exactly 128 (a rest) keeps its note, and the
    // velocity byte stays as it was in every case.
    const Case cases[] = {
        {120, 228, 1, 109}, {0, 228, -1, 11}, {115, 228, 12, 115}, {5, 228, -12, 5}, {60, 228, 12, 72},
        {60 + 128, 228, 5, 60 + 128}, // tied
        {60, 128, 5, 60},             // rest
        {127, 200, 0, 115},           // a stored 127 folds too
    };
    // Each case sits on its own step k of track 2 and is transposed alone with a one-step range,
    // so cases cannot disturb one another.
    for (int k = 0; k < int(std::size(cases)); ++k)
        put(Layer::A, 2, k, cases[k].noteByte, cases[k].velByte);
    put(Layer::A, 2, 20, 60, 228); // after the last step: no note
    seq().SeqFunStart = 0;
    seq().SeqFunEnd = 20;
    for (int k = 0; k < int(std::size(cases)); ++k) {
        seq().SeqFunStart = k;
        seq().SeqFunEnd = k;
        seq().PS_ApplyTranspose(Layer::A, 2, cases[k].semitones);
        EXPECT_EQ(byte(noteAt(Layer::A, 2, k)), cases[k].noteAfter) << k;
        EXPECT_EQ(byte(velAt(Layer::A, 2, k)), cases[k].velByte) << k;
    }
    // The range 15-20 reaches past the last step (15): step 20 lies outside the sequence and keeps
    // its note 60.
    seq().SeqFunStart = 15;
    seq().SeqFunEnd = 20;
    seq().PS_ApplyTranspose(Layer::A, 2, 3);
    EXPECT_EQ(byte(noteAt(Layer::A, 2, 20)), 60);
}

TEST_F(TrackFunctions, PatternFillsWalkThePatternOverUntiedSteps)
{
    struct Case
    {
        const char *name;
        StepPattern pattern;
        std::function<void()> prepare;
        QList<int> notesAfter;
    };
    auto eightNotes = [] {
        for (int s = 0; s < 8; ++s)
            note(Layer::A, 1, s, 60, 90);
    };
    // The base is the note of the range's first step, even a rest's (70 in the last case); each
    // untied step in turn takes base plus the next pattern entry, wrapping round, while a tied
    // step keeps its byte and uses no entry: with step 2 tied, steps 3-7 read 67, 60, 64, 67, 60.
    // A sum above 120 falls back to the base and one below 0 gives 0 (60 + 61 and 60 - 70), an
    // empty pattern adds 0, and entries past the range are not reached.
    const Case cases[] = {
        {"major over eight notes", {0, 4, 7}, eightNotes, {60, 64, 67, 60, 64, 67, 60, 64}},
        {"tied third step", {0, 4, 7}, [&] { eightNotes(); note(Layer::A, 1, 2, 50, 90, true); },
         {60, 64, 50 + 128, 67, 60, 64, 67, 60}},
        {"above 120 gives the base", {0, 61, -70}, [] { for (int s = 0; s < 8; ++s) note(Layer::A, 1, s, 60, 90); },
         {60, 60, 0, 60, 60, 0, 60, 60}},
        {"one entry", {5}, eightNotes, {65, 65, 65, 65, 65, 65, 65, 65}},
        {"empty pattern is 0", {}, eightNotes, {60, 60, 60, 60, 60, 60, 60, 60}},
        {"longer than the range", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, eightNotes, {60, 61, 62, 63, 64, 65, 66, 67}},
        {"base from a rest", {0, 2}, [] {
             for (int s = 0; s < 8; ++s)
                 note(Layer::A, 1, s, 40, 90);
             put(Layer::A, 1, 0, 70, 128);
         }, {70, 72, 70, 72, 70, 72, 70, 72}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a zero image so notes left by the previous case cannot leak in.
        edit().SetData(QByteArray(2048, '\0'));
        setLength(Layer::A, 16);
        c.prepare();
        // Steps 1-7 hold notes in every case, so their velocity bytes must come through unchanged;
        // step 0 is a rest in the last case.
        const QList<int> velsBefore = velocities(0, 1, 1, 7);
        seq().SeqFunStart = 0;
        seq().SeqFunEnd = 7;
        seq().PS_ApplyRiffSeqence(Layer::A, 1, c.pattern);
        EXPECT_EQ(notes(0, 1, 0, 7), c.notesAfter);
        EXPECT_EQ(velocities(0, 1, 1, 7), velsBefore) << "existing notes keep their velocities";
    }
    // Rests become notes of velocity 100 with the length bit; a rest's velocity bits stay.
    edit().SetData(QByteArray(2048, '\0'));
    // PS_ApplySteps over 0-6 with a length of 4: step 0 gives the base 60, the pattern {0, 1} then
    // alternates 61 and 60, and step 1 keeps its tie bit while its note becomes 61. Velocity 0 and
    // the bare 128 both become 228, that is 128 + 100, while step 6's 77 only gains the 128 bit,
    // giving 205.
    setLength(Layer::A, 4);
    put(Layer::A, 3, 0, 60, 0);
    put(Layer::A, 3, 1, 60 + 128, 0);
    put(Layer::A, 3, 2, 60, 128);
    put(Layer::A, 3, 6, 60, 77); // after the last step, with velocity bits
    seq().SeqFunStart = 0;
    seq().SeqFunEnd = 6;
    seq().PS_ApplySteps(Layer::A, 3, {0, 1});
    EXPECT_EQ(notes(0, 3, 0, 6), (QList<int>{60, 61 + 128, 60, 61, 60, 61, 60}));
    EXPECT_EQ(velocities(0, 3, 0, 6), (QList<int>{228, 228, 228, 228, 228, 228, 128 + 77}));
    // On track 1 such rests join the sequence.
    edit().SetData(QByteArray(2048, '\0'));
    setLength(Layer::A, 4);
    seq().SeqFunStart = 2;
    seq().SeqFunEnd = 9;
    // On track index 0 a fill whose range ends at 9 moves the sequence length from 4 to 9.
    seq().PS_ApplySteps(Layer::A, 0, {0});
    EXPECT_EQ(seq().SequencerLen(Layer::A, 0), 9);
}

TEST_F(TrackFunctions, RotationsAndShiftsMoveWholeSteps)
{
    // Steps 0-7 hold A..H: note 1..8 + 100, velocity bytes 11..18 with length bits; step 0
    // and step 4 carry tie bits.
    auto prepare = [] {
        edit().SetData(QByteArray(2048, '\0'));
        // Step s holds note 40 + s, with tie bit 128 added on steps 0 and 4, and velocity byte 128
        // + s, across all 64 steps so steps past a range can be checked.
        for (int s = 0; s < 64; ++s)
            put(Layer::A, 2, s, 40 + s + (s == 0 || s == 4 ? 128 : 0), 128 + s);
        setLength(Layer::A, 64);
    };
    // n(s) is the note byte prepare() writes on step s, so each expected list reads as which old
    // step ended up where.
    auto n = [](int s) { return 40 + s + (s == 0 || s == 4 ? 128 : 0); };
    struct Case
    {
        const char *name;
        qint64 start, end;
        std::function<void()> run;
        QList<int> notesAfter; // steps 0-7
    };
    auto cycleL = [] { seq().PS_ApplyCycle_Left(Layer::A, 2); };
    auto cycleR = [] { seq().PS_ApplyCycle_Right(Layer::A, 2); };
    auto shiftL = [] { seq().PS_ApplyShift_Left(Layer::A, 2); };
    auto shiftR = [] { seq().PS_ApplyShift_Right(Layer::A, 2); };
    // Cycles rotate the range by one step. A shift right also rotates right and copies the old end
    // step into step end + 1 (2-5 leaves n(5) on both step 2 and step 6); a shift left makes steps
    // start..end-1 take their right neighbours and the end take step end + 1's note, which stays
    // on step end + 1 too. A cycle left of step 0 alone drops its tie bit (n(0) - 128), while a
    // one-step cycle right changes nothing.
    const Case cases[] = {
        {"cycle left 0-3", 0, 3, cycleL, {n(1), n(2), n(3), n(0), n(4), n(5), n(6), n(7)}},
        {"cycle right 2-5", 2, 5, cycleR, {n(0), n(1), n(5), n(2), n(3), n(4), n(6), n(7)}},
        {"cycle right from 0", 0, 3, cycleR, {n(3), n(0), n(1), n(2), n(4), n(5), n(6), n(7)}},
        {"cycle right 3-4 moves the tie", 3, 4, cycleR, {n(0), n(1), n(2), n(4), n(3), n(5), n(6), n(7)}},
        {"shift left 2-5", 2, 5, shiftL, {n(0), n(1), n(3), n(4), n(5), n(6), n(6), n(7)}},
        {"shift right 2-5", 2, 5, shiftR, {n(0), n(1), n(5), n(2), n(3), n(4), n(5), n(7)}},
        {"shift right from 0", 0, 3, shiftR, {n(3), n(0), n(1), n(2), n(3), n(5), n(6), n(7)}},
        {"cycle left of step 0 alone", 0, 0, cycleL, {n(0) - 128, n(1), n(2), n(3), n(4), n(5), n(6), n(7)}},
        {"cycle right of one step", 5, 5, cycleR, {n(0), n(1), n(2), n(3), n(4), n(5), n(6), n(7)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        seq().SeqFunStart = c.start;
        seq().SeqFunEnd = c.end;
        c.run();
        EXPECT_EQ(notes(0, 2, 0, 7), c.notesAfter);
    }
    // Velocity bytes travel with the steps; the shift left silences the step pulled in.
    prepare();
    seq().SeqFunStart = 2;
    seq().SeqFunEnd = 5;
    seq().PS_ApplyShift_Left(Layer::A, 2);
    // Steps 2-4 take the velocity bytes of steps 3-5, step 5 gets 128, the length bit with
    // velocity 0, although its note came from step 6, and step 6 keeps 134.
    EXPECT_EQ(velocities(0, 2, 0, 7), (QList<int>{128, 129, 131, 132, 133, 128, 134, 135}));
    // Ranges at the end: step 63 has nothing after it.
    prepare();
    // With no step 64, shift right over 60-63 acts as a plain rotation right, shift left copies
    // 61-63 down and leaves step 63's note with velocity byte 128, and cycle left rotates.
    seq().SeqFunStart = 60;
    seq().SeqFunEnd = 63;
    seq().PS_ApplyShift_Right(Layer::A, 2);
    EXPECT_EQ(notes(0, 2, 59, 63), (QList<int>{n(59), n(63), n(60), n(61), n(62)}));
    // prepare() leaves the range fields alone, so the next two calls still work on 60-63.
    prepare();
    seq().PS_ApplyShift_Left(Layer::A, 2);
    EXPECT_EQ(notes(0, 2, 59, 63), (QList<int>{n(59), n(61), n(62), n(63), n(63)}));
    EXPECT_EQ(velocities(0, 2, 63, 63), QList<int>{128});
    prepare();
    seq().PS_ApplyCycle_Left(Layer::A, 2);
    EXPECT_EQ(notes(0, 2, 59, 63), (QList<int>{n(59), n(61), n(62), n(63), n(60)}));
    // A start of 63 changes nothing to the right.
    prepare();
    const QByteArray before = edit().image();
    seq().SeqFunStart = 63;
    seq().SeqFunEnd = 63;
    seq().PS_ApplyShift_Right(Layer::A, 2);
    seq().PS_ApplyCycle_Right(Layer::A, 2);
    EXPECT_EQ(edit().image(), before);
}

// With length 16 and range 4-15 on track index 0, shift right leaves the length at 16, shift left
// takes it to 14 and cycle left to 15; the length is set back to 16 before each call.
TEST_F(TrackFunctions, ShiftsOnTrackOneMoveTheSequenceLength)
{
    for (int s = 0; s < 64; ++s)
        put(Layer::A, 0, s, 60, 100);
    setLength(Layer::A, 16);
    seq().SeqFunStart = 4;
    seq().SeqFunEnd = 15;
    seq().PS_ApplyShift_Right(Layer::A, 0);
    EXPECT_EQ(seq().SequencerLen(Layer::A, 0), 16);
    setLength(Layer::A, 16);
    seq().PS_ApplyShift_Left(Layer::A, 0);
    EXPECT_EQ(seq().SequencerLen(Layer::A, 0), 14);
    setLength(Layer::A, 16);
    seq().PS_ApplyCycle_Left(Layer::A, 0);
    EXPECT_EQ(seq().SequencerLen(Layer::A, 0), 15);
}

TEST_F(TrackFunctions, RangeResetChangesOnlyTheStepsGiven)
{
    struct Case
    {
        const char *name;
        Layer layer;
        qint64 track, from, to;
        QList<int> velsAfter; // steps 0-31 of the track, -1 = as before
    };
    // keep(from, to, value) writes the expected velocity byte into steps from..to, capped at 31,
    // over a list where -1 means unchanged; nesting two calls gives two spans.
    auto keep = [](int from, int to, int value, QList<int> list = QList<int>(32, -1)) {
        for (int s = from; s <= to && s < 32; ++s)
            list[s] = value;
        return list;
    };
    // Track index 0 gets velocity 128 on steps inside its length of 16 and 0 past it, other tracks
    // get 0, a span wholly past track 0's end changes nothing, and every reset step gets note 60.
    const Case cases[] = {
        {"track 4 of layer B", Layer::B, 3, 8, 15, keep(8, 15, 0)},
        {"track 1 inside the sequence", Layer::A, 0, 4, 6, keep(4, 6, 128)},
        {"track 1 across its end", Layer::A, 0, 12, 20, keep(16, 20, 0, keep(12, 15, 128))},
        {"track 1 after its end", Layer::A, 0, 20, 30, QList<int>(32, -1)},
        {"track 1 whole", Layer::A, 0, 0, 63, keep(16, 31, 0, keep(0, 15, 128))},
        {"track 2 whole", Layer::A, 1, 0, 63, keep(0, 31, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Bytes from 256 up are set to 0xD5 so any reset byte stands out; setLength afterwards
        // fixes the lengths both layers are checked against.
        for (int i = 256; i < 2048; ++i)
            edit().setByteAt(i, 0xD5);
        setLength(Layer::A, 16);
        setLength(Layer::B, 16);
        const QByteArray before = edit().image();
        model().fun_ResetTrack(c.layer, c.track, c.from, c.to);
        const int base = int(PolySeqClass::Offset_NOTE(c.layer, c.track));
        for (int s = 0; s < 32; ++s) {
            const int v = base + 64 + s;
            if (c.velsAfter[s] < 0) {
                EXPECT_EQ(byte(v), quint8(before.at(v))) << s;
                EXPECT_EQ(byte(base + s), 0xD5) << s;
            } else {
                EXPECT_EQ(byte(v), c.velsAfter[s]) << s;
                EXPECT_EQ(byte(base + s), 60) << s;
            }
        }
        // Whatever changed must lie inside the reset track's 128-byte record.
        for (int i : changed(before, edit().image()))
            EXPECT_TRUE(i >= base && i < base + 128) << i;
    }
    // Layer B, track 4, steps 8-15: exactly these bytes.
    edit().SetData(QByteArray(2048, char(0xD5)));
    const QByteArray before = edit().image();
    model().fun_ResetTrack(Layer::B, 3, 8, 15);
    QList<int> expected;
    // Layer B, track index 3 starts at 1280 + 3 * 128 = 1664: the notes of steps 8-15 are bytes
    // 1672-1679 and their velocities, 64 further on, 1736-1743.
    for (int i = 1672; i <= 1679; ++i)
        expected.append(i);
    for (int i = 1736; i <= 1743; ++i)
        expected.append(i);
    EXPECT_EQ(changed(before, edit().image()), expected);

    // Through the functions' range.
    edit().SetData(QByteArray(2048, char(0xD5)));
    // PS_ApplyResetTrack takes its steps from SeqFunStart and SeqFunEnd: steps 2-3 of track 5
    // become note 60 with velocity 0, and steps 1 and 4 stay 0xD5.
    seq().SeqFunStart = 2;
    seq().SeqFunEnd = 3;
    seq().PS_ApplyResetTrack(Layer::A, 5);
    EXPECT_EQ(notes(0, 5, 1, 4), (QList<int>{0xD5, 60, 60, 0xD5}));
    EXPECT_EQ(velocities(0, 5, 1, 4), (QList<int>{0xD5, 0, 0, 0xD5}));
    // fun_ResetAllTracks covers all 64 steps of all six tracks of layer B, with velocity 128 on
    // track index 0 and 0 on the others.
    model().fun_ResetAllTracks(Layer::B);
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(notes(1, t, 0, 63), QList<int>(64, 60)) << t;
        EXPECT_EQ(velocities(1, t, 0, 63), QList<int>(64, t == 0 ? 128 : 0)) << t;
    }
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(TrackFunctions, WholeTrackResetRecordsItsUndoStepFirst)
{
    for (int i = 256; i < 2048; ++i)
        edit().setByteAt(i, 0xD5);
    const QByteArray before = edit().image();
    // Without an undo step, the whole-track reset writes note 64 on every step, 128 on step 0's
    // velocity and 0 on the rest, sets track 0's sequence length to 0, records no undo step and
    // sends nothing.
    seq().PS_TrackReset(Layer::A, 0, false);
    EXPECT_EQ(notes(0, 0, 0, 63), QList<int>(64, 64));
    EXPECT_EQ(velocities(0, 0, 0, 63), QList<int>{128} + QList<int>(63, 0));
    EXPECT_EQ(seq().SequencerLen(Layer::A, 0), 0);
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), 0);
    EXPECT_TRUE(output.packets().isEmpty());
    for (int i : changed(before, edit().image()))
        EXPECT_TRUE(i >= 256 && i < 384) << i;

    // With the undo flag the undo step is taken before the reset: its text names the track counted
    // from 1 (index 2 shows as 3), DATA_U holds the untouched image, the program is displayed once
    // and the edit buffer goes out as a message starting 0xF0; Function_Undo then restores the
    // image.
    edit().SetData(before);
    seq().PS_TrackReset(Layer::B, 2, true);
    EXPECT_EQ(notes(1, 2, 0, 63), QList<int>(64, 64));
    EXPECT_EQ(velocities(1, 2, 0, 63), QList<int>(64, 0));
    UndoClass &undo = newUpdateModule::UNDO_PARAM();
    ASSERT_EQ(undo.undoCount(), 1);
    EXPECT_EQ(undo.UndoText, QStringLiteral("Undo Track 3reset"));
    EXPECT_EQ(undo.DATA_U, before) << "the undo step holds the program before the reset";
    EXPECT_EQ(displayed, 1);
    ASSERT_FALSE(output.packets().isEmpty()) << "the edit buffer is sent";
    EXPECT_EQ(quint8(output.bytes().at(0)), 0xF0);
    undo.Function_Undo();
    EXPECT_EQ(edit().image(), before);
}

TEST_F(TrackFunctions, TrackFunctionsNeverTouchABytOutsideTheirTrack)
{
    // A fixed seed makes every round repeatable, and the trace below names the call, round, layer,
    // track and range of any failure.
    QRandomGenerator random(5150);
    using Call = std::function<void(Layer layer, qint64 track)>;
    const std::pair<const char *, Call> calls[] = {
        {"transpose", [&](Layer l, qint64 t) { seq().PS_ApplyTranspose(l, t, random.bounded(-24, 25)); }},
        {"steps", [&](Layer l, qint64 t) { seq().PS_ApplySteps(l, t, PolySeq_Functions_Module::RandomizeSteps(random.bounded(0, 64), 12)); }},
        {"riff", [&](Layer l, qint64 t) { seq().PS_ApplyRiffSeqence(l, t, PolySeq_Functions_Module::MakeChord("Major 7 (2)")); }},
        {"cycle left", [](Layer l, qint64 t) { seq().PS_ApplyCycle_Left(l, t); }},
        {"cycle right", [](Layer l, qint64 t) { seq().PS_ApplyCycle_Right(l, t); }},
        {"shift left", [](Layer l, qint64 t) { seq().PS_ApplyShift_Left(l, t); }},
        {"shift right", [](Layer l, qint64 t) { seq().PS_ApplyShift_Right(l, t); }},
        {"range reset", [](Layer l, qint64 t) { seq().PS_ApplyResetTrack(l, t); }},
        {"track reset", [](Layer l, qint64 t) { seq().PS_TrackReset(l, t, false); }},
        {"copy then paste", [](Layer l, qint64 t) { seq().PS_PasteToTrack(l, t, seq().PS_CopyFromTrack(l, t)); }},
    };
    // Each round fills the whole image with random bytes, picks a layer and a track index 0-5,
    // sets a length of 0 every seventh round and otherwise 0-64, and moves both ends through the
    // setters with steps from -5 to 69.
    for (int round = 0; round < 400; ++round) {
        QByteArray img(2048, '\0');
        for (auto &b : img)
            b = char(random.bounded(256));
        edit().SetData(img);
        const Layer layer = layerWhereB(random.bounded(2) == 1);
        const qint64 track = random.bounded(6);
        // Lengths from none to all, ranges through the setters, sometimes empty sequences.
        const int length = round % 7 == 0 ? 0 : random.bounded(65);
        setLength(layer, length);
        seq().Fun_set_Range_L(layer, random.bounded(-5, 70));
        seq().Fun_set_Range_R(layer, random.bounded(-5, 70));
        const QByteArray before = edit().image();
        // The call is chosen by round modulo the ten entries, so each entry runs 40 times.
        const auto &[name, call] = calls[round % std::size(calls)];
        SCOPED_TRACE(testing::Message() << name << " round " << round << " layer " << layerNumber(layer) << " track " << track << " range "
                                        << seq().SeqFunStart << "-" << seq().SeqFunEnd);
        // The setters must leave start <= end <= length - 1, with 0 as the bound for an empty
        // sequence.
        EXPECT_LE(seq().SeqFunStart, seq().SeqFunEnd);
        EXPECT_LE(seq().SeqFunEnd, std::max<qint64>(length - 1, 0));
        call(layer, track);
        const int base = int(SeqPolyClass::Offset_NOTE(layer, track));
        for (int i : changed(before, edit().image()))
            ASSERT_TRUE(i >= base && i < base + 128) << i;
        // Entry 9 pastes a track's own copy back, which must leave the whole image as it was.
        if (round % std::size(calls) == 9) {
            EXPECT_EQ(edit().image(), before);
        }
    }
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(TrackFunctions, CopiedRecordsPasteRawIntoAnyTrack)
{
    // (i * 13) & 0xFF gives each byte from 256 up a value unlike its neighbours, so a record taken
    // from the wrong offset would not match.
    for (int i = 256; i < 2048; ++i)
        edit().setByteAt(i, (i * 13) & 0xFF);
    const QByteArray record = seq().PS_CopyFromTrack(Layer::B, 4);
    ASSERT_EQ(record.size(), 128);
    // Layer B, track index 4 starts at 1280 + 4 * 128.
    EXPECT_EQ(record, edit().image().mid(1280 + 512, 128));
    seq().PS_PasteToTrack(Layer::A, 0, record);
    EXPECT_EQ(edit().image().mid(256, 128), record);
    const QByteArray before = edit().image();
    // A record one byte short of 128 is refused and the image stays as it was.
    seq().PS_PasteToTrack(Layer::A, 1, record.left(127));
    EXPECT_EQ(edit().image(), before) << "a short record changes nothing";
}
