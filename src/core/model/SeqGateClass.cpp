/*
 * Finds, reads and changes the gated sequencer's step bytes in the edit buffer. StepOffset turns a
 * layer, track and step into a byte index. Send_TrackStep writes that byte, redraws the open
 * window's slider and sends the NRPN of the parameter-table entry at the same index. Send_SeqStep
 * splits a flat index and goes the same way.
 */
#include "core/model/SeqGateClass.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Seqen_Module.h"
#include "core/app/Session.h"
#include "core/midi/MidiSenders.h"
#include "core/model/ParameterDisplays.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"

qint64 SeqGateClass::StepOffset(Layer layer, qint64 track, qint64 step) const
{
    // Layer B, track 2, step 3: 140 + 16 x 2 + 3 + 1024 = 1199.
    return ProgramLayout::FirstStep + ProgramLayout::StepsPerTrack * track + step
           + layerNumber(layer) * ProgramLayout::LayerSize;
}

qint64 SeqGateClass::get_StepValue(Layer layer, qint64 track, qint64 step) const
{
    return Declaration_Module::EVL_EDIT().byteAt(StepOffset(layer, track, step));
}

void SeqGateClass::set_StepValue(Layer layer, qint64 track, qint64 step, qint64 value)
{
    // Only the low byte is stored: a value of 300 is written as 44.
    Declaration_Module::EVL_EDIT().setByteAt(StepOffset(layer, track, step), value & 0xFF);
}

void SeqGateClass::Send_TrackStep(Layer layer, qint64 track, qint64 step, qint64 value)
{
    set_StepValue(layer, track, step, value);
    // Only an open window is redrawn: nothing here creates one.
    if (Seqen_Module::SeqWin_G_ON()) {
        if (ParameterDisplays::Panels *shown = ParameterDisplays::Panels::installed())
            shown->gatedSetSeqSlider(layer, track, step);
    }
    // The offset doubles as the parameter-table index. A step with no table entry, or one past its
    // end, is written and drawn but sends nothing.
    const qint64 index = StepOffset(layer, track, step);
    if (index >= 0 && index < qint64(Ver_2_Module::ParV.size()) && Ver_2_Module::ParV[std::size_t(index)])
        // The numbers come from the parameter tables; one outside 0-16383 is logged by the sender.
        (void)MIDI_Module::Send_NRPN(int(Ver_2_Module::ParV[std::size_t(index)]->NRPN), int(value));
}

void SeqGateClass::Send_SeqStep(Layer layer, qint64 index, qint64 value)
{
    // Index 37: track 37 / 16 = 2, step 37 - 32 = 5.
    const qint64 track = index / ProgramLayout::StepsPerTrack;
    Send_TrackStep(layer, track, index - ProgramLayout::StepsPerTrack * track, value);
}

namespace Declaration_Module {

// A reference to the session's owning pointer, so start-up can fill it and callers can test it for
// empty.
std::unique_ptr<SeqGateClass> &EVL_GATE() { return session().gate; }

} // namespace Declaration_Module
