#include "core/model/Ver_2_Module_Switches.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/midi/MidiSenders.h"

#include <algorithm>
#include <utility>

namespace Ver_2_Module {

Layer &Cur_Layer() { return session().switches.Cur_Layer; }
bool &PAR_SYNC() { return session().switches.PAR_SYNC; }
bool &PadLayer_SYNC() { return session().switches.PadLayer_SYNC; }

namespace {

// NRPN values outside 0-511 go out as 0; keep them outside that range when narrowing.
int nrpnValue(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, -1, 512));
}

void refreshSyncBoxes()
{
    session().switchFollowers->syncBoxes.call();
}

} // namespace

SwitchHooks *SwitchHooks::installed() { return hasSession() ? session().switchHooks : nullptr; }

SwitchHooks *SwitchHooks::install(SwitchHooks *hooks) { return std::exchange(session().switchHooks, hooks); }

Registration addSyncBoxes(std::function<void()> refresh)
{
    return session().switchFollowers->syncBoxes.add(std::move(refresh));
}

bool hasSyncBoxes() { return !session().switchFollowers->syncBoxes.empty(); }

void Set_Current_Layer(Layer layer, bool send)
{
    Cur_Layer() = layer;
    Declaration_Module::EVL_EDIT().EditB_ON = layer;
    if (SwitchHooks *hooks = SwitchHooks::installed())
        hooks->showCurrentLayer(layer);
    if (send)
        // The numbers come from the parameter tables; one outside 0-16383 is logged by the sender.
        (void)MIDI_Module::Send_NRPN(NrpnCurrentLayer, layerNumber(layer));
}

QString LayerName(Layer layer)
{
    return layer == Layer::A ? QStringLiteral("Layer A") : QStringLiteral("Layer B");
}

void Set_Sequencer_OnOff(Layer layer, qint64 state, bool send)
{
    if (layer == Layer::A)
        Declaration_Module::EVL_EDIT().SequencerState_A = state;
    else
        Declaration_Module::EVL_EDIT().SequencerState_B = state;

    if (SwitchHooks *hooks = SwitchHooks::installed()) {
        if (state != 0)
            hooks->startRunner(layer);
        else
            hooks->stopRunner(layer);
    }

    // A running sequencer and the arpeggiator of the same layer exclude each other.
    if (state > 0)
        Set_Arp_OnOff(layer, 0);

    if (SwitchHooks *hooks = SwitchHooks::installed())
        hooks->showSequencerButton(layer, state);

    if (send)
        // The numbers come from the parameter tables; one outside 0-16383 is logged by the sender.
        (void)MIDI_Module::Send_NRPN(layer == Layer::A ? NrpnSequencerA : NrpnSequencerB, nrpnValue(state));
}

void Set_Arp_OnOff(Layer layer, qint64 value)
{
    Declaration_Module::EVL_EDIT().SetArp(layer, value);
}

void toggleSequencer(Layer layer)
{
    V2_program &edit = Declaration_Module::EVL_EDIT();
    const qint64 state = layer == Layer::A ? edit.SequencerState_A : edit.SequencerState_B;
    Set_Sequencer_OnOff(layer, state == 0 ? 1 : 0, true);
}

void toggleArpeggiator(Layer layer)
{
    V2_program &edit = Declaration_Module::EVL_EDIT();
    if (layer == Layer::A) {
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
    PAR_SYNC() = on;
    PadLayer_SYNC() = false;
    refreshSyncBoxes();
}

void set_PAD_SYNC(bool on)
{
    PadLayer_SYNC() = on;
    PAR_SYNC() = false;
    refreshSyncBoxes();
}

} // namespace Ver_2_Module
