// Showing a whole program on the editor: every parameter record, both layer panels, the
// envelopes, the split strip and the open sequencer and template windows. Nothing is sent.
#include "core/app/Session.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Seqen_Module.h"
#include "core/app/Templates_Module.h"
#include "core/midi/Program_Module.h"
#include "core/model/PanelGroup.h"
#include "core/model/ProgramDisplayViews.h"
#include "core/model/Ver_2_Module.h"

namespace {

ProgramDisplayViews::Handlers &displayHandlers() { return session().displayHandlers; }

// Frequency and CLK SYNC entries of LFO 1-4, layer A then layer B of each LFO.
constexpr struct
{
    int frequency;
    int sync;
} LfoPairs[] = {{53, 69}, {1077, 1093}, {54, 70}, {1078, 1094}, {55, 71}, {1079, 1095}, {56, 72}, {1080, 1096}};
constexpr qint64 PlainNumbers = 0;
constexpr qint64 SyncSteps = 10;

using ProgramDisplayViews::GroupPanel;
using ProgramDisplayViews::LayerPanel;

GroupPanel *groupPanel(LayerPanel *layer, int group) { return layer ? layer->ParGroupA(group) : nullptr; }

bool groupVisible(LayerPanel *layer, int group)
{
    const GroupPanel *panel = groupPanel(layer, group);
    return panel && panel->isVisible();
}

void showVisibleGroups(LayerPanel *layer)
{
    for (int i = PanelGroup::FirstPanel; i <= PanelGroup::LastPanel; ++i) {
        if (GroupPanel *panel = groupPanel(layer, i); panel && panel->isVisible())
            panel->ParamS_SetValueS();
    }
}

// The envelope editors of both layers follow the visibility of layer A's group panel.
void showEnvelopes(LayerPanel *a, LayerPanel *b, int group, void (LayerPanel::*setEnvelopes)())
{
    if (!groupVisible(a, group))
        return;
    (a->*setEnvelopes)();
    if (b)
        (b->*setEnvelopes)();
}

// The installed windows' entry, when its window is open and windows are installed.
void callIfOpen(bool open, void (ProgramDisplayViews::Windows::*entry)())
{
    if (!open)
        return;
    if (ProgramDisplayViews::Windows *windows = ProgramDisplayViews::Windows::installed())
        (windows->*entry)();
}

} // namespace

Registration V2_program::addDisplayHandler(DisplayHandler handler)
{
    return displayHandlers().add(std::move(handler));
}

void V2_program::Display_Sound()
{
    // Set for the whole display and put back as it was: a display run inside another fill
    // leaves that fill guarded.
    const Declarations::ApplyingScope applying;

    // Every record's value is its byte, as it is: no clamping, no drawing.
    for (int i = 0; i < ProgramLayout::ImageSize; ++i) {
        if (QlbVirCont *record = Ver_2_Module::ParV[i].get())
            record->xValue = byteAt(i);
    }

    // An LFO frequency shows sync step texts while its CLK SYNC is on.
    for (const auto &pair : LfoPairs) {
        QlbVirCont *frequency = Ver_2_Module::ParV[pair.frequency].get();
        const QlbVirCont *sync = Ver_2_Module::ParV[pair.sync].get();
        if (frequency && sync)
            frequency->Param = sync->xValue != 0 ? SyncSteps : PlainNumbers;
    }

    LayerPanel *panelA = ProgramDisplayViews::layerPanel(Layer::A);
    LayerPanel *panelB = ProgramDisplayViews::layerPanel(Layer::B);

    // Layer displays. Reading the category sets a stored category above 25 to 0; the
    // category's record follows the corrected byte.
    const QString category = Category();
    if (QlbVirCont *record = Ver_2_Module::ParV[ProgramLayout::CategoryByte].get())
        record->xValue = byteAt(ProgramLayout::CategoryByte);
    if (GroupPanel *display = groupPanel(panelA, PanelGroup::LayerDisplay))
        display->set_LCD(QString::fromLatin1(Name()), category,
                         Declaration_Module::FormatPrg(session().slot.Cur_SBn, session().slot.Cur_SPr));
    if (GroupPanel *display = groupPanel(panelB, PanelGroup::LayerDisplay))
        display->set_LCD(QString::fromLatin1(LayerNameB()), QString(), QString());

    showVisibleGroups(panelA);
    showVisibleGroups(panelB);

    showEnvelopes(panelA, panelB, PanelGroup::AuxEnvelope, &LayerPanel::SetEnvelopesAUX);
    showEnvelopes(panelA, panelB, PanelGroup::Filter, &LayerPanel::SetEnvelopesFLT);
    showEnvelopes(panelA, panelB, PanelGroup::Amplifier, &LayerPanel::SetEnvelopesVCA);

    // The split strip on the layer-B display runs from key 0 to the split point.
    if (GroupPanel *display = groupPanel(panelB, PanelGroup::LayerDisplay))
        display->ZoneS_SetValue(0, Declaration_Module::EVL_EDIT().byteAt(ProgramLayout::SplitPoint));

    if (GroupPanel *display = groupPanel(panelA, PanelGroup::LayerDisplay))
        display->Refresh();
    if (GroupPanel *display = groupPanel(panelB, PanelGroup::LayerDisplay))
        display->Refresh();

    // The gated-only sequencer entries of each layer follow its sequencer type.
    isGated(Layer::A);
    isGated(Layer::B);
    for (LayerPanel *layer : {panelA, panelB}) {
        if (GroupPanel *panel = groupPanel(layer, PanelGroup::Sequencer); panel && panel->isVisible())
            panel->Set_Visible_Sequencer();
    }

    using W = ProgramDisplayViews::Windows;
    callIfOpen(Seqen_Module::SeqWin_G_ON(), &W::gatedSequencer);
    callIfOpen(Seqen_Module::SeqWin_P_ON(), &W::polySequencer);
    callIfOpen(Templates_Module::windows().Tmpl_Poly_ON, &W::templatePoly);
    callIfOpen(Templates_Module::windows().Tmpl_Gated_ON, &W::templateGated);
    callIfOpen(Templates_Module::windows().Tmpl_Arp_ON, &W::templateArp);
    callIfOpen(Templates_Module::windows().Tmpl_Filter_ON, &W::templateFilter);
    callIfOpen(Templates_Module::windows().Tmpl_FX_ON, &W::templateFX);
    callIfOpen(Templates_Module::windows().Tmpl_Layer_ON, &W::templateLayer);

    // Other views that follow the shown program.
    displayHandlers().call(*this);
}
