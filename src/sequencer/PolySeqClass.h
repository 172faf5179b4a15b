#pragma once

#include "sequencer/SeqSurf_Class.h"

#include <QtGlobal>

#include <array>
#include <memory>
#include "core/model/Layer.h"

// The view model of the poly sequencer editor: a read-only view of the edit buffer's poly
// sequence for the editor's drawn parts, the two overview surfaces (one per layer), the last
// step of each layer's sequence cached for the clock runner, the preview notes played while a
// note is dragged, and the track reset of the functions window. Unlike the data access
// (SeqPolyClass), it caches each layer's last step whenever it counts it.
class PolySeqClass
{
public:
    PolySeqClass();
    PolySeqClass(const PolySeqClass &) = delete;
    PolySeqClass &operator=(const PolySeqClass &) = delete;

    std::array<bool, 128> NotesPlayed{}; // preview notes sounding, by note number
    qint64 CS_Width = 946;   // visible note area, pixels
    qint64 CS_Left = 70;
    qint64 CS_Top = 0;
    qint64 seq_Width = 1024;
    qint64 seq_Height = 748;
    qint64 TRACK_A = 0;
    qint64 TRACK_B = 0;
    qint64 N_Height = 22;    // one note row, pixels
    qint64 N_Width = 30;     // one step column, pixels
    qint64 CS_Height = 484;
    bool PlayNotes_Enabled = false; // the editor's "Play Notes" check box
    bool dont_update = false;
    qint64 SeqLen_A = 0;     // cached last step of layer A's sequence
    qint64 SeqLen_B = 0;
    std::array<std::unique_ptr<SeqSurf_Class>, 2> Seq_S; // layer A, layer B

    // The edit buffer's byte at index, 0-255 (0 outside the image).
    int getData_U8(qint64 index) const;
    // Every sounding preview note gets its note-off, in note order; nothing while the preview
    // is off.
    void Play_Note_OFF();
    // One preview note (note 2-127), the one before it silenced first; a note already sounding
    // is not struck again; nothing while the preview is off.
    void Play_Note_ON(qint64 note, qint64 velocity);
    // The last step of the layer's sequence (-1 to 63), stored in SeqLen_A or SeqLen_B.
    qint64 SequencerLen(Layer layer, qint64 track);
    static qint64 Offset_NOTE(Layer layer, qint64 track);
    static qint64 Offset_VEL(Layer layer, qint64 track);
    qint64 get_Value_Note(Layer layer, qint64 track, qint64 step) const;
    qint64 get_Value_Vel(Layer layer, qint64 track, qint64 step) const;
    qint64 get_Value_Tie(Layer layer, qint64 track, qint64 step) const;
    qint64 get_NoteLength(Layer layer, qint64 track, qint64 step) const;
    bool is_Tie(Layer layer, qint64 track, qint64 step) const;
    // Inside the sequence and a velocity above 0; refreshes the layer's cached last step.
    bool is_Note(Layer layer, qint64 track, qint64 step);
    // N_Height = 22 - 2 scale for scale 0-9; any other scale changes nothing.
    void Scale_Vertical(qint64 scale);
    qint64 Max_HOR() const;
    qint64 Max_VER() const;
    // The cached last step; no scan.
    qint64 get_SequenceLen(Layer layer) const;
    void fun_ResetAllTracks(Layer layer);
    // Steps fromStep..toStep of the track get note 60 and a rest. On track 1 a step inside the
    // sequence keeps its length bit, and nothing is written when fromStep lies after the
    // sequence's last step. Only the steps given change; nothing is sent.
    void fun_ResetTrack(Layer layer, qint64 track, qint64 fromStep, qint64 toStep);

private:
    static qint64 index(qint64 first, qint64 track, qint64 step);
};

namespace SeqX_Module {
// The view model, made at start-up right after the undo store.
extern std::unique_ptr<PolySeqClass> SEQ_EDIT;
} // namespace SeqX_Module
