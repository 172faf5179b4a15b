/*
 * Hosts the poly sequencer editor in a window, of which only one is held at a time. instance makes
 * and shows a window when none is held or when the held one has been closed. The constructor,
 * destructor and closeEvent keep Seqen_Module::SeqWin_P_ON() in step with that window. ShowMe
 * restores the bounds saved at the last close, fits the editor, stops the play cursor when the
 * layer changes, and then loads and centres the editor on the layer. Each resize fits the editor
 * again.
 */
#include "sequencer/seqPOLY.h"

#include "controls/KeyboardKeys.h"
#include "controls/MenuBarApp.h"
#include "core/app/CommandDispatch.h"
#include "core/app/PolyEditorState.h"
#include "core/app/Seqen_Module.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "sequencer/PolySeqClass.h"
#include "sequencer/SeqEditCon.h"
#include "sequencer/SeqPFun.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/SqS_Hor_Control.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>

seqPOLY::seqPOLY() : SequencerWindow(InitialWidth, InitialHeight, MaximumWidth, InitialHeight)
{
    m_editor = new SeqEditCon(this);
    m_editor->setObjectName(QStringLiteral("SeqPE"));
    m_editor->setVisible(false);
    m_editor->ShowFunctions = &SeqPFun::showFor;
    Seqen_Module::SeqWin_P_ON() = true;
}

// Only the held window clears the flag, so an older window deleted after a newer one was adopted
// leaves the newer one's flag set.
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
    const Sequen_Module::PolyEditorState &kept = Sequen_Module::polyEditorState();
    Layer_ID = layer;
    // All four values at zero means no close has saved bounds yet, so the window keeps its
    // constructed size.
    if (kept.SeqGP_Left != 0 || kept.SeqGP_Top != 0 || kept.SeqGP_Width != 0 || kept.SeqGP_Height != 0)
        setGeometry(kept.SeqGP_Left, kept.SeqGP_Top, kept.SeqGP_Width, kept.SeqGP_Height);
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
    // The bounds are stored before the base close runs, so the next ShowMe can give them back.
    Seqen_Module::SeqWin_P_ON() = false;
    const QRect r = geometry();
    Sequen_Module::PolyEditorState &kept = Sequen_Module::polyEditorState();
    kept.SeqGP_Left = r.x();
    kept.SeqGP_Top = r.y();
    kept.SeqGP_Width = r.width();
    kept.SeqGP_Height = r.height();
    closeFunctionsWindows();
    QWidget::closeEvent(event);
}

void seqPOLY::resizeEvent(QResizeEvent *event)
{
    ResizeMe();
    QWidget::resizeEvent(event);
}
