#include "model/Ver_2_Module_Switches.h"

#include "app/core/Declaration_Module.h"
#include "midi/MidiSenders.h"

#include <algorithm>

namespace Ver_2_Module {

qint64 Cur_Layer = 0;
bool PAR_SYNC = false;
bool PadLayer_SYNC = false;

namespace {

// NRPN values outside 0-511 go out as 0; keep them outside that range when narrowing.
int nrpnValue(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, -1, 512));
}

void refreshSyncBoxes()
{
    if (switchHooks().refreshSyncBoxes)
        switchHooks().refreshSyncBoxes();
}

} // namespace

SwitchHooks &switchHooks()
{
    static SwitchHooks hooks;
    return hooks;
}

void Set_Current_Layer(qint64 layer, bool send)
{
    // The layer later picks a sequencer window, so only 0 and 1 may be stored.
    const qint64 shown = layer == 0 ? 0 : 1;
    Cur_Layer = shown;
    Declaration_Module::EVL_EDIT.EditB_ON = shown;
    if (switchHooks().showCurrentLayer)
        switchHooks().showCurrentLayer(shown);
    if (send)
        // The numbers come from the parameter tables; one outside 0-16383 is logged by the sender.
        (void)MIDI_Module::Send_NRPN(NrpnCurrentLayer, static_cast<int>(shown));
}

QString LayerName(qint64 layer)
{
    return layer == 0 ? QStringLiteral("Layer A") : QStringLiteral("Layer B");
}

void Set_Sequencer_OnOff(qint64 layer, qint64 state, bool send)
{
    const qint64 side = layer == 0 ? 0 : 1;
    if (side == 0)
        Declaration_Module::EVL_EDIT.SequencerState_A = state;
    else
        Declaration_Module::EVL_EDIT.SequencerState_B = state;

    SwitchHooks &hooks = switchHooks();
    if (state != 0) {
        if (hooks.startRunner)
            hooks.startRunner(side);
    } else if (hooks.stopRunner) {
        hooks.stopRunner(side);
    }

    // A running sequencer and the arpeggiator of the same layer exclude each other.
    if (state > 0)
        Set_Arp_OnOff(side, 0);

    if (hooks.showSequencerButton)
        hooks.showSequencerButton(side, state);

    if (send)
        // The numbers come from the parameter tables; one outside 0-16383 is logged by the sender.
        (void)MIDI_Module::Send_NRPN(side == 0 ? NrpnSequencerA : NrpnSequencerB, nrpnValue(state));
}

void Set_Arp_OnOff(qint64 layer, qint64 value)
{
    Declaration_Module::EVL_EDIT.SetArp(layer, value);
}

void toggleSequencer(qint64 layer)
{
    V2_program &edit = Declaration_Module::EVL_EDIT;
    const qint64 side = layer == 0 ? 0 : 1;
    const qint64 state = side == 0 ? edit.SequencerState_A : edit.SequencerState_B;
    Set_Sequencer_OnOff(side, state == 0 ? 1 : 0, true);
}

void toggleArpeggiator(qint64 layer)
{
    V2_program &edit = Declaration_Module::EVL_EDIT;
    if (layer == 0) {
        const int value = edit.Arp_A_ON() ? 0 : 1;
        edit.SetParamChange_A(ArpByteA, value);
        // The numbers come from the parameter tables; one outside 0-16383 is logged by the sender.
        (void)MIDI_Module::Send_NRPN(NrpnArpA, value);
    } else {
        const int value = edit.Arp_B_ON() ? 0 : 1;
        edit.SetParamChange_B(ArpByteB, value);
        // The numbers come from the parameter tables; one outside 0-16383 is logged by the sender.
        (void)MIDI_Module::Send_NRPN(NrpnArpB, value);
    }
}

void set_PAR_SYNC(bool on)
{
    PAR_SYNC = on;
    PadLayer_SYNC = false;
    refreshSyncBoxes();
}

void set_PAD_SYNC(bool on)
{
    PadLayer_SYNC = on;
    PAR_SYNC = false;
    refreshSyncBoxes();
}

} // namespace Ver_2_Module
