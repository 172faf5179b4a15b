#include "core/model/ModuleNew.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Session.h"
#include "core/midi/MidiSenders.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/Ver_2_Module_ValueMenus.h"
#include "core/model/newUpdateModule.h"

#include <algorithm>

namespace ModuleNew {

qint64 &CurParNo(Layer layer) { return session().layers[layer].curParNo; }

namespace {

constexpr qint64 ArpOnOffB = ProgramLayout::ArpOnOff + ProgramLayout::LayerSize;

QlbVirCont *record(qint64 index)
{
    if (index < 0 || index >= ProgramLayout::ImageSize)
        return nullptr;
    return Ver_2_Module::ParV[index].get();
}

bool layerSyncOn() { return Ver_2_Module::PAR_SYNC() || Ver_2_Module::PadLayer_SYNC(); }

// NRPN values outside 0-511 go out as 0; keep them outside that range when narrowing.
int nrpnValue(qint64 value) { return static_cast<int>(std::clamp<qint64>(value, -1, 512)); }

void write(qint64 index, qint64 value)
{
    V2_program &edit = Declaration_Module::EVL_EDIT();
    if (index < ProgramLayout::LayerSize)
        edit.SetParamChange_A(index, value);
    else
        edit.SetParamChange_B(index, value);
}

} // namespace

void SendParamChange(qint64 callType, qint64 index, qint64 valueTextType, qint64 nrpn, qint64 value, bool send)
{
    if (callType == CallValueMenu) {
        const qint64 chosen = Ver_2_Module::Menu_Parameter(valueTextType, 0);
        if (chosen < 0)
            return;
        value = chosen;
    }

    // The arpeggiator and the sequencer of a layer never run together.
    if (index == ProgramLayout::ArpOnOff && value > 0)
        Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 0, false);
    else if (index == ArpOnOffB && value > 0)
        Ver_2_Module::Set_Sequencer_OnOff(Layer::B, 0, false);

    const qint64 layerIndex = index >= ProgramLayout::LayerSize ? index - ProgramLayout::LayerSize : index;
    // While layer sync is on a layer's sound is mirrored; the program's own bytes from 231 on
    // (A-B mode, split point, category, name, poly sequence) never are.
    if (layerIndex >= 0 && layerIndex <= ProgramLayout::LastLayerSound && layerSyncOn()) {
        Declaration_Module::EVL_EDIT().SetParamChange_A(layerIndex, value);
        Declaration_Module::EVL_EDIT().SetParamChange_B(layerIndex + ProgramLayout::LayerSize, value);
    } else {
        write(index, value);
    }

    if (send && !Declarations::GONOT())
        // The numbers come from the parameter tables; one outside 0-16383 is logged by the sender.
        (void)MIDI_Module::Send_NRPN(static_cast<int>(nrpn), nrpnValue(value));
}

void EditParameter(qint64 index, qint64 value)
{
    const QlbVirCont *r = record(index);
    if (!r)
        return;
    const qint64 clamped = std::max(std::min(value, r->Max), r->Min);
    newUpdateModule::UNDO_PARAM().Add_Param(index);
    SendParamChange(1, index, r->Param, r->NRPN, clamped, true);
}

bool ReceivedParamChange(qint64 nrpn, qint64 value)
{
    const qint64 index = Ver_2_Module::PampAt(nrpn);
    // The map answers 0 for numbers it does not know; only number 0 itself belongs to entry 0.
    if (index == 0 && nrpn != 0)
        return false;
    const QlbVirCont *r = record(index);
    if (!r)
        return false;
    // Choose the layer by the entry found, not by the number: layer A's poly sequence
    // carries numbers above 1023.
    write(index, std::max(std::min(value, r->Max), r->Min));
    return true;
}

} // namespace ModuleNew
