/*
 * Maps a layer, track and step to a byte index of the edit buffer's poly sequence, then reads,
 * writes and sends those bytes. noteIndex and velIndex return -1 for a track or step out of range,
 * and store and hand do nothing with a negative index, so the writers never reach another track's
 * bytes. Readers strip or test bit 7 with % 128 and > 127; writers rebuild the byte from the flag
 * bit they keep and the new value, and store keeps only its low 8 bits. The Send_ and Note_x
 * methods first write the image and then pass the index and a value to ModuleNew::SendParamChange
 * with the byte's NRPN.
 */
#include "sequencer/SeqPolyClass.h"

#include "core/app/Declaration_Module.h"
#include "core/model/ModuleNew.h"
#include "core/model/ProgramLayout.h"
#include "sequencer/PolySeqClass.h"

namespace Declaration_Module {
std::unique_ptr<SeqPolyClass> EVL_SEQ;
} // namespace Declaration_Module

namespace {

constexpr qint64 Tracks = 6;
constexpr qint64 Steps = 64;
// Step 0 note byte of track 0 on layer A; the velocity bytes start 64 later, right after the
// track's 64 note bytes.
constexpr qint64 FirstNoteA = 256;
constexpr qint64 FirstVelA = 320;
// Size of one track's note-plus-velocity block: for layer A, track 2's note bytes start at 256 + 2
// * 128 = 512.
constexpr qint64 TrackBlock = 128;
// A layer-A sequence byte's NRPN is its index + 20; layer B adds 2048 to its layer-A twin's.
constexpr qint64 NrpnOffset = 20;

bool isLayerB(Layer layer) { return layer == Layer::B; }

} // namespace

qint64 SeqPolyClass::Offset_NOTE(Layer layer, qint64 track)
{
    // Layer B's blocks lie ProgramLayout::LayerSize higher than layer A's; for example, track 1 of
    // layer B starts its note bytes at 384 + LayerSize.
    return FirstNoteA + TrackBlock * track + (isLayerB(layer) ? ProgramLayout::LayerSize : 0);
}

qint64 SeqPolyClass::Offset_VEL(Layer layer, qint64 track)
{
    return FirstVelA + TrackBlock * track + (isLayerB(layer) ? ProgramLayout::LayerSize : 0);
}

qint64 SeqPolyClass::noteIndex(Layer layer, qint64 track, qint64 step)
{
    // -1 marks an index out of range; store and hand skip it.
    if (track < 0 || track >= Tracks || step < 0 || step >= Steps)
        return -1;
    return Offset_NOTE(layer, track) + step;
}

qint64 SeqPolyClass::velIndex(Layer layer, qint64 track, qint64 step)
{
    if (track < 0 || track >= Tracks || step < 0 || step >= Steps)
        return -1;
    return Offset_VEL(layer, track) + step;
}

int SeqPolyClass::byteAt(qint64 index) { return Declaration_Module::EVL_EDIT().byteAt(index); }

void SeqPolyClass::store(qint64 index, qint64 value)
{
    // Only the low 8 bits are kept: a value of 300 is stored as 44.
    if (index >= 0)
        Declaration_Module::EVL_EDIT().setByteAt(index, int(value & 0xFF));
}

void SeqPolyClass::hand(qint64 index, qint64 value)
{
    if (index < 0)
        return;
    // The NRPN comes from the layer-A twin's index: index 256 gives 276, and LayerSize + 256 gives
    // 276 + LayerBNrpnOffset.
    const qint64 layerA = index >= ProgramLayout::LayerSize ? index - ProgramLayout::LayerSize : index;
    const qint64 nrpn = layerA + NrpnOffset + (index >= ProgramLayout::LayerSize ? ProgramLayout::LayerBNrpnOffset : 0);
    ModuleNew::SendParamChange(1, index, 0, nrpn, value & 0xFF, true);
}

// ---- Readers ----

qint64 SeqPolyClass::SequencerLen(Layer layer, qint64 track) const
{
    for (qint64 i = 0; i < Steps; ++i) {
        // The first byte without the length bit ends the run: if steps 0-2 have it and step 3 does
        // not, the result is 2; if step 0 lacks it, the result is -1.
        if (byteAt(velIndex(layer, track, i)) < 128)
            return i - 1;
    }
    return Steps - 1;
}

bool SeqPolyClass::is_Note(Layer layer, qint64 track, qint64 step) const
{
    // Track 0's length limits every track, so a step past the sequence never counts as a note.
    return step <= SequencerLen(layer, 0) && get_Value_Vel(layer, track, step) > 0;
}

qint64 SeqPolyClass::get_Value_Note(Layer layer, qint64 track, qint64 step) const
{
    // The % 128 drops the tie bit, so a byte of 200 reads as note 72.
    return byteAt(noteIndex(layer, track, step)) % 128;
}

qint64 SeqPolyClass::get_Value_Vel(Layer layer, qint64 track, qint64 step) const
{
    return byteAt(velIndex(layer, track, step)) % 128;
}

qint64 SeqPolyClass::get_Value_Tie(Layer layer, qint64 track, qint64 step) const
{
    return byteAt(noteIndex(layer, track, step)) > 127 ? 1 : 0;
}

bool SeqPolyClass::is_Tie(Layer layer, qint64 track, qint64 step) const
{
    return get_Value_Tie(layer, track, step) > 0;
}

qint64 SeqPolyClass::find_TieRoot(Layer layer, qint64 track, qint64 step) const
{
    qint64 s = step - 1;
    // The walk starts one step before the given step. With ties on steps 3 and 4, a call for step
    // 5 stops at step 2 and returns 2.
    while (s >= 0 && is_Tie(layer, track, s))
        --s;
    return s < 0 ? 0 : s;
}

