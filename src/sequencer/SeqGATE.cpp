#include "sequencer/SeqGATE.h"

#include "app/KeyboardKeys.h"
#include "app/MenuBarApp.h"
#include "app/core/CommandDispatch.h"
#include "app/core/Declaration_Module.h"
#include "app/core/Declaration_Module_Sequencers.h"
#include "app/core/Seqen_Module.h"
#include "controls/SeqGrp_Class.h"
#include "model/ParameterDisplays.h"
#include "model/ProgramDisplayViews.h"
#include "model/Ver_2_Module_Switches.h"
#include "model/newUpdateModule.h"
#include "model/newUpdateModule_Sequencer.h"
#include "sequencer/SeqCON.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>

namespace {

QPointer<SeqGATE> &theWindow()
{
    static QPointer<SeqGATE> w;
    return w;
}

} // namespace

SeqGATE::SeqGATE() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Untitled"));
    setFocusPolicy(Qt::StrongFocus);
    // No menu bar of its own: the window carries the application's above its content area.
    m_bar = MenuBarApp::instance().create(this);
    m_barHeight = m_bar->sizeHint().height();
    setMinimumSize(64, 64 + m_barHeight);
    setMaximumSize(MaximumWidth, 32000);
    resize(InitialWidth, InitialHeight + m_barHeight);
    m_panel = new SeqCON(this);
    m_panel->setObjectName(QStringLiteral("SeqGE"));
    m_panel->setGeometry(-49, 33, 23, 84);
    m_panel->setVisible(false);
    Seqen_Module::SeqWin_G_ON = true;
}

SeqGATE::~SeqGATE()
{
    // A window destroyed without a close event leaves the flag cleared all the same.
    if (theWindow() == this)
        Seqen_Module::SeqWin_G_ON = false;
}

SeqGATE *SeqGATE::instance()
{
    if (theWindow().isNull()) {
        theWindow() = new SeqGATE();
        theWindow()->show();
    }
    return theWindow();
}

SeqGATE *SeqGATE::existing() { return Seqen_Module::SeqWin_G_ON ? theWindow().data() : nullptr; }

void SeqGATE::closeFunctionsWindows()
{
    if (Declaration_Module::SeqPFun_Win && ClosePolyFunctions)
        ClosePolyFunctions();
    if (Declaration_Module::SeqGFun_Win && CloseGatedFunctions)
        CloseGatedFunctions();
}

void SeqGATE::ShowMe(qint64 layer)
{
    Layer_ID = layer;
    setWindowTitle(QStringLiteral("Gated Sequencer ") + Ver_2_Module::LayerName(layer));
    m_panel->SetLayer(layer);
    m_panel->Sequencer_SetValue_GS();
    closeFunctionsWindows();
    ResizeMe();
    show();
    raise();
    activateWindow();
}

void SeqGATE::ResizeMe()
{
    m_bar->setGeometry(0, 0, width(), m_barHeight);
    m_panel->setGeometry(0, m_barHeight, width(), height() - m_barHeight);
    m_panel->setVisible(true);
}

void SeqGATE::Sequencer_SetValue_All() { m_panel->Sequencer_SetValue_GS(); }

void SeqGATE::closeEvent(QCloseEvent *event)
{
    Seqen_Module::SeqWin_G_ON = false;
    closeFunctionsWindows();
    QWidget::closeEvent(event);
}

void SeqGATE::resizeEvent(QResizeEvent *event)
{
    ResizeMe();
    QWidget::resizeEvent(event);
}

void SeqGATE::keyPressEvent(QKeyEvent *event)
{
    // Every key is taken here, used or not.
    KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void SeqGATE::keyReleaseEvent(QKeyEvent *event)
{
    KeyboardKeys::keyUp(*event);
    event->accept();
}

bool SeqGATE::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        setFocus(Qt::ActiveWindowFocusReason);
    else if (event->type() == QEvent::WindowDeactivate)
        KeyboardKeys::keyboardLost();
    return QWidget::event(event);
}

void SeqGATE::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor::fromRgb(Background));
}

void SeqGATE::install()
{
    newUpdateModule::ShowGatedSequencer = [](qint64 layer) { instance()->ShowMe(layer); };
    CommandTargets::ShowSequencer = newUpdateModule::ShowSequencer;
    ProgramDisplayViews::windows().gatedSequencer = [] {
        if (SeqGATE *w = existing())
            w->Sequencer_SetValue_All();
    };
    ParameterDisplays::Hooks &hooks = ParameterDisplays::hooks();
    hooks.gatedWindowLayer = [] {
        const SeqGATE *w = existing();
        return w ? w->Layer_ID : qint64(-1);
    };
    hooks.gatedPanelSetValue = [](qint64 panel, qint64 index, qint64 value) {
        if (SeqGATE *w = existing()) {
            if (SeqGrp_Class *group = w->SeqGE()->SGrp(panel))
                group->Par_SetValue(index, value);
        }
    };
    hooks.gatedSetSeqSlider = [](qint64 layer, qint64 track, qint64 step) {
        if (SeqGATE *w = existing())
            w->SeqGE()->Set_SeqSlider(layer, track, step);
    };
}
