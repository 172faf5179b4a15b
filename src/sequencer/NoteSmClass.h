#pragma once

#include <QtGlobal>
#include "core/model/Layer.h"

class PolySeqClass;
class QPainter;

// One step of one track of a layer's poly sequence, as the sequence surface sees it: whether
// the step begins a sounding note inside the sequence, its note and its width in steps. It
// reads the sequence through its view model and never changes it.
class NoteSmClass
{
public:
    explicit NoteSmClass(PolySeqClass *model = nullptr) : m_model(model) {}

    qint64 Velocity = 0;  // the step's velocity as setNote last read it
    Layer LAYER = Layer::A;
    qint64 TRACK = 0;
    qint64 STP = 0;
    qint64 noteValue = 0; // 0 after a setNote that found no note
    bool ON = false;      // the step begins a sounding note inside the sequence
    qint64 uWIDTH = 0;    // 1 + the tied steps that directly follow

    void setModel(PolySeqClass *model) { m_model = model; }

    // Draws the note as a bar at 6 px per step and 5 px per note row (note 127 on top).
    void DrawMe_SM(QPainter &g);
    void initialize(Layer layer, qint64 track, qint64 step);
    // Refreshes ON, noteValue, uWIDTH and Velocity from the edit buffer.
    void setNote();
    // Whether (x, y), in note-surface pixels (30 per step, 10 per row), lies on the note;
    // all four edges included.
    bool isMe(qint64 x, qint64 y);
    // Draws nothing.
    void DrawMe_LG_b(QPainter &g);

private:
    PolySeqClass *m_model = nullptr;
};
