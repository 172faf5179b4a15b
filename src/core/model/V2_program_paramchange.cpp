// The writing half of a parameter change: one byte of the edit buffer and every display
// that shows it. Nothing here sends anything.
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include "core/app/Declaration_Module.h"
#include "core/model/ModuleNew.h"
#include "core/model/PanelGroup.h"
#include "core/model/ParameterDisplays.h"
#include "core/model/Ver_2_Module.h"

namespace {

// Layer-relative indexes.
constexpr qint64 FirstLfoSync = 69;   // "CLK SYNC" of LFO 1-4: 69-72
constexpr qint64 LastLfoSync = 72;
constexpr qint64 FirstLfoFrequency = 53;
constexpr qint64 FirstEnvelopeStage = 41; // 41-52: attack, decay, sustain, release x filter, amp, aux
constexpr qint64 LastEnvelopeStage = 52;

// Value-text types of an LFO frequency: plain numbers, or the synchronised step texts.
constexpr qint64 LfoPlainNumbers = 0;
constexpr qint64 LfoSyncSteps = 10;

// Parameter record for an absolute index, or null when the index is outside the image or has no
// record.
QlbVirCont *record(qint64 index)
{
    if (index < 0 || index >= ProgramLayout::ImageSize)
        return nullptr;
    return Ver_2_Module::ParV[index].get();
}

ParameterDisplays::Panels *displays() { return ParameterDisplays::Panels::installed(); }

// Does nothing when no displays are installed.
void groupSetValue(Layer layer, qint64 group, qint64 index, qint64 value)
{
    if (ParameterDisplays::Panels *shown = displays())
        shown->groupSetValue(layer, group, index, value);
}

} // namespace

void V2_program::SetParamChange_A(qint64 index, qint64 value)
{
    // Layer A owns indexes 0 to LayerSize - 1; any other index is dropped.
    if (index < 0 || index >= ProgramLayout::LayerSize)
        return;
    setParamChange(Layer::A, index, value);
}

void V2_program::SetParamChange_B(qint64 index, qint64 value)
{
    // Layer B takes absolute indexes from LayerSize up to ImageSize - 1.
    if (index < ProgramLayout::LayerSize || index >= ProgramLayout::ImageSize)
        return;
    setParamChange(Layer::B, index, value);
}

void V2_program::setParamChange(Layer layer, qint64 index, qint64 value)
{
    const qint64 offset = layerOffset(layer);
    // i is the layer-relative position that selects each special case below.
    const qint64 i = index - offset;
    QlbVirCont *r = record(index);
    const qint64 group = r ? r->Group : 0;
    // Set before lfoSyncException runs, because that call refreshes the panel of the layer's
    // current group.
    ModuleNew::CurParNo(layer) = group;

    // A CLK SYNC change switches the value texts of the matching LFO frequency: sync 69 maps to
    // frequency 53, and sync 72 to frequency 56.
    if (i >= FirstLfoSync && i <= LastLfoSync)
        lfoSyncException(layer, offset + FirstLfoFrequency + (i - FirstLfoSync), value);

    if (i >= FirstEnvelopeStage && i <= LastEnvelopeStage)
        if (ParameterDisplays::Panels *shown = displays())
            shown->envelopeSetValue(layer, group, (i - FirstEnvelopeStage) / 3, value);

    // The program's A-B mode and split point show on the layer display only.
    if (layer == Layer::A && i == ProgramLayout::SplitPoint) {
        // The split point updates layer B's display and the key zone, then is stored. The early
        // return skips the group and sequencer refreshes.
        groupSetValue(Layer::B, PanelGroup::LayerDisplay, index, value);
        if (ParameterDisplays::Panels *shown = displays())
            shown->keyZone(0, value);
        setByteAt(index, int(value));
        return;
    }
    // The A-B mode likewise refreshes only layer B's display before it is stored.
    if (layer == Layer::A && i == ProgramLayout::ABMode) {
        groupSetValue(Layer::B, PanelGroup::LayerDisplay, index, value);
        setByteAt(index, int(value));
        return;
    }

    // The byte must be written first, because isGated below reads the new sequencer type.
    setByteAt(index, int(value));

    if (i == ProgramLayout::SequencerType) {
        isGated(layer);
        if (ParameterDisplays::Panels *shown = displays())
            shown->sequencerGroupRedraw(layer);
    }

    // Only groups that have a panel get a panel refresh. Arpeggiator changes also reach the
    // arpeggiator edit window while it is open.
    if (group >= PanelGroup::FirstPanel && group <= PanelGroup::LastPanel) {
        groupSetValue(layer, group, index, value);
        if (Declaration_Module::ArpEdit_ON() && group == PanelGroup::Arpeggiator)
            if (ParameterDisplays::Panels *shown = displays())
                shown->arpEditSetValue(index, value);
    }

    // Clock, sequencer and step changes may also need the open gated window refreshed.
    if (group == PanelGroup::Clock || group == PanelGroup::Sequencer || group == PanelGroup::GatedSteps)
        UpdateGatedSeq(layer, index, value);
}

void V2_program::Excepion_LFO_sync_A(qint64 frequencyIndex, qint64 sync)
{
    // Both per-layer entry points lead to the same handler.
    lfoSyncException(Layer::A, frequencyIndex, sync);
}

void V2_program::Excepion_LFO_sync_B(qint64 frequencyIndex, qint64 sync)
{
    lfoSyncException(Layer::B, frequencyIndex, sync);
}

void V2_program::lfoSyncException(Layer layer, qint64 frequencyIndex, qint64 sync)
{
    QlbVirCont *frequency = record(frequencyIndex);
    if (!frequency)
        return;
    // The text type follows sync, and the shown value is re-read from the stored frequency byte,
    // so the frequency itself stays unchanged.
    frequency->Param = sync != 0 ? LfoSyncSteps : LfoPlainNumbers;
    frequency->xValue = byteAt(frequencyIndex);
    // Refreshes the panel of the layer's current group, which setParamChange has set to the sync
    // entry's group.
    groupSetValue(layer, ModuleNew::CurParNo(layer), frequencyIndex,
                  frequency->xValue);
}
