// The gated sequencer's data on a program: the type byte, the 64 step bytes of each layer
// and the refresh of the open gated sequencer window.
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include "core/app/Seqen_Module.h"
#include "core/model/PanelGroup.h"
#include "core/model/ParameterDisplays.h"
#include "core/model/Ver_2_Module.h"

namespace {

// Sequencer-type value meaning poly; every other value counts as gated.
constexpr int PolyType = 1;

// Absolute index of a layer's first step byte: layerNumber(layer) layer sizes into the image, plus
// FirstStep.
qint64 stepBase(Layer layer) { return layerNumber(layer) * ProgramLayout::LayerSize + ProgramLayout::FirstStep; }

void setVisible(qint64 index, bool visible)
{
    // Indexes outside the image, and indexes without a parameter record, are skipped.
    if (index >= 0 && index < ProgramLayout::ImageSize && Ver_2_Module::ParV[index])
        Ver_2_Module::ParV[index]->Visible = visible;
}

} // namespace

bool V2_program::isGated(Layer layer)
{
    const qint64 offset = layerOffset(layer);
    // Any type byte other than PolyType counts as gated, including values outside the expected
    // range.
    const bool gated = byteAt(offset + ProgramLayout::SequencerType) != PolyType;
    // isGated both answers the question and updates visibility: the mode and track-destination
    // records are shown only for a gated sequencer.
    setVisible(offset + ProgramLayout::SequencerMode, gated);
    for (int i = ProgramLayout::FirstTrackDestination; i <= ProgramLayout::LastTrackDestination; ++i)
        setVisible(offset + i, gated);
    return gated;
}

int V2_program::getGatedSequencer(Layer layer, qint64 track, qint64 step) const
{
    // Steps are stored track by track. Step s of track t sits StepsPerTrack * t + s past the base,
    // so track 1, step 2 is StepsPerTrack + 2.
    return byteAt(stepBase(layer) + ProgramLayout::StepsPerTrack * track + step);
}

QByteArray V2_program::get_GateSequencer(Layer layer) const
{
    QByteArray block(ProgramLayout::StepCount, '\0');
    const qint64 base = stepBase(layer);
    for (int k = 0; k < ProgramLayout::StepCount; ++k)
        block[k] = static_cast<char>(byteAt(base + k));
    return block;
}

void V2_program::UpdateGatedSeq(Layer layer, qint64 index, qint64 value)
{
    // There is nothing to refresh unless the gated window is open and shows this layer.
    if (!Seqen_Module::SeqWin_G_ON())
        return;
    ParameterDisplays::Panels *shown = ParameterDisplays::Panels::installed();
    if (!shown || shown->gatedWindowLayer() != layer)
        return;
    // index is absolute, and i is its layer-relative position, which picks the panel to refresh.
    const qint64 i = index - layerOffset(layer);
    if (i == ProgramLayout::SequencerMode) {
        shown->gatedPanelSetValue(PanelGroup::GatedMode, index, value);
    } else if (i >= ProgramLayout::FirstTrackDestination && i <= ProgramLayout::LastTrackDestination) {
        // Track destinations map in order onto consecutive panel groups, starting at
        // GatedDestination1.
        shown->gatedPanelSetValue(PanelGroup::GatedDestination1 + i - ProgramLayout::FirstTrackDestination, index,
                                  value);
    } else if (i == ProgramLayout::ClockBpm || i == ProgramLayout::ClockDivide) {
        shown->gatedPanelSetValue(PanelGroup::Clock, index, value);
    } else if (i >= ProgramLayout::FirstStep && i < ProgramLayout::FirstStep + ProgramLayout::StepCount) {
        const qint64 k = i - ProgramLayout::FirstStep;
        // k is split into track and step. For example, k = StepsPerTrack + 2 gives track 1, step
        // 2.
        shown->gatedSetSeqSlider(layer, k / ProgramLayout::StepsPerTrack, k % ProgramLayout::StepsPerTrack);
    }
}
