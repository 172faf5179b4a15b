#pragma once

#include <QtGlobal>

#include <memory>

#include "core/model/Layer.h"

// The one path to the gated sequencer's steps in the edit buffer: four tracks of sixteen steps
// per layer, byte 140 + 16 x track + step of layer A and 1164 + ... of layer B. A step change
// writes the byte, redraws the step's slider in the gated sequencer window while it is open and
// sends the step's NRPN. Nothing is checked or clamped: callers pass track 0-3,
// step 0-15, index 0-63, and values of their own range (0-125, 126 "RST", 127 "OFF").
class SeqGateClass
{
public:
    virtual ~SeqGateClass() = default;

    // The step's current byte, 0-255.
    virtual qint64 get_StepValue(Layer layer, qint64 track, qint64 step) const;
    // The byte index of the step in the program image.
    virtual qint64 StepOffset(Layer layer, qint64 track, qint64 step) const;
    // Writes the low 8 bits into the step's byte; nothing is drawn or sent.
    virtual void set_StepValue(Layer layer, qint64 track, qint64 step, qint64 value);
    // A user's change of one step: the byte, the open window's slider, then the NRPN (sent even
    // when the value does not change). No undo step, nothing mirrored into the other layer.
    virtual void Send_TrackStep(Layer layer, qint64 track, qint64 step, qint64 value);
    // The same for a flat step index: track = index / 16, step = index - 16 x track.
    virtual void Send_SeqStep(Layer layer, qint64 index, qint64 value);
};

namespace Declaration_Module {

// The gated sequencer's step accessor of the running session (session().gate), made at start-up
// after the edit buffer and kept for the whole run; empty until then.
std::unique_ptr<SeqGateClass> &EVL_GATE();

} // namespace Declaration_Module
