#include "app/AppParameterDisplays.h"

#include "controls/EnvClass.h"
#include "controls/SeqGrp_Class.h"
#include "core/model/PanelGroup.h"
#include "editor/ArpEdit.h"
#include "editor/EditACon.h"
#include "editor/Group_Class.h"
#include "sequencer/SeqCON.h"
#include "sequencer/SeqGATE.h"

// Routes each parameter change to the panel that shows it, looking the panel up anew on every
// call; when the layer panel, the window or the group is absent, the change is dropped without
// being shown.
void AppParameterDisplays::groupSetValue(Layer layer, qint64 group, qint64 index, qint64 value)
{
    if (EditACon *p = EditACon::forLayer(layer))
        if (Group_Class *panel = p->ParGroupA(group))
            panel->Par_SetValue(index, value);
}

void AppParameterDisplays::envelopeSetValue(Layer layer, qint64 group, qint64 stage, qint64 value)
{
    if (EditACon *p = EditACon::forLayer(layer))
        if (EnvClass *envelope = p->EnvA(group))
            envelope->SetValue(stage, value);
}

void AppParameterDisplays::keyZone(qint64 low, qint64 high)
{
    // The key zone has no layer argument, so it always shows on layer B's layer display group.
    if (EditACon *p = EditACon::forLayer(Layer::B))
        p->ParGroupA(PanelGroup::LayerDisplay)->ZoneS_SetValue(low, high);
}

void AppParameterDisplays::sequencerGroupRedraw(Layer layer)
{
    if (EditACon *p = EditACon::forLayer(layer))
        p->ParGroupA(PanelGroup::Sequencer)->Set_Visible_Sequencer();
}

void AppParameterDisplays::arpEditSetValue(qint64 index, qint64 value)
{
    if (ArpEdit *w = ArpEdit::existing())
        w->Par_SetValue(index, value);
}

std::optional<Layer> AppParameterDisplays::gatedWindowLayer()
{
    const SeqGATE *w = SeqGATE::existing();
    if (!w)
        return std::nullopt;
    // An open gated window yields the layer it is bound to, so callers can tell which layer it
    // follows; a closed one yields no layer rather than a default.
    return w->Layer_ID;
}

void AppParameterDisplays::gatedPanelSetValue(qint64 panel, qint64 index, qint64 value)
{
    if (SeqGATE *w = SeqGATE::existing())
        if (SeqGrp_Class *group = w->SeqGE()->SGrp(panel))
            group->Par_SetValue(index, value);
}

void AppParameterDisplays::gatedSetSeqSlider(Layer layer, qint64 track, qint64 step)
{
    if (SeqGATE *w = SeqGATE::existing())
        w->SeqGE()->Set_SeqSlider(layer, track, step);
}
