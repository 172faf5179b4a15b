/*
 * Checks how the polyphonic sequencer data access (seq()) and its view model (model()) read and
 * write the 2048-byte edit image, and which NRPNs each writer sends. Each step has a note byte
 * whose bit 7 is a tie flag and a velocity byte whose bit 7 marks the step as inside the sequence.
 * A layer's length is set by the run of those marks on track index 0. Several tests zero the image
 * between cases, so each case starts from a known state. The last test checks that a track change
 * reaches the installed window hooks only while the window flag is on.
 */
#include "PolyFixture.h"

#include "core/app/Seqen_Module_Steps.h"
#include "core/model/QlbVirCont.h"
#include "support/FakeSequencerWindows.h"

#include <optional>
#include <QStringList>

using PolySequence = PolyFixture;

// A step's note byte lies at 256 + 1024 × layer + 128 × track + step, and its velocity byte lies
// 64 bytes later. For example, layer B, track 5 gives 256 + 1024 + 640 = 1920 and 1984. Both class
// names must give the same offsets.
TEST_F(PolySequence, AddressesAndNrpnsOfBothLayers)
{
    struct Case
    {
        Layer layer;
        qint64 track;
        qint64 note0, vel0;
    };
    for (const Case c : {Case{Layer::A, 0, 256, 320}, Case{Layer::A, 5, 896, 960}, Case{Layer::B, 0, 1280, 1344},
                         Case{Layer::B, 5, 1920, 1984}, Case{Layer::B, 3, 1664, 1728}, Case{Layer::A, 3, 640, 704}}) {
        SCOPED_TRACE(testing::Message() << layerNumber(c.layer) << "/" << c.track);
        EXPECT_EQ(SeqPolyClass::Offset_NOTE(c.layer, c.track), c.note0);
        EXPECT_EQ(SeqPolyClass::Offset_VEL(c.layer, c.track), c.vel0);
        EXPECT_EQ(PolySeqClass::Offset_NOTE(c.layer, c.track), c.note0);
        EXPECT_EQ(PolySeqClass::Offset_VEL(c.layer, c.track), c.vel0);
    }

    // Note NRPN 276 + 128 t + s (A) / 2324 + ... (B); velocity 340 / 2388.
    struct Send
    {
        Layer layer;
        qint64 track, step;
        QList<Nrpn> nrpns;
    };
    // Each NRPN is the byte index plus 20 on layer A and plus 1044 on layer B, e.g. 1280 + 1044 =
    // 2324. Note_xCreate sends the note before the velocity, and 228 is 100 plus the length bit
    // 128.
    const Send sends[] = {
        {Layer::A, 0, 0, {{276, 60}, {340, 228}}},
        {Layer::A, 5, 63, {{276 + 640 + 63, 60}, {340 + 640 + 63, 228}}},
        {Layer::B, 0, 0, {{2324, 60}, {2388, 228}}},
        {Layer::B, 2, 10, {{2324 + 256 + 10, 60}, {2388 + 256 + 10, 228}}},
        {Layer::B, 1, 1, {{2324 + 129, 60}, {2388 + 129, 228}}},
        {Layer::A, 1, 1, {{276 + 129, 60}, {340 + 129, 228}}},
    };
    for (const Send &c : sends) {
        SCOPED_TRACE(testing::Message() << layerNumber(c.layer) << "/" << c.track << "/" << c.step);
        // Cleared for each case, so sentNrpns holds only this step's messages.
        output.clear();
        seq().Note_xCreate(c.layer, c.track, c.step, 60);
        EXPECT_EQ(sentNrpns(), c.nrpns);
        EXPECT_EQ(byte(noteAt(c.layer, c.track, int(c.step))), 60);
        EXPECT_EQ(byte(velAt(c.layer, c.track, int(c.step))), 228);
    }
    output.clear();
    seq().Send_Sequencer_Note(Layer::B, 2, 10, 60);
    // Send_Sequencer_Note sends the note NRPN alone: 2324 + 256 + 10 = 2590 for track 2, step 10
    // of layer B.
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{2590, 60}}));
}

