/*
 * Reads a layer's poly sequence straight from the edit buffer's bytes. Each track has a 128-byte
 * block: 64 note bytes, then 64 velocity bytes. Bit 7 of a note byte marks a tie, and bit 7 of a
 * velocity byte marks a step inside the sequence. SequencerLen scans those length bits and caches
 * the result for get_SequenceLen. Preview notes go out on the keyboard's MIDI channel and are
 * tracked in NotesPlayed, so Play_Note_OFF can silence them.
 */
#include "sequencer/PolySeqClass.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "core/midi/MidiCc.h"
#include "core/midi/MidiSenders.h"
#include "core/model/ProgramLayout.h"

#include <algorithm>

namespace SeqX_Module {
std::unique_ptr<PolySeqClass> SEQ_EDIT;
} // namespace SeqX_Module

PolySeqClass::PolySeqClass()
{
    for (Layer layer : BothLayers) {
        auto &surface = Seq_S[size_t(layerNumber(layer))];
        surface = std::make_unique<SeqSurf_Class>(this);
        surface->Initialise_SURF(layer);
    }
    // Starts with a row height of 22 - 2 * 2 = 18 pixels.
    Scale_Vertical(2);
}

qint64 PolySeqClass::index(qint64 first, qint64 track, qint64 step)
{
    // Only the range of the track is checked here, because the offset already includes it; a track
    // or step out of range gives -1.
    if (track < 0 || track > 5 || step < 0 || step > 63)
        return -1;
    return first + step;
}

int PolySeqClass::getData_U8(qint64 i) const { return Declaration_Module::EVL_EDIT().byteAt(i); }

void PolySeqClass::Play_Note_OFF()
{
    if (!PlayNotes_Enabled)
        return;
    for (int note = 0; note < 128; ++note) {
        if (!NotesPlayed[size_t(note)])
            continue;
        MIDI_Module::Send_CC(MidiCc::NoteOff + Key_Piano_Module::MIDI_CH(), note, 0);
        NotesPlayed[size_t(note)] = false;
    }
}

void PolySeqClass::Play_Note_ON(qint64 note, qint64 velocity)
{
    if (!PlayNotes_Enabled || note < 2 || note > 127)
        return;
    if (NotesPlayed[size_t(note)])
        return;
    // A new note first ends every sounding preview note, so at most one sounds.
    Play_Note_OFF();
    NotesPlayed[size_t(note)] = true;
    MIDI_Module::Send_CC(MidiCc::NoteOn + Key_Piano_Module::MIDI_CH(), int(note), int(velocity & 0x7F));
}

qint64 PolySeqClass::SequencerLen(Layer layer, qint64 track)
{
    qint64 last = 63;
    const qint64 base = Offset_VEL(layer, track);
    for (qint64 s = 0; s < 64; ++s) {
        // The length bits sit in the track's velocity bytes: with steps 0-15 set and step 16 clear
        // the last step is 15; with step 0 clear it is -1; with all 64 set it is 63.
        if (getData_U8(index(base, track, s)) < 128) {
            last = s - 1;
            break;
        }
    }
    (layer == Layer::B ? SeqLen_B : SeqLen_A) = last;
    return last;
}

qint64 PolySeqClass::Offset_NOTE(Layer layer, qint64 track)
{
    // Layer A's track 0 notes start at 256 and its velocities 64 bytes later at 320; layer B lies
    // 1024 bytes further on, and each track starts 128 bytes after the one before.
    return 128 * track + (layer == Layer::B ? 1280 : 256);
}

qint64 PolySeqClass::Offset_VEL(Layer layer, qint64 track)
{
    return 128 * track + (layer == Layer::B ? 1344 : 320);
}

qint64 PolySeqClass::get_Value_Note(Layer layer, qint64 track, qint64 step) const
{
    // The % 128 drops the tie bit.
    return getData_U8(index(Offset_NOTE(layer, track), track, step)) % 128;
}

qint64 PolySeqClass::get_Value_Vel(Layer layer, qint64 track, qint64 step) const
{
    return getData_U8(index(Offset_VEL(layer, track), track, step)) % 128;
}

qint64 PolySeqClass::get_Value_Tie(Layer layer, qint64 track, qint64 step) const
{
    return getData_U8(index(Offset_NOTE(layer, track), track, step)) >= 128 ? 1 : 0;
}

qint64 PolySeqClass::get_NoteLength(Layer layer, qint64 track, qint64 step) const
{
    qint64 count = 0;
    for (qint64 s = step + 1; s <= 63 && is_Tie(layer, track, s); ++s)
        ++count;
    return count;
}

bool PolySeqClass::is_Tie(Layer layer, qint64 track, qint64 step) const
{
    return get_Value_Tie(layer, track, step) > 0;
}

bool PolySeqClass::is_Note(Layer layer, qint64 track, qint64 step)
{
    return step <= SequencerLen(layer, 0) && get_Value_Vel(layer, track, step) > 0;
}

void PolySeqClass::Scale_Vertical(qint64 scale)
{
    if (scale >= 0 && scale <= 9)
        N_Height = 22 - 2 * scale;
}

// The highest first visible step: 64 - 946 / 30 = 64 - 31 = 33.
qint64 PolySeqClass::Max_HOR() const { return 64 - CS_Width / N_Width; }

// At 18-pixel rows: 128 - 484 / 18 = 128 - 26 = 102.
qint64 PolySeqClass::Max_VER() const { return 128 - CS_Height / N_Height; }

qint64 PolySeqClass::get_SequenceLen(Layer layer) const { return layer == Layer::B ? SeqLen_B : SeqLen_A; }

void PolySeqClass::fun_ResetAllTracks(Layer layer)
{
    for (qint64 track = 0; track < 6; ++track)
        fun_ResetTrack(layer, track, 0, 63);
}

void PolySeqClass::fun_ResetTrack(Layer layer, qint64 track, qint64 fromStep, qint64 toStep)
{
    // The length is read before any write, so resetting track 0 keeps it.
    const qint64 last = SequencerLen(layer, 0);
    if (track < 0 || track > 5)
        return;
    if (track == 0 && fromStep > last)
        return;
    V2_program &edit = Declaration_Module::EVL_EDIT();
    const qint64 notes = Offset_NOTE(layer, track);
    const qint64 velocities = Offset_VEL(layer, track);
    for (qint64 s = std::max<qint64>(fromStep, 0); s <= std::min<qint64>(toStep, 63); ++s) {
        edit.setByteAt(notes + s, 60);
        // Track 1 carries the sequence length: a step inside it stays inside.
        edit.setByteAt(velocities + s, track == 0 && s <= last ? 128 : 0);
    }
}
