// Entries of the clock, arpeggiator, sequencer, miscellaneous and LCD groups.
#include "core/model/ControlTypes.h"
#include "core/model/PanelGroup.h"
#include "core/model/ParameterRows.h"
#include "core/model/Ver_2_Par_Module.h"

using namespace ControlType;
using Ver_2_Module::ParV;

namespace Ver_2_Par_Module {

// Each row follows init's argument order without the group: index, caption, left, top, width,
// height, min, max, control type, value text type, NRPN. Each initializeRows call gives all rows
// of one array the same group.
void groupSet_CAS()
{
    static constexpr ParameterRow clock[] = {
        {130, "BPM", 16, 16, 60, 65, 30, 250, Knob, 6, 179},
        {131, "DIVIDE", 76, 20, 138, 114, 0, 12, StripClockDivide, 5, 175},
    };
    // Record indices do not follow screen order; ON/OFF (136) sits below MODE (132).
    static constexpr ParameterRow arpeggiator[] = {
        {132, "MODE", 16, 20, 80, 80, 0, 4, StripArpMode, 2, 173},
        {136, "ON/OFF", 16, 108, 50, 36, 0, 1, Switch, 12, 172},
        {133, "OCTAVES", 98, 20, 71, 36, 0, 2, ValueBox, 3, 174},
        {134, "REPEATS", 98, 66, 71, 36, 0, 3, ValueBox, 4, 177},
        {135, "RELATCH", 98, 106, 71, 36, 0, 1, Switch, 12, 178},
    };
    // The four destinations are those of gated-sequencer tracks 1-4, top to bottom.
    static constexpr ParameterRow sequencer[] = {
        {139, "TYPE", 26, 32, 60, 36, 0, 1, StripSeqType, 81, 183},
        {138, "MODE", 108, 120, 90, 36, 0, 4, ValueBox, 79, 182},
        {111, "DESTINATION", 206, 16, 90, 34, 0, 52, ValueBox, 7, 184},
        {112, "DESTINATION", 206, 52, 90, 34, 0, 53, ValueBox, 77, 185},
        {113, "DESTINATION", 206, 88, 90, 34, 0, 52, ValueBox, 7, 186},
        {114, "DESTINATION", 206, 120, 90, 34, 0, 53, ValueBox, 77, 187},
    };
    // One function fills three separate panels, each array with its own group.
    initializeRows(PanelGroup::Clock, clock);
    initializeRows(PanelGroup::Arpeggiator, arpeggiator);
    initializeRows(PanelGroup::Sequencer, sequencer);
}

// The Miscellaneous group is filled in three calls. Records 125 to 129 are reserved between them
// with group 0.
void groupSet_MISC()
{
    static constexpr ParameterRow first[] = {
        {28, "VOICE VOL", 20, 16, 73, 65, 0, 127, Knob, 0, 29},
        {27, "VCA LEVEL ", 20, 90, 73, 65, 0, 127, Knob, 0, 98},
        {122, "KEY MODE", 98, 26, 84, 34, 0, 5, ValueBox, 32, 170},
        {20, "P. B. RANGE", 98, 66, 84, 34, 0, 12, ValueBox, 16, 113},
        {209, "PAN MOD", 98, 106, 84, 34, 0, 1, ValueBox, 78, 114},
    };
    static constexpr ParameterRow lcd[] = {
        {231, "A-B MODE", 34, 50, 28, 48, 0, 2, ThreeState, 84, 163},
        {232, "SPLIT POINT", 228, 136, 40, 20, 0, 120, ValueBox, 83, 171},
    };
    static constexpr ParameterRow unison[] = {
        {123, "UNISON", 200, 10, 65, 36, 0, 1, Switch, 12, 168},
        {124, "MODE", 200, 50, 65, 36, 0, 16, ValueBox, 20, 169},
    };
    static constexpr ParameterRow detune[] = {
        {208, "DETUNE", 200, 90, 65, 65, 0, 16, Knob, 0, 167},
    };
    initializeRows(PanelGroup::Miscellaneous, first);
    // A-B mode and split point belong to the layer display panel, even though the miscellaneous
    // filler sets them up.
    initializeRows(PanelGroup::LayerDisplay, lcd);
    // The split point is shown without its caption.
    ParV[232]->NoCap = true;
    initializeRows(PanelGroup::Miscellaneous, unison);
    // Record 125 is reserved with caption ASSIGN, group 0 and zero geometry, so no panel shows it.
    ParV[125]->Reserved(125, 0, QStringLiteral("ASSIGN"), 0, 0);
    initializeRows(PanelGroup::Miscellaneous, detune);
    // Records 126 to 129 become NOTE 1 to NOTE 4 (i - 125), reserved in the same way.
    for (int i = 126; i <= 129; ++i)
        ParV[i]->Reserved(i, 0, QStringLiteral("NOTE %1").arg(i - 125), 0, 0);
}

} // namespace Ver_2_Par_Module