// SequencerLen reads only track index 0. It returns the last step of the unbroken run of velocity
// length bits that starts at step 0, or -1 when step 0 lacks the bit.
TEST_F(PolySequence, LastStepIsTheRunOfTrackOneLengthBitsFromStepZero)
{
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        qint64 last;
    };
    // Bits on steps 10 to 20, past the gap at step 8, do not extend the run. Bits on another track
    // or layer do not count for layer A, track 0.
    const Case cases[] = {
        {"all 64", [] { setLength(Layer::A, 64); }, 63},
        {"none", [] {}, -1},
        {"steps 0-7 and 10-20", [] {
             setLength(Layer::A, 8);
             for (int s = 10; s <= 20; ++s)
                 edit().setByteAt(velAt(Layer::A, 0, s), 128 + 5);
         }, 7},
        {"only track 2", [] {
             for (int s = 0; s < 64; ++s)
                 edit().setByteAt(velAt(Layer::A, 1, s), 128);
         }, -1},
        {"layer B alone", [] { setLength(Layer::B, 16); }, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Zeroing the whole image keeps length bits from leaking between cases.
        edit().SetData(QByteArray(2048, '\0'));
        c.prepare();
        EXPECT_EQ(seq().SequencerLen(Layer::A, 0), c.last);
    }
    edit().SetData(QByteArray(2048, '\0'));
    setLength(Layer::B, 16);
    EXPECT_EQ(seq().SequencerLen(Layer::B, 0), 15);
    EXPECT_EQ(seq().SequencerLen(Layer::A, 0), -1) << "layer A has no sequence of its own";
    // The data access caches nothing; the view model caches what it counts.
    EXPECT_EQ(model().SeqLen_B, 0);
    EXPECT_EQ(model().SequencerLen(Layer::B, 0), 15);
    EXPECT_EQ(model().SeqLen_B, 15);
    EXPECT_EQ(model().SeqLen_A, 0);
}

// A step is a note only when it lies inside layer A's sequence and the low 7 bits of its velocity
// are nonzero. Step 10's own length bit on track 2 does not bring it inside, because only track 0
// sets the length.
TEST_F(PolySequence, NotesLieInsideTheSequenceAndNeedAVelocity)
{
    setLength(Layer::A, 8);
    note(Layer::A, 2, 3, 60, 90);
    put(Layer::A, 2, 5, 62, 128); // a rest inside
    put(Layer::A, 2, 9, 64, 90);  // after the last step
    put(Layer::A, 2, 10, 64, 128 + 90);
    struct Case
    {
        qint64 step;
        bool isNote;
    };
    for (const Case c : {Case{3, true}, Case{5, false}, Case{9, false}, Case{10, false}, Case{0, false}}) {
        EXPECT_EQ(seq().is_Note(Layer::A, 2, c.step), c.isNote) << c.step;
        EXPECT_EQ(model().is_Note(Layer::A, 2, c.step), c.isNote) << c.step;
    }
    // The value is 7 because setLength(Layer::A, 8) marks steps 0 to 7.
    EXPECT_EQ(model().SeqLen_A, 7) << "is_Note refreshes the view model's cache";
    // Without any length bit no step of any track holds a note.
    setLength(Layer::A, 0);
    for (int t = 0; t < 6; ++t)
        EXPECT_FALSE(seq().is_Note(Layer::A, t, 3));
}

