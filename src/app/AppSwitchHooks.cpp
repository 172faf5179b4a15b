/*
 * Passes switch changes on to the layer panels' buttons and to the layers' clock runners.
 */
#include "app/AppSwitchHooks.h"

#include "core/model/PanelGroup.h"
#include "editor/EditACon.h"
#include "editor/Group_Class.h"
#include "sequencer/MIDI_Module_Runner.h"

void AppSwitchHooks::showCurrentLayer(Layer layer)
{
    // The selector is on layer B's panel.
    if (EditACon *panel = EditACon::forLayer(Layer::B))
        panel->ParGroupA(PanelGroup::LayerDisplay)->sControl_SetValue(layer);
}

void AppSwitchHooks::showSequencerButton(Layer layer, qint64 state)
{
    // The sequencer button is set on the layer's own panel, unlike the layer selector.
    if (EditACon *panel = EditACon::forLayer(layer))
        panel->ParGroupA(PanelGroup::Sequencer)->SeqPolyBut_Set(state);
}

void AppSwitchHooks::startRunner(Layer layer)
{
    // Any layer other than A starts B's runner, and stopRunner splits the layers the same way.
    if (layer == Layer::A)
        MIDI_Module::Runner_START_A();
    else
        MIDI_Module::Runner_START_B();
}

void AppSwitchHooks::stopRunner(Layer layer)
{
    if (layer == Layer::A)
        MIDI_Module::Runner_STOP_A();
    else
        MIDI_Module::Runner_STOP_B();
}
