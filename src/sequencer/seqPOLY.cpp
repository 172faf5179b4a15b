#include "sequencer/seqPOLY.h"

#include "app/KeyboardKeys.h"
#include "app/MenuBarApp.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Seqen_Module.h"
#include "core/midi/ReceivedSequenceTargets.h"
#include "core/model/ProgramDisplayViews.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/newUpdateModule_Sequencer.h"
#include "sequencer/PolySeqClass.h"
#include "sequencer/SeqEditCon.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/Sequen_Module.h"
#include "sequencer/SqS_Hor_Control.h"
#include "sequencer/SqS_Surface_Control.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>

seqPOLY::seqPOLY() : SequencerWindow(InitialWidth, InitialHeight, MaximumWidth, InitialHeight)
{
    m_editor = new SeqEditCon(this);
    m_editor->setObjectName(QStringLiteral("SeqPE"));
    m_editor->setVisible(false);
    Seqen_Module::SeqWin_P_ON() = true;
}

seqPOLY::~seqPOLY()
{
    // A window destroyed without a close event leaves the flag cleared all the same.
    if (held() == this)
        Seqen_Module::SeqWin_P_ON() = false;
}

seqPOLY *seqPOLY::instance()
{
    // A closed window may still wait for its deletion: a new one is made all the same.
    if (!held() || !Seqen_Module::SeqWin_P_ON()) {
        adopt(new seqPOLY());
        held()->show();
    }
    return held();
}

seqPOLY *seqPOLY::existing() { return Seqen_Module::SeqWin_P_ON() ? held() : nullptr; }

void seqPOLY::ShowMe(Layer layer)
{
    using namespace newUpdateModule;
    Layer_ID = layer;
    if (SeqGP_Left != 0 || SeqGP_Top != 0 || SeqGP_Width != 0 || SeqGP_Height != 0)
        setGeometry(SeqGP_Left, SeqGP_Top, SeqGP_Width, SeqGP_Height);
    closeFunctionsWindows();
    ResizeMe();
    setWindowTitle(QStringLiteral("Poly Sequencer ") + Ver_2_Module::LayerName(layer));
    // The play cursor belongs to the layer shown: another layer's cursor goes with the switch.
    if (layer != m_editor->Layer_ID)
        m_editor->SHC()->runner_Stop();
    m_editor->Sequencer_SetValue_PS(layer);
    m_editor->Center_This(layer);
    bringToFront(this);
}

void seqPOLY::ResizeMe()
{
    placeContent(m_editor);
}

void seqPOLY::Sequencer_SetValue_All() { m_editor->Sequencer_SetValue_PS(Layer_ID); }

void seqPOLY::closeEvent(QCloseEvent *event)
{
    Seqen_Module::SeqWin_P_ON() = false;
    const QRect r = geometry();
    newUpdateModule::SeqGP_Left = r.x();
    newUpdateModule::SeqGP_Top = r.y();
    newUpdateModule::SeqGP_Width = r.width();
    newUpdateModule::SeqGP_Height = r.height();
    closeFunctionsWindows();
    QWidget::closeEvent(event);
}

void seqPOLY::resizeEvent(QResizeEvent *event)
{
    ResizeMe();
    QWidget::resizeEvent(event);
}

void seqPOLY::install()
{
    newUpdateModule::ShowPolySequencer = [](Layer layer) { instance()->ShowMe(layer); };
    ProgramDisplayViews::windows().polySequencer = [] {
        if (seqPOLY *w = existing())
            w->Sequencer_SetValue_All();
    };
    // Steps the instrument changed: the whole shown track and its caption and tie rows, so that
    // received rests and ties show too. The view keeps its place.
    ReceivedSequenceTargets::polySequenceReceived = [](Layer layer) {
        seqPOLY *w = existing();
        if (w && w->SeqPE()->Layer_ID == layer)
            w->SeqPE()->SetTracks();
    };
    Sequen_Module::PolyEditorHooks &editor = Sequen_Module::polyEditor();
    editor.SetCurTrackButtons = [] {
        if (seqPOLY *w = existing())
            w->SeqPE()->SetCurTrackButtons();
    };
    editor.SetTracks = [] {
        if (seqPOLY *w = existing())
            w->SeqPE()->SetTracks();
    };
    editor.ShowStepsSelected = [] {
        if (seqPOLY *w = existing()) {
            SqS_Surface_Control *surface = w->SeqPE()->SqS_Surf();
            surface->HasStepsSelected = true;
            surface->SET_SURFACE();
            surface->D_R_A_W();
        }
    };
}