// Note bytes of 60 + 128 = 188 carry the tie bit. Track 1 therefore has an untied note at step 2,
// tied through step 5, plus lone tied steps at 0 and 63.
TEST_F(PolySequence, TieRootsAndNoteLengths)
{
    put(Layer::A, 1, 2, 60, 228);
    put(Layer::A, 1, 3, 60 + 128, 228);
    put(Layer::A, 1, 4, 60 + 128, 228);
    put(Layer::A, 1, 5, 60 + 128, 228);
    put(Layer::A, 1, 0, 60 + 128, 228); // a tie bit on step 0
    put(Layer::A, 1, 63, 60 + 128, 228);
    struct Case
    {
        qint64 step, root, length;
    };
    // find_TieRoot walks back from the step before the given one while steps are tied, and stops
    // at the first untied step or at 0. For step 5 it passes 4 and 3 and returns 2; for step 1 it
    // passes the tied step 0 and stays at 0. get_NoteLength counts the tied steps that follow,
    // e.g. 3 for step 2.
    for (const Case c : {Case{5, 2, 0}, Case{2, 1, 3}, Case{3, 2, 2}, Case{0, 0, 0}, Case{1, 0, 0}, Case{63, 62, 0},
                         Case{62, 61, 1}}) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(seq().find_TieRoot(Layer::A, 1, c.step), c.root);
        EXPECT_EQ(seq().get_NoteLength(Layer::A, 1, c.step), c.length);
        EXPECT_EQ(model().get_NoteLength(Layer::A, 1, c.step), c.length);
    }
    EXPECT_EQ(seq().get_Value_Tie(Layer::A, 1, 3), 1);
    EXPECT_TRUE(seq().is_Tie(Layer::A, 1, 3));
    EXPECT_FALSE(seq().is_Tie(Layer::A, 1, 2));
    // Both return the raw stored byte as decimal text, with the flag bit included.
    EXPECT_EQ(seq().test_seq_NOTE(Layer::A, 1, 3), QStringLiteral("188"));
    EXPECT_EQ(seq().test_seq_VEL(Layer::A, 1, 3), QStringLiteral("228"));
    // A chain tied up to step 63 stops there.
    for (int s = 40; s < 64; ++s)
        put(Layer::A, 4, s, s == 40 ? 50 : 50 + 128, 100);
    // Steps 41 to 63 are the 23 tied steps after step 40, and the count ends at the last step.
    EXPECT_EQ(seq().get_NoteLength(Layer::A, 4, 40), 23);
    EXPECT_EQ(seq().find_TieRoot(Layer::A, 4, 63), 40);
}

TEST_F(PolySequence, WritersKeepTheFlagBitAndSendNothing)
{
    struct Case
    {
        const char *name;
        int noteByte, velByte;
        std::function<void()> write;
        int noteAfter, velAfter;
    };
    // Each writer touches either the low 7 bits or bit 7. For example, 198 = 128 + 70, so writing
    // velocity 50 keeps the length bit and gives 178. set_Value_Note_New drops the tie and keeps
    // the low 8 bits, so 300 becomes 44. set_Value_Vel_New sets the length bit: 99 + 128 = 227.
    const Case cases[] = {
        {"velocity keeps the length bit", 60, 198, [] { seq().set_Value_Vel(Layer::A, 0, 4, 50); }, 60, 178},
        {"velocity without length bit", 60, 70, [] { seq().set_Value_Vel(Layer::A, 0, 4, 50); }, 60, 50},
        {"note keeps the tie bit", 200, 70, [] { seq().set_Value_Note(Layer::A, 0, 4, 60); }, 188, 70},
        {"note without tie bit", 72, 70, [] { seq().set_Value_Note(Layer::A, 0, 4, 60); }, 60, 70},
        {"tie on", 72, 70, [] { seq().set_Value_TIE(Layer::A, 0, 4, 1); }, 200, 70},
        {"tie off", 200, 70, [] { seq().set_Value_TIE(Layer::A, 0, 4, 0); }, 72, 70},
        {"high velocity on", 72, 70, [] { seq().set_Value_HiVel(Layer::A, 0, 4, true, false); }, 72, 198},
        {"high velocity off", 72, 198, [] { seq().set_Value_HiVel(Layer::A, 0, 4, false, false); }, 72, 70},
        {"new note clears the tie", 200, 70, [] { seq().set_Value_Note_New(Layer::A, 0, 4, 61); }, 61, 70},
        {"new velocity sets the length bit", 72, 0, [] { seq().set_Value_Vel_New(Layer::A, 0, 4, 99); }, 72, 227},
        {"low 8 bits are kept", 72, 0, [] { seq().set_Value_Note_New(Layer::A, 0, 4, 300); }, 44, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        put(Layer::A, 0, 4, c.noteByte, c.velByte);
        const QByteArray before = edit().image();
        c.write();
        EXPECT_EQ(byte(noteAt(Layer::A, 0, 4)), c.noteAfter);
        EXPECT_EQ(byte(velAt(Layer::A, 0, 4)), c.velAfter);
        // changed lists the indices that differ between the two images. Any index other than this
        // step's note or velocity byte fails.
        for (int i : changed(before, edit().image()))
            EXPECT_TRUE(i == noteAt(Layer::A, 0, 4) || i == velAt(Layer::A, 0, 4)) << i;
    }
    // None of the writers above sent anything. set_Value_HiVel with its last argument true sends
    // velocity 0 plus the length bit, as 128, to 2388 + 256 + 4.
    EXPECT_TRUE(output.packets().isEmpty());
    seq().set_Value_HiVel(Layer::B, 2, 4, true, true);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{2388 + 256 + 4, 128}}));
}

