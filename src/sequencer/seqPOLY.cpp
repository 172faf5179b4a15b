#include "sequencer/seqPOLY.h"

#include "app/KeyboardKeys.h"
#include "app/MenuBarApp.h"
#include "app/core/CommandDispatch.h"
#include "app/core/Seqen_Module.h"
#include "model/ProgramDisplayViews.h"
#include "model/Ver_2_Module_Switches.h"
#include "model/newUpdateModule_Sequencer.h"
#include "sequencer/PolySeqClass.h"
#include "sequencer/SeqEditCon.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/Sequen_Module.h"
#include "sequencer/SqS_Surface_Control.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>

namespace {

QPointer<seqPOLY> &theWindow()
{
    static QPointer<seqPOLY> w;
    return w;
}

void closeFunctions()
{
    if (seqPOLY::ClosePolyFunctions)
        seqPOLY::ClosePolyFunctions();
}

} // namespace

seqPOLY::seqPOLY() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Untitled"));
    setFocusPolicy(Qt::StrongFocus);
    // No menu bar of its own: the window carries the application's above its content area.
    m_bar = MenuBarApp::instance().create(this);
    m_barHeight = m_bar->sizeHint().height();
    setMinimumSize(64, 64 + m_barHeight);
    setMaximumSize(MaximumWidth, InitialHeight + m_barHeight);
    resize(InitialWidth, InitialHeight + m_barHeight);
    m_editor = new SeqEditCon(this);
    m_editor->setObjectName(QStringLiteral("SeqPE"));
    m_editor->setVisible(false);
    Seqen_Module::SeqWin_P_ON = true;
}

seqPOLY::~seqPOLY()
{
    // A window destroyed without a close event leaves the flag cleared all the same.
    if (theWindow() == this)
        Seqen_Module::SeqWin_P_ON = false;
}

seqPOLY *seqPOLY::instance()
{
    // A closed window may still wait for its deletion: a new one is made all the same.
    if (theWindow().isNull() || !Seqen_Module::SeqWin_P_ON) {
        theWindow() = new seqPOLY();
        theWindow()->show();
    }
    return theWindow();
}

seqPOLY *seqPOLY::existing() { return Seqen_Module::SeqWin_P_ON ? theWindow().data() : nullptr; }

void seqPOLY::ShowMe(qint64 layer)
{
    using namespace newUpdateModule;
    Layer_ID = layer;
    if (SeqGP_Left != 0 || SeqGP_Top != 0 || SeqGP_Width != 0 || SeqGP_Height != 0)
        setGeometry(SeqGP_Left, SeqGP_Top, SeqGP_Width, SeqGP_Height);
    closeFunctions();
    if (CloseGatedFunctions)
        CloseGatedFunctions();
    ResizeMe();
    setWindowTitle(QStringLiteral("Poly Sequencer ") + Ver_2_Module::LayerName(layer));
    m_editor->Sequencer_SetValue_PS(layer);
    m_editor->Center_This(layer);
    show();
    raise();
    activateWindow();
}

void seqPOLY::ResizeMe()
{
    m_bar->setGeometry(0, 0, width(), m_barHeight);
    m_editor->setGeometry(0, m_barHeight, width(), height() - m_barHeight);
    m_editor->setVisible(true);
}

void seqPOLY::Sequencer_SetValue_All() { m_editor->Sequencer_SetValue_PS(Layer_ID); }

void seqPOLY::closeEvent(QCloseEvent *event)
{
    Seqen_Module::SeqWin_P_ON = false;
    const QRect r = geometry();
    newUpdateModule::SeqGP_Left = r.x();
    newUpdateModule::SeqGP_Top = r.y();
    newUpdateModule::SeqGP_Width = r.width();
    newUpdateModule::SeqGP_Height = r.height();
    closeFunctions();
    QWidget::closeEvent(event);
}

void seqPOLY::resizeEvent(QResizeEvent *event)
{
    ResizeMe();
    QWidget::resizeEvent(event);
}

void seqPOLY::keyPressEvent(QKeyEvent *event)
{
    // Every key is taken here, used or not.
    KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void seqPOLY::keyReleaseEvent(QKeyEvent *event)
{
    KeyboardKeys::keyUp(*event);
    event->accept();
}

bool seqPOLY::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        setFocus(Qt::ActiveWindowFocusReason);
    else if (event->type() == QEvent::WindowDeactivate)
        KeyboardKeys::keyboardLost();
    return QWidget::event(event);
}

void seqPOLY::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor::fromRgb(Background));
}

void seqPOLY::install()
{
    newUpdateModule::ShowPolySequencer = [](qint64 layer) { instance()->ShowMe(layer); };
    CommandTargets::ShowSequencer = newUpdateModule::ShowSequencer;
    ProgramDisplayViews::windows().polySequencer = [] {
        if (seqPOLY *w = existing())
            w->Sequencer_SetValue_All();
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
