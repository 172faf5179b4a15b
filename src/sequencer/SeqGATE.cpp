/*
 * Holds the single gated sequencer window. It is one SeqCON panel for one layer, and
 * Seqen_Module::SeqWin_G_ON() marks it open from construction until close or destruction.
 * instance() makes and shows it, and existing() hands it out only while that flag is set.
 * install() registers hooks in ParameterDisplays that reach the window through existing() on every
 * call. A parameter or step change therefore only reaches the panel while the window is open.
 */
#include "sequencer/SeqGATE.h"

#include "controls/KeyboardKeys.h"
#include "controls/MenuBarApp.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_Sequencers.h"
#include "core/app/Seqen_Module.h"
#include "controls/SeqGrp_Class.h"
#include "core/model/ParameterDisplays.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/newUpdateModule.h"
#include "sequencer/SeqCON.h"
#include "sequencer/SeqEdit.h"
#include "sequencer/SeqGFun.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>

#include <optional>

SeqGATE::SeqGATE() : SequencerWindow(InitialWidth, InitialHeight, MaximumWidth, 32000)
{
    // The panel starts hidden off to the left. ResizeMe, through placeContent, later puts it in
    // place.
    m_panel = new SeqCON(this);
    m_panel->setObjectName(QStringLiteral("SeqGE"));
    m_panel->setGeometry(-49, 33, 23, 84);
    m_panel->setVisible(false);
    // The panel's functions button opens the gated functions window, and its step editor opens
    // SeqEdit for the same layer and track.
    m_panel->ShowFunctions = &SeqGFun::showFor;
    m_panel->ShowStepEditor = [](Layer layer, qint64 track) { SeqEdit::instance()->ShowMe(layer, track); };
    Seqen_Module::SeqWin_G_ON() = true;
}

// Only the window that is still held clears the flag. An older window whose deferred deletion
// comes after a newer one was adopted leaves the newer one marked open.
SeqGATE::~SeqGATE()
{
    // A window destroyed without a close event leaves the flag cleared all the same.
    if (held() == this)
        Seqen_Module::SeqWin_G_ON() = false;
}

SeqGATE *SeqGATE::instance()
{
    // A closed window may still wait for its deletion: a new one is made all the same.
    if (!held() || !Seqen_Module::SeqWin_G_ON()) {
        adopt(new SeqGATE());
        held()->show();
    }
    return held();
}

SeqGATE *SeqGATE::existing() { return Seqen_Module::SeqWin_G_ON() ? held() : nullptr; }

void SeqGATE::ShowMe(Layer layer)
{
    Layer_ID = layer;
    setWindowTitle(QStringLiteral("Gated Sequencer ") + Ver_2_Module::LayerName(layer));
    m_panel->SetLayer(layer);
    m_panel->Sequencer_SetValue_GS();
    closeFunctionsWindows();
    ResizeMe();
    bringToFront(this);
}

void SeqGATE::ResizeMe()
{
    placeContent(m_panel);
}

void SeqGATE::Sequencer_SetValue_All() { m_panel->Sequencer_SetValue_GS(); }

// The flag is cleared first, so existing() already returns nullptr while the functions windows
// close.
void SeqGATE::closeEvent(QCloseEvent *event)
{
    Seqen_Module::SeqWin_G_ON() = false;
    closeFunctionsWindows();
    QWidget::closeEvent(event);
}

void SeqGATE::resizeEvent(QResizeEvent *event)
{
    ResizeMe();
    QWidget::resizeEvent(event);
}

// Each hook looks the window up again when it is called and does nothing when none is open. A
// closed window is never touched through a stale pointer.
void SeqGATE::install()
{
    ParameterDisplays::Hooks &hooks = ParameterDisplays::hooks();
    hooks.gatedWindowLayer = []() -> std::optional<Layer> {
        const SeqGATE *w = existing();
        if (!w)
            return std::nullopt;
        return w->Layer_ID;
    };
    // The panel number picks a SeqGrp_Class group, and an unknown number is skipped.
    hooks.gatedPanelSetValue = [](qint64 panel, qint64 index, qint64 value) {
        if (SeqGATE *w = existing()) {
            if (SeqGrp_Class *group = w->SeqGE()->SGrp(panel))
                group->Par_SetValue(index, value);
        }
    };
    hooks.gatedSetSeqSlider = [](Layer layer, qint64 track, qint64 step) {
        if (SeqGATE *w = existing())
            w->SeqGE()->Set_SeqSlider(layer, track, step);
    };
}
