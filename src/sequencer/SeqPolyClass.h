#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <vector>
#include "core/model/Layer.h"

// A step pattern: semitone offsets from a base note, used cyclically over the untied steps of
// a range.
using StepPattern = std::vector<int>;

// The poly step sequence of the edit buffer, read and written in place: per layer six tracks
// of 64 steps. Track t of layer A is the 128-byte block at 256 + 128 t (64 note bytes, then 64
// velocity bytes); layer B's blocks lie 1024 higher. A note byte holds the note in bits 0-6 and
// the tie bit (the step continues the note before it) in bit 7; a velocity byte holds the
// velocity in bits 0-6 (0 a rest) and the length bit in bit 7. The sequence is the unbroken run
// of track-1 steps from step 0 that carry the length bit.
//
// Tracks 0-5, steps 0-63. A track or step
// outside those ranges reads as 0 and is never written, so no call reaches another track's
// bytes. The object keeps no copy of the sequence: every call reads the edit buffer as it is.
class SeqPolyClass
{
public:
    // The velocity given to the last note Note_xCreate made.
    qint64 mNoteVelocity = 100;
    // The tracks the functions window applies its functions to (0-5 used).
    std::array<bool, 7> Track_E{};
    // The functions' step range, both ends included; one range for both layers. Written only by
    // Fun_set_Range_L and Fun_set_Range_R.
    qint64 SeqFunStart = 0;
    qint64 SeqFunEnd = 0;

    // ---- Addressing ----
    // Image index of step 0's note / velocity byte of the track.
    static qint64 Offset_NOTE(Layer layer, qint64 track);
    static qint64 Offset_VEL(Layer layer, qint64 track);

    // ---- Readers ----
    // The last step counted on the track's velocity bytes: one less than the run of length
    // bits from step 0 (-1 when step 0 has none, 63 when all have it). Track 0 gives the
    // sequence's last step. Nothing is cached.
    qint64 SequencerLen(Layer layer, qint64 track) const;
    // Inside the sequence and a velocity above 0.
    bool is_Note(Layer layer, qint64 track, qint64 step) const;
    qint64 get_Value_Note(Layer layer, qint64 track, qint64 step) const;
    qint64 get_Value_Vel(Layer layer, qint64 track, qint64 step) const;
    qint64 get_Value_Tie(Layer layer, qint64 track, qint64 step) const;
    bool is_Tie(Layer layer, qint64 track, qint64 step) const;
    // The root of the note a tied step belongs to: the nearest earlier step without the tie
    // bit; 0 when the walk would go before step 0.
    qint64 find_TieRoot(Layer layer, qint64 track, qint64 step) const;
    // How many directly following steps carry the tie bit.
    qint64 get_NoteLength(Layer layer, qint64 track, qint64 step) const;
    // The whole byte, flag bit included, as decimal text.
    QString test_seq_NOTE(Layer layer, qint64 track, qint64 step) const;
    QString test_seq_VEL(Layer layer, qint64 track, qint64 step) const;

    // ---- Writers: the image only, nothing sent ----
    void set_Value_Note(Layer layer, qint64 track, qint64 step, qint64 note);   // keeps the tie bit
    void set_Value_Vel(Layer layer, qint64 track, qint64 step, qint64 velocity); // keeps the length bit
    void set_Value_TIE(Layer layer, qint64 track, qint64 step, qint64 tie);
    // Sets (high) or clears the length bit, keeping the velocity; with send the byte goes out.
    void set_Value_HiVel(Layer layer, qint64 track, qint64 step, bool high, bool send);
    void set_Value_Note_New(Layer layer, qint64 track, qint64 step, qint64 note); // tie bit cleared
    void set_Value_Vel_New(Layer layer, qint64 track, qint64 step, qint64 velocity); // length bit set

    // ---- Senders: one byte written and sent as its NRPN (never while GONOT is set) ----
    // The byte ends as note with the tie bit clear.
    void Send_Sequencer_Note(Layer layer, qint64 track, qint64 step, qint64 note);
    void Send_Sequencer_Velocity(Layer layer, qint64 track, qint64 step, qint64 velocity);
    void Send_Sequencer_Tie(Layer layer, qint64 track, qint64 step, qint64 tie);
    void Send_Sequencer_Delete_Note(Layer layer, qint64 track, qint64 step, qint64 velocity);
    // Length bits on track-1 steps 0..last, off after it: all 64 velocity bytes are sent, in
    // step order. The view model's cached last step of the layer becomes last.
    void Send_Sequencer_Length(Layer layer, qint64 last);
    // A new note: the note byte (tie cleared), then the velocity byte with the length bit
    // (the step's velocity, or 100 for a rest), both sent.
    void Note_xCreate(Layer layer, qint64 track, qint64 step, qint64 note);
    // The step becomes a rest, its length bit kept; the velocity byte is sent.
    void Note_xDelete(Layer layer, qint64 track, qint64 step);

    // ---- Track functions over the range SeqFunStart..SeqFunEnd (image only) ----
    // The range setters bound the step to 0-63 and to the sequence's last step (both ends 0
    // for a sequence without steps), pull the other end along, and show the range on the open
    // poly sequencer window's note surface.
    void Fun_set_Range_L(Layer layer, qint64 step);
    void Fun_set_Range_R(Layer layer, qint64 step);
    void PS_ApplyTranspose(Layer layer, qint64 track, qint64 semitones);
    void PS_ApplySteps(Layer layer, qint64 track, const StepPattern &pattern);
    void PS_ApplyRiffSeqence(Layer layer, qint64 track, const StepPattern &pattern);
    void PS_ApplyCycle_Left(Layer layer, qint64 track);
    void PS_ApplyCycle_Right(Layer layer, qint64 track);
    void PS_ApplyShift_Left(Layer layer, qint64 track);
    void PS_ApplyShift_Right(Layer layer, qint64 track);
    void PS_ApplyResetTrack(Layer layer, qint64 track);
    // The whole track back to note 64, rests, no ties or length bits (track 1 keeps a one-step
    // sequence). With send, the undo step "Track <n>reset" is recorded first and the edit
    // buffer is then sent and shown.
    void PS_TrackReset(Layer layer, qint64 track, bool send);
    // The track's 64 note bytes then its 64 velocity bytes, exactly as stored.
    QByteArray PS_CopyFromTrack(Layer layer, qint64 track) const;
    // Writes such a record back; a record shorter than 128 bytes changes nothing.
    void PS_PasteToTrack(Layer layer, qint64 track, const QByteArray &record);

private:
    static qint64 noteIndex(Layer layer, qint64 track, qint64 step);
    static qint64 velIndex(Layer layer, qint64 track, qint64 step);
    static int byteAt(qint64 index);
    static void store(qint64 index, qint64 value);
    // Stores value at index through the parameter change and sends the byte's NRPN.
    static void hand(qint64 index, qint64 value);
    void fill(Layer layer, qint64 track, const StepPattern &pattern);
    // The range clipped to steps 0-63; false when nothing is left.
    bool range(qint64 &first, qint64 &last) const;
    void showRange() const;
};

namespace Declaration_Module {
// The one access object of the edit buffer's poly sequence, made at start-up right after the
// edit buffer.
extern std::unique_ptr<SeqPolyClass> EVL_SEQ;
} // namespace Declaration_Module
