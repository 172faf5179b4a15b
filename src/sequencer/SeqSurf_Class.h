#pragma once

#include "sequencer/NoteSmClass.h"

#include <QImage>
#include <QtGlobal>

#include <array>
#include "core/model/Layer.h"

class PolySeqClass;
class QPainter;

// One layer's poly sequence as note cells, with an overview picture of all 64 steps and 128
// notes at 6 px per step and 5 px per note row: piano-key rows and step lines, the notes as
// bars, the steps after the sequence's end darkened. The view model owns one per layer.
class SeqSurf_Class
{
public:
    explicit SeqSurf_Class(PolySeqClass *model = nullptr);

    QImage BGRD;    // 384 x 640: note rows and step lines, built once
    Layer LAYER = Layer::A;
    std::array<NoteSmClass, 64> NOTE_0, NOTE_1, NOTE_2, NOTE_3, NOTE_4, NOTE_5; // index = step
    QImage SURFACE; // 384 x 640: rebuilt from BGRD by every RENDER
    qint64 Max_Width = 0;
    qint64 Max_Height = 0;
    qint64 Most_Top_Note = 0;
    QImage SHADE;   // 6 x 640: black at 164/255, laid over each step after the last

    // Binds the surface to its layer: background, shade, the cells' places.
    void Initialise_SURF(Layer layer);
    // Refreshes the cells of steps 0..last; Most_Top_Note becomes 1.
    void SETNOTES(qint64 last);
    // The highest note that begins a sounding note in steps 0..last, at least 1.
    qint64 Center_it(qint64 last);
    // SURFACE anew: background, the notes of the sequence, the shade after its last step.
    void RENDER();
    // RENDER, then 50 note rows of SURFACE (steps 0-62) at (left, top), the seventh row from
    // the top holding the highest note, framed in black one pixel outside.
    void PaintSequencer(QPainter &g, qint64 left, qint64 top);

    // The first SURFACE row PaintSequencer shows for the current Most_Top_Note.
    qint64 shownRow() const;
    // The track's cells (0-5).
    std::array<NoteSmClass, 64> &cells(qint64 track);

private:
    void PREPARE_SURFACE();

    PolySeqClass *m_model = nullptr;
};