TEST_F(PolySequence, CreationAndDeletionStoreAndSendTheseBytes)
{
    struct Case
    {
        const char *name;
        int noteByte, velByte;
        bool create;
        int noteAfter, velAfter;
        QList<Nrpn> sent;
        qint64 remembered;
    };
    // These are the NRPNs of track 3, step 7 on layer A: 667 for the note and 731 for the
    // velocity.
    const int n = 276 + 128 * 3 + 7;
    const int v = 340 + 128 * 3 + 7;
    // Creating keeps a nonzero stored velocity and remembers it (64 gives 192), but falls back to
    // the remembered 100 when the low 7 bits are 0. Deleting clears only the velocity's low bits,
    // keeps its length bit, and sends that byte alone.
    const Case cases[] = {
        {"create on a rest", 72, 0, true, 60, 228, {{n, 60}, {v, 228}}, 100},
        {"create on a rest with length bit", 72, 128, true, 60, 228, {{n, 60}, {v, 228}}, 100},
        {"create keeps a velocity of 64", 72, 64, true, 60, 192, {{n, 60}, {v, 192}}, 64},
        {"create clears a tie", 200, 64 + 128, true, 60, 192, {{n, 60}, {v, 192}}, 64},
        {"delete with length bit", 72, 218, false, 72, 128, {{v, 128}}, 100},
        {"delete without length bit", 200, 90, false, 200, 0, {{v, 0}}, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case because creating over a stored velocity overwrites it.
        seq().mNoteVelocity = 100;
        put(Layer::A, 3, 7, c.noteByte, c.velByte);
        put(Layer::A, 3, 8, 200, 100); // a tie after the step: never touched
        output.clear();
        if (c.create)
            seq().Note_xCreate(Layer::A, 3, 7, 60);
        else
            seq().Note_xDelete(Layer::A, 3, 7);
        EXPECT_EQ(byte(noteAt(Layer::A, 3, 7)), c.noteAfter);
        EXPECT_EQ(byte(velAt(Layer::A, 3, 7)), c.velAfter);
        EXPECT_EQ(byte(noteAt(Layer::A, 3, 8)), 200);
        EXPECT_EQ(sentNrpns(), c.sent);
        EXPECT_EQ(seq().mNoteVelocity, c.remembered);
    }
}

TEST_F(PolySequence, SendersWriteTheByteAndSendItUnlessReceivedDataIsApplied)
{
    put(Layer::A, 1, 2, 200, 198);
    seq().Send_Sequencer_Velocity(Layer::A, 1, 2, 50);
    seq().Send_Sequencer_Tie(Layer::A, 1, 2, 0);
    seq().Send_Sequencer_Note(Layer::A, 1, 3, 61);
    // Step 2 of track 1 sits 130 bytes into its block, so the velocity goes to 340 + 130 and the
    // note to 276 + 130. Clearing the tie on note byte 200 leaves 72.
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{340 + 130, 178}, {276 + 130, 72}, {276 + 131, 61}}));
    EXPECT_EQ(byte(velAt(Layer::A, 1, 2)), 178);
    EXPECT_EQ(byte(noteAt(Layer::A, 1, 2)), 72);

    // Sent as the tied byte: the note sender ends with the bare note.
    put(Layer::A, 1, 4, 200, 100);
    output.clear();
    seq().Send_Sequencer_Note(Layer::A, 1, 4, 62);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{276 + 132, 62}}));
    EXPECT_EQ(byte(noteAt(Layer::A, 1, 4)), 62);

    output.clear();
    // While GONOT is set, the senders still write the image but send nothing. The tie brings step
    // 2 back to 200, and the layer B note is stored as 48.
    Declarations::GONOT() = true;
    seq().Send_Sequencer_Tie(Layer::A, 1, 2, 1);
    seq().Note_xCreate(Layer::B, 0, 0, 48);
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(byte(noteAt(Layer::A, 1, 2)), 200);
    EXPECT_EQ(byte(noteAt(Layer::B, 0, 0)), 48);

    // Layer sync never mirrors a sequence byte.
    Declarations::GONOT() = false;
    Ver_2_Module::PAR_SYNC() = true;
    const QByteArray before = edit().image();
    seq().Send_Sequencer_Velocity(Layer::A, 0, 0, 33);
    // Only byte 320, layer A's track 0 step 0 velocity, changes; nothing is written 1024 bytes on.
    EXPECT_EQ(changed(before, edit().image()), QList<int>{320});
}

