#include "sequencer/MIDI_Module_Runner.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/app/Seqen_Module.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "sequencer/PolySeqClass.h"
#include "sequencer/SeqEditCon.h"
#include "sequencer/SqS_Hor_Control.h"
#include "sequencer/seqPOLY.h"

namespace MIDI_Module {

namespace {

LayerState &runner(Layer layer) { return session().layers[layer]; }

// The step header of the open poly sequencer window when it shows the layer, else nullptr.
SqS_Hor_Control *headerShowing(Layer layer)
{
    seqPOLY *w = seqPOLY::existing();
    if (!w || !w->SeqPE())
        return nullptr;
    return w->SeqPE()->Layer_ID == layer ? w->SeqPE()->SHC() : nullptr;
}

void start(Layer layer)
{
    LayerState &r = runner(layer);
    V2_program &edit = Declaration_Module::EVL_EDIT();
    // The instrument starts with the divide it has now: only a later change restarts it.
    const int code = edit.byteAt(ProgramLayout::ClockDivide + layerNumber(layer) * ProgramLayout::LayerSize);
    edit.mClockDev[layer] = code;
    r.pos = 0;
    r.shown = -1;
    r.running = true;
}

void stop(Layer layer)
{
    LayerState &r = runner(layer);
    r.pos = 0;
    if (!r.running)
        return;
    r.running = false;
    if (SqS_Hor_Control *header = headerShowing(layer))
        header->runner_Stop();
}

void run(Layer layer)
{
    if (!runner(layer).running)
        return;
    // A changed divide restarts the layer (stop, start: position 0) before this clock counts.
    const qint64 clocks = Declaration_Module::EVL_EDIT().getClockDivider(layer);
    LayerState &r = runner(layer);
    if (!r.running)
        return;
    // The sequence's last step as the edit buffer holds it now: the count goes on while the
    // window is closed, when nothing keeps the editor's cached length current.
    qint64 last = 63;
    if (SeqX_Module::SEQ_EDIT)
        last = SeqX_Module::SEQ_EDIT->SequencerLen(layer, 0);
    if (r.pos > clocks * (last + 1) - 1)
        r.pos = 0;
    const qint64 step = r.pos / clocks;
    r.tick = step;
    ++r.pos;
    if (step == r.shown)
        return;
    r.shown = step;
    if (SqS_Hor_Control *header = headerShowing(layer))
        header->runner_Pulse(step);
}

} // namespace

void Runner_START_A() { start(Layer::A); }
void Runner_START_B() { start(Layer::B); }
void Runner_STOP_A() { stop(Layer::A); }
void Runner_STOP_B() { stop(Layer::B); }
void Runner_RUN_A() { run(Layer::A); }
void Runner_RUN_B() { run(Layer::B); }

} // namespace MIDI_Module