qint64 SeqPolyClass::get_NoteLength(Layer layer, qint64 track, qint64 step) const
{
    qint64 count = 0;
    // The bound 62 keeps step + count + 1 at 63 or below. From step 10, with ties on 11 and 12 but
    // not on 13, the result is 2.
    while (step + count <= 62 && is_Tie(layer, track, step + count + 1))
        ++count;
    return count;
}

QString SeqPolyClass::test_seq_NOTE(Layer layer, qint64 track, qint64 step) const
{
    return QString::number(byteAt(noteIndex(layer, track, step)));
}

QString SeqPolyClass::test_seq_VEL(Layer layer, qint64 track, qint64 step) const
{
    return QString::number(byteAt(velIndex(layer, track, step)));
}

// ---- Writers ----

void SeqPolyClass::set_Value_Note(Layer layer, qint64 track, qint64 step, qint64 note)
{
    const qint64 i = noteIndex(layer, track, step);
    // The tie bit is carried over; note 60 written over a byte of 200 stores 188.
    store(i, byteAt(i) > 127 ? note + 128 : note);
}

void SeqPolyClass::set_Value_Vel(Layer layer, qint64 track, qint64 step, qint64 velocity)
{
    const qint64 i = velIndex(layer, track, step);
    // The length bit is carried over in the same way, so changing a velocity never changes the
    // sequence length.
    store(i, byteAt(i) > 127 ? velocity + 128 : velocity);
}

void SeqPolyClass::set_Value_TIE(Layer layer, qint64 track, qint64 step, qint64 tie)
{
    const qint64 note = get_Value_Note(layer, track, step);
    // The note is rebuilt without its old bit 7, so any nonzero tie sets the bit and 0 clears it.
    store(noteIndex(layer, track, step), tie != 0 ? note + 128 : note);
}

void SeqPolyClass::set_Value_HiVel(Layer layer, qint64 track, qint64 step, bool high, bool send)
{
    const qint64 i = velIndex(layer, track, step);
    const qint64 value = byteAt(i) % 128 + (high ? 128 : 0);
    store(i, value);
    if (send)
        hand(i, value);
}

void SeqPolyClass::set_Value_Note_New(Layer layer, qint64 track, qint64 step, qint64 note)
{
    store(noteIndex(layer, track, step), note);
}

void SeqPolyClass::set_Value_Vel_New(Layer layer, qint64 track, qint64 step, qint64 velocity)
{
    // Adding 128 sets the length bit whatever the byte held before.
    store(velIndex(layer, track, step), velocity + 128);
}

// ---- Senders ----

void SeqPolyClass::Send_Sequencer_Note(Layer layer, qint64 track, qint64 step, qint64 note)
{
    set_Value_Note(layer, track, step, note);
    // hand receives the note value itself, not the byte just stored, so a tie bit kept by
    // set_Value_Note is not part of the value sent.
    hand(noteIndex(layer, track, step), note);
}

void SeqPolyClass::Send_Sequencer_Velocity(Layer layer, qint64 track, qint64 step, qint64 velocity)
{
    set_Value_Vel(layer, track, step, velocity);
    const qint64 i = velIndex(layer, track, step);
    // Unlike Send_Sequencer_Note, the byte as stored is sent, with its length bit.
    hand(i, byteAt(i));
}

void SeqPolyClass::Send_Sequencer_Tie(Layer layer, qint64 track, qint64 step, qint64 tie)
{
    set_Value_TIE(layer, track, step, tie);
    const qint64 i = noteIndex(layer, track, step);
    hand(i, byteAt(i));
}

void SeqPolyClass::Send_Sequencer_Delete_Note(Layer layer, qint64 track, qint64 step, qint64 velocity)
{
    // With velocity 0 the step becomes a rest, and set_Value_Vel keeps its length bit.
    Send_Sequencer_Velocity(layer, track, step, velocity);
}

void SeqPolyClass::Send_Sequencer_Length(Layer layer, qint64 last)
{
    for (qint64 i = 0; i < Steps; ++i) {
        const qint64 index = velIndex(layer, 0, i);
        // Steps 0..last get the length bit and the rest lose it: last -1 clears every step and
        // last 63 sets all of them. All 64 bytes are sent, changed or not.
        const qint64 value = byteAt(index) % 128 + (i <= last ? 128 : 0);
        store(index, value);
        hand(index, value);
    }
    // The cached length is updated only while the view model exists.
    if (SeqX_Module::SEQ_EDIT) {
        if (isLayerB(layer))
            SeqX_Module::SEQ_EDIT->SeqLen_B = last;
        else
            SeqX_Module::SEQ_EDIT->SeqLen_A = last;
    }
}

void SeqPolyClass::Note_xCreate(Layer layer, qint64 track, qint64 step, qint64 note)
{
    set_Value_Note_New(layer, track, step, note);
    hand(noteIndex(layer, track, step), note);
    const qint64 present = get_Value_Vel(layer, track, step);
    // The velocity byte has not been touched yet, so a step that already had a note keeps its
    // velocity; a rest gets 100.
    mNoteVelocity = present > 0 ? present : 100;
    set_Value_Vel_New(layer, track, step, mNoteVelocity);
    const qint64 i = velIndex(layer, track, step);
    hand(i, byteAt(i));
}

void SeqPolyClass::Note_xDelete(Layer layer, qint64 track, qint64 step)
{
    // Velocity 0 turns the step into a rest and leaves its length bit.
    Send_Sequencer_Delete_Note(layer, track, step, 0);
}