// Send_Sequencer_Length sets bit 7 of the track 0 velocities from step 0 to the given step, clears
// it after that step, and keeps the low 7 bits. It then sends all 64 velocities in step order.
TEST_F(PolySequence, LengthSendsAllSixtyFourTrackOneVelocities)
{
    for (int s = 0; s < 64; ++s)
        put(Layer::A, 0, s, 60, (s * 3) % 128 + (s % 5 == 0 ? 128 : 0));
    const QByteArray before = edit().image();
    seq().Send_Sequencer_Length(Layer::A, 15);
    QList<Nrpn> expected;
    for (int s = 0; s < 64; ++s) {
        // For example, step 20 starts at 60 + 128 and ends at 60, while step 5 holds 15 + 128 =
        // 143 and keeps it.
        const int value = (s * 3) % 128 + (s <= 15 ? 128 : 0);
        expected.append({340 + s, value});
        EXPECT_EQ(byte(velAt(Layer::A, 0, s)), value) << s;
    }
    EXPECT_EQ(sentNrpns(), expected);
    EXPECT_EQ(seq().SequencerLen(Layer::A, 0), 15);
    EXPECT_EQ(model().SeqLen_A, 15);
    EXPECT_EQ(model().SeqLen_B, 0);
    for (int i : changed(before, edit().image()))
        EXPECT_TRUE(i >= 320 && i < 384) << i;

    output.clear();
    // A length of -1 clears every bit. Layer B's velocities were 0, so each of the 64 messages
    // carries 0.
    seq().Send_Sequencer_Length(Layer::B, -1);
    EXPECT_EQ(sentNrpns().size(), 64);
    EXPECT_EQ(sentNrpns().front(), (Nrpn{2388, 0}));
    EXPECT_EQ(sentNrpns().back(), (Nrpn{2388 + 63, 0}));
    EXPECT_EQ(model().SeqLen_B, -1);
    EXPECT_EQ(seq().SequencerLen(Layer::B, 0), -1);
}

// Tracks run 0 to 5 and steps 0 to 63. An index outside these ranges leaves the image unchanged,
// sends nothing, and reads as 0.
TEST_F(PolySequence, StepsOutsideTheTrackAreNeitherReadNorWritten)
{
    // 0xC5 has nonzero low bits and bit 7 set, so a read that reached any byte would not give 0.
    for (int i = 0; i < 2048; ++i)
        edit().setByteAt(i, 0xC5);
    const QByteArray before = edit().image();
    seq().set_Value_Note(Layer::A, 6, 0, 1);
    seq().set_Value_Vel(Layer::A, 0, 64, 1);
    seq().Note_xCreate(Layer::A, 0, -1, 1);
    seq().Send_Sequencer_Tie(Layer::B, -1, 3, 0);
    EXPECT_EQ(edit().image(), before);
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(seq().get_Value_Note(Layer::A, 0, 64), 0);
    EXPECT_EQ(seq().get_Value_Vel(Layer::A, 6, 0), 0);
}

