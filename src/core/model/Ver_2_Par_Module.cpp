/*
 * Fills the parameter records in ParV, one group at a time, each from a static table of rows
 * handed to initializeRows together with its panel group. The category byte and the name
 * characters are set up in place without rows. layerB then copies every layer-A record into the
 * matching layer-B slot, so it has to run after all layer-A records are written. The optional main
 * step runs last, once both layers exist.
 */
#include "core/model/Ver_2_Par_Module.h"

#include "core/model/ControlTypes.h"
#include "core/model/PanelGroup.h"
#include "core/model/ParameterRows.h"
#include "core/model/ProgramLayout.h"

using namespace ControlType;
using ProgramLayout::LayerSize;
using Ver_2_Module::ParV;

namespace Ver_2_Par_Module {

namespace {

void glideEntries()
{
    // Judging by the matching ranges, the tenth column is the value-text type SndValDes reads: 9
    // for the glide modes (range 0-3), 12 for OFF/ON.
    static constexpr ParameterRow rows[] = {
        {8, "OSC 1 RATE", 94, 16, 75, 65, 0, 127, Knob, 0, 3},
        {9, "OSC 2 RATE", 94, 90, 75, 65, 0, 127, Knob, 0, 8},
        {18, "MODE", 186, 26, 74, 74, 0, 3, StripGlideMode, 9, 11},
        {19, "ON/OFF", 16, 42, 65, 36, 0, 1, Switch, 12, 111},
    };
    initializeRows(PanelGroup::Glide, rows);
}

void effectEntries()
{
    // TYPE uses value-text 40, the 14 effect names (0-13). SYNC RATE uses 85, the 11 sync rates
    // (0-10). PARAM 1 and PARAM 2 use 420, which shows plain numbers.
    static constexpr ParameterRow rows[] = {
        {116, "ON/OFF", 14, 34, 58, 36, 0, 1, Switch, 12, 153},
        {115, "TYPE", 102, 34, 110, 40, 0, 13, ValueBox, 40, 154},
        {117, "MIX", 232, 16, 65, 65, 0, 127, Knob, 0, 155},
        {120, "CLK SYNC", 14, 108, 58, 36, 0, 1, Switch, 12, 158},
        {118, "PARAM 1", 88, 90, 65, 65, 0, 255, Knob, 420, 156},
        {119, "PARAM 2", 160, 90, 65, 65, 0, 127, Knob, 420, 157},
        {121, "SYNC RATE", 88, 90, 65, 65, 0, 10, Knob, 85, 159},
    };
    initializeRows(PanelGroup::Effect, rows);
    // "PARAM 1" and "SYNC RATE" share one place; the effect type and its clock
    // sync decide later which of the two shows.
    ParV[118]->Visible = false;
}

void nameCharacters()
{
    // Name bytes run from NameA for NameLength bytes. The first is captioned "Name Char 1", and
    // each takes its own index + 236 as NRPN.
    for (int index = ProgramLayout::NameA; index < ProgramLayout::NameA + ProgramLayout::NameLength; ++index) {
        QlbVirCont &r = *ParV[index];
        r.Min = 20;
        r.Max = 127;
        r.NRPN = index + 236;
        r.Caption = QStringLiteral("Name Char %1").arg(index - ProgramLayout::NameA + 1);
        r.Group = PanelGroup::Name;
    }
}

void layerB()
{
    // Record i of layer A becomes record i + LayerSize, with its index shifted by LayerSize and
    // its NRPN by LayerBNrpnOffset.
    for (int i = 0; i < ProgramLayout::LayerSize; ++i) {
        const QlbVirCont &a = *ParV[i];
        QlbVirCont &b = *ParV[i + ProgramLayout::LayerSize];
        b.InitializeMe(a.xIndex + ProgramLayout::LayerSize, a.Group, a.Caption, a.Left, a.Top, a.Width, a.Height, a.Min, a.Max,
                       a.CntType, a.Param, a.NRPN + ProgramLayout::LayerBNrpnOffset);
        if (!a.hasGeometry()) {
            // Entries without a control still carry caption and range on layer B:
            // undo captions and range resets (gated steps) read them there too.
            b.Caption = a.Caption;
            b.Min = a.Min;
            b.Max = a.Max;
        }
    }
}

} // namespace

void ConstructPar(const MainStep &mainStep)
{
    ConstructGroups();
    groupSet_OSC();
    glideEntries();
    groupSet_FLT();
    groupSet_AMP();
    groupSet_AUX();
    groupSet_LFO();
    groupSet_MOD();
    effectEntries();
    groupSet_CAS();
    groupSet_MISC();
    // The category byte gets range 0-127 under the Category group, which whole-layer copies skip.
    ParV[ProgramLayout::CategoryByte]->Reserved(ProgramLayout::CategoryByte, PanelGroup::Category,
                                                QStringLiteral("Category"), 0, 127);
    nameCharacters();
    groupSet_SEQ_GATED();
    groupSet_SEQ_POLY();
    layerB();
    // An empty function is skipped; the header's default argument is an empty one.
    if (mainStep)
        mainStep();
}

} // namespace Ver_2_Par_Module
