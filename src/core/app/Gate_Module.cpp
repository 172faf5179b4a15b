/*
 * Builds the gated sequencer window's own parameter controls in Ver_2_Module::GateV from a fixed
 * list of fourteen records, and exposes the session's step-editor open flag. InitializeGate first
 * puts a fresh control into every record's slot, replacing whatever was there, and only then
 * initializes each from its record. So when any control's InitializeMe runs, all fourteen slots
 * already hold objects.
 */
#include "core/app/Gate_Module.h"

#include "core/app/Session.h"
#include "core/model/ControlTypes.h"
#include "core/model/PanelGroup.h"
#include "core/model/QlbVirCont.h"
#include "core/model/Ver_2_Module.h"

#include <memory>

namespace Gate_Module {

// Returns the session's flag by reference, so windows set and clear it in place.
bool &SeqEdit_Win() { return session().stepEditor.SeqEdit_Win; }

namespace {

// One control's setup: slot in GateV, panel group, caption, position and size, value range,
// control type, param and NRPN, passed to InitializeMe in that order.
struct GateRecord
{
    qint64 index;
    qint64 group;
    const char *caption;
    qint64 left, top, width, height;
    qint64 min, max;
    qint64 type;
    qint64 param;
    qint64 nrpn;
};

// Layer B's records are layer A's with the index + 1024 and the NRPN + 2048; layer A's track-4
// destination is captioned with two blanks before the 4, layer B's with one.
constexpr GateRecord Records[] = {
    {130, PanelGroup::Clock, "BPM", 16, 16, 60, 65, 30, 250, ControlType::Knob, 6, 179},
    {131, PanelGroup::Clock, "DIVIDE", 76, 20, 138, 115, 0, 12, ControlType::StripClockDivide, 5, 175},
    {138, PanelGroup::GatedMode, "SEQ MODE", 0, 0, 100, 36, 0, 4, ControlType::ValueBox, 79, 182},
    {111, PanelGroup::GatedDestination1, "DESTINATION 1", 0, 0, 90, 36, 0, 52, ControlType::ValueBox, 7, 184},
    {112, PanelGroup::GatedDestination1 + 1, "DESTINATION 2", 0, 0, 90, 36, 0, 53, ControlType::ValueBox, 77, 185},
    {113, PanelGroup::GatedDestination1 + 2, "DESTINATION 3", 0, 0, 90, 36, 0, 52, ControlType::ValueBox, 7, 186},
    {114, PanelGroup::GatedDestination1 + 3, "DESTINATION  4", 0, 0, 90, 36, 0, 53, ControlType::ValueBox, 77, 187},
    {1154, PanelGroup::Clock, "BPM", 16, 16, 60, 65, 30, 250, ControlType::Knob, 6, 2227},
    {1155, PanelGroup::Clock, "DIVIDE", 76, 20, 138, 115, 0, 12, ControlType::StripClockDivide, 5, 2223},
    {1162, PanelGroup::GatedMode, "SEQ MODE", 0, 0, 100, 36, 0, 4, ControlType::ValueBox, 79, 2230},
    {1135, PanelGroup::GatedDestination1, "DESTINATION 1", 0, 0, 90, 36, 0, 52, ControlType::ValueBox, 7, 2232},
    {1136, PanelGroup::GatedDestination1 + 1, "DESTINATION 2", 0, 0, 90, 36, 0, 53, ControlType::ValueBox, 77, 2233},
    {1137, PanelGroup::GatedDestination1 + 2, "DESTINATION 3", 0, 0, 90, 36, 0, 52, ControlType::ValueBox, 7, 2234},
    {1138, PanelGroup::GatedDestination1 + 3, "DESTINATION 4", 0, 0, 90, 36, 0, 53, ControlType::ValueBox, 77, 2235},
};

} // namespace

void InitializeGate()
{
    // First pass only allocates, so every record's slot holds a new control before any of them is
    // initialized.
    for (const GateRecord &r : Records)
        Ver_2_Module::GateV[std::size_t(r.index)] = std::make_unique<QlbVirCont>();
    // Layer B mirrors layer A: BPM sits at 130 with NRPN 179 and at 130 + 1024 = 1154 with NRPN
    // 179 + 2048 = 2227.
    for (const GateRecord &r : Records)
        Ver_2_Module::GateV[std::size_t(r.index)]->InitializeMe(r.index, r.group, QString::fromLatin1(r.caption), r.left,
                                                                r.top, r.width, r.height, r.min, r.max, r.type,
                                                                r.param, r.nrpn);
}

} // namespace Gate_Module