// The Seqen_Module functions take track, step, value and send flag for layer A, and always update
// the ParV record at 256 + 128 × track + step, plus 64 for velocity. Only with send true is the
// image byte written and sent as NRPN index + 20.
TEST_F(PolySequence, DirectStepChangesGoThroughTheParameterTable)
{
    struct Case
    {
        const char *name;
        int index;
        qint64 old;
        std::function<void(bool)> change;
        qint64 expected;
    };
    // Flag changes touch bit 7 only: 72 + 128 = 200 for the tie, and 5 + 128 = 133 for the length
    // bit.
    const Case cases[] = {
        {"note keeps the tie", 256 + 128 + 5, 200, [](bool send) { Seqen_Module::Change_Note_Number(1, 5, 60, send); }, 188},
        {"note without tie", 256 + 128 + 5, 72, [](bool send) { Seqen_Module::Change_Note_Number(1, 5, 60, send); }, 60},
        {"velocity keeps length", 320 + 5, 198, [](bool send) { Seqen_Module::Change_Note_Velocity(0, 5, 50, send); }, 178},
        {"tie flag on", 256 + 5, 72, [](bool send) { Seqen_Module::Change_Note_Number_Flag(0, 5, true, send); }, 200},
        {"tie flag off", 256 + 5, 200, [](bool send) { Seqen_Module::Change_Note_Number_Flag(0, 5, false, send); }, 72},
        {"length flag on", 320 + 640 + 63, 5, [](bool send) { Seqen_Module::Change_Note_Velocity_Flag(5, 63, true, send); }, 133},
        {"length flag off", 320 + 640 + 63, 133, [](bool send) { Seqen_Module::Change_Note_Velocity_Flag(5, 63, false, send); }, 5},
    };
    for (const Case &c : cases) {
        for (bool send : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (send ? " sent" : " kept"));
            QlbVirCont &r = *Ver_2_Module::ParV[size_t(c.index)];
            r.xValue = c.old;
            // The byte 7 differs from every expected value, so a kept change can be told from a
            // written one.
            edit().setByteAt(c.index, 7);
            output.clear();
            c.change(send);
            EXPECT_EQ(r.xValue, c.expected);
            if (send) {
                EXPECT_EQ(byte(c.index), c.expected);
                EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{c.index + 20, int(c.expected)}}));
            } else {
                EXPECT_EQ(byte(c.index), 7);
                EXPECT_TRUE(output.packets().isEmpty());
            }
        }
    }
}

// SetCurTrack stores the track at once. It calls setCurTrackButtons and then setTracks only while
// SeqWin_P_ON is true, and both hooks already see the new track.
TEST_F(PolySequence, CurrentTrackReachesTheEditorOnlyWhileItsWindowIsOpen)
{
    QStringList calls;
    // Held in an optional so reset() can destroy the fake mid-test, after which installed() is
    // null.
    std::optional<FakeSequencerWindows> windows(std::in_place);
    windows->setCurTrackButtons = [&] { calls << QStringLiteral("buttons %1").arg(Sequen_Module::Cur_Track()); };
    windows->setTracks = [&] { calls << QStringLiteral("tracks %1").arg(Sequen_Module::Cur_Track()); };
    Sequen_Module::SetCurTrack(3);
    EXPECT_EQ(Sequen_Module::Cur_Track(), 3);
    EXPECT_TRUE(calls.isEmpty());
    Seqen_Module::SeqWin_P_ON() = true;
    Sequen_Module::SetCurTrack(5);
    EXPECT_EQ(calls, (QStringList{"buttons 5", "tracks 5"}));
    // No windows installed: the track still changes.
    windows.reset();
    ASSERT_EQ(SequencerWindows::installed(), nullptr);
    Sequen_Module::SetCurTrack(1);
    EXPECT_EQ(Sequen_Module::Cur_Track(), 1);
}
