// Groups and whole layers taken over from a layer of another program or from a layer object.
// Bytes are copied as they are; nothing is sent, shown or recorded.
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include "core/model/PanelGroup.h"
#include "core/model/VoiceClass.h"
#include "core/model/Ver_2_Module.h"

#include <QList>

namespace {

qint64 tableGroup(int index)
{
    if (index < 0 || index >= ProgramLayout::ImageSize || !Ver_2_Module::ParV[index])
        return 0;
    return Ver_2_Module::ParV[index]->Group;
}

void appendRange(QList<int> &list, int first, int last)
{
    for (int i = first; i <= last; ++i)
        list.append(i);
}

// The layer indexes a group number carries over, in copy order. Most groups follow the
// parameter table; unison, miscellaneous, clock, the two sequencers and the A-B mode have
// fixed sets of their own.
QList<int> groupIndexes(qint64 group)
{
    QList<int> indexes;
    switch (group) {
    case PanelGroup::Unison:
        indexes = {123, 124, 125};
        break;
    case PanelGroup::Miscellaneous:
        indexes = {28, 29, 122, 20, 209};
        break;
    case PanelGroup::Clock:
        indexes = {130, 131};
        break;
    case PanelGroup::GatedSequencer:
        indexes = {138};
        appendRange(indexes, 111, 114);
        appendRange(indexes, 140, 203);
        break;
    case PanelGroup::PolySequencer:
        appendRange(indexes, 256, 1023);
        break;
    case PanelGroup::ABMode:
        indexes = {ProgramLayout::ABMode};
        break;
    case PanelGroup::Oscillators: case PanelGroup::Amplifier: case PanelGroup::AuxEnvelope: case PanelGroup::Filter:
    case PanelGroup::Effect: case PanelGroup::Lfo: case PanelGroup::Modulation: case PanelGroup::Glide:
    case PanelGroup::Arpeggiator: case PanelGroup::Controllers: {
        const int scanEnd = group == PanelGroup::Oscillators ? 250 : 256;
        for (int i = 0; i <= scanEnd; ++i) {
            if (tableGroup(i) == group)
                indexes.append(i);
        }
        break;
    }
    default:
        break;
    }
    return indexes;
}

// A byte the source does not have leaves the target byte as it is.
void copyIndexes(V2_program &target, qint64 targetOffset, const QByteArray &source, qint64 sourceOffset,
                 const QList<int> &indexes)
{
    for (int i : indexes) {
        const qint64 from = sourceOffset + i;
        if (from < source.size())
            target.setByteAt(targetOffset + i, static_cast<unsigned char>(source.at(from)));
    }
}

// Every layer index but the program's own bytes: A-B mode and split point always; the
// category and, for layer A, the name (the program's name) as the table marks them.
QList<int> layerIndexes(bool targetIsA)
{
    QList<int> indexes;
    for (int i = 0; i < ProgramLayout::LayerSize; ++i) {
        if (i == ProgramLayout::ABMode || i == ProgramLayout::SplitPoint)
            continue;
        const qint64 group = tableGroup(i);
        if (group == PanelGroup::Category || (targetIsA && group == PanelGroup::Name))
            continue;
        indexes.append(i);
    }
    return indexes;
}

qint64 offsetOf(Layer layer) { return layerNumber(layer) * ProgramLayout::LayerSize; }

} // namespace

void V2_program::Fun_SetGroup(Layer targetLayer, Layer sourceLayer, qint64 group, const V2_program &source)
{
    // A shared copy of the source bytes: when source is this program, writes leave it unchanged.
    const QByteArray bytes = source.Data;
    copyIndexes(*this, offsetOf(targetLayer), bytes, offsetOf(sourceLayer), groupIndexes(group));
}

void V2_program::Fun_SetLayer(Layer targetLayer, Layer sourceLayer, const V2_program &source)
{
    const QByteArray bytes = source.Data;
    copyIndexes(*this, offsetOf(targetLayer), bytes, offsetOf(sourceLayer), layerIndexes(targetLayer == Layer::A));
}

void V2_program::Fun_SetGroup_fromVoice(Layer targetLayer, qint64 group, const VoiceClass &source)
{
    copyIndexes(*this, offsetOf(targetLayer), source.getData(), 0, groupIndexes(group));
}

void V2_program::Fun_SetLayer_fromVoice(Layer targetLayer, const VoiceClass &source)
{
    copyIndexes(*this, offsetOf(targetLayer), source.getData(), 0, layerIndexes(targetLayer == Layer::A));
}
