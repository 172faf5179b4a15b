#include "editor/EditX.h"

#include "core/app/Session.h"
#include "controls/MainWindowViews.h"

#include "editor/IntroCon.h"
#include "editor/PlaceholderPanel.h"
#include "editor/Splach_Support.h"
#include "editor/StatusLabel.h"

#include "controls/Preferences_Module_Window.h"
#include "controls/MenuBarApp.h"
#include "controls/KeyboardKeys.h"
#include "core/app/Additions_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "controls/OLEDvirClass.h"
#include "controls/OnLineClass.h"
#include "editor/EditACon.h"
#include "editor/Glob_Con.h"
#include "editor/Group_Class.h"
#include "controls/MenuEdit.h"
#include "editor/TopFrame.h"
#include "editor/V2_FunctionsModule.h"
#include "editor/Wood_Class.h"
#include "core/app/NewLibrary_Module.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/model/Ver_2_Par_Module.h"
#include "core/model/newUpdateModule.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {

// The window's content area: paints the background itself, whatever area is asked for, and
// lays the window out on every change of size.
class EditXArea : public QWidget
{
public:
    explicit EditXArea(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("EditXArea"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width(), height()), QColor(0x20, 0x21, 0x24));
    }

    void resizeEvent(QResizeEvent *) override
    {
        // Only once the controls exist: the first layout comes with the opening.
        if (EditX *main = EditX::existing(); main && main->area() == this && main->WoodR())
            V2_FunctionsModule::ResizeAll();
    }
};

// A panel's own visibility flag, whether or not the window is on screen.
bool visibleFlag(const QWidget *w)
{
    return w && !w->isHidden();
}

} // namespace

EditX *EditX::instance(const TimerService &timers, MainWindowViews *views)
{
    if (!existing()) {
        auto *window = new EditX(timers, views); // the window is held from the start of its making
        window->Event_Open();
        window->show();
    }
    return existing();
}

EditX::EditX(const TimerService &timers, MainWindowViews *views)
{
    adopt(this);
    Layout();
    CreateControls(timers, views);
    AddMenuHandlers();
}

EditX::~EditX()
{
    ZUZ_MIDI_Module::setEditReplyTimer(nullptr);
    newUpdateModule::UNDO_PARAM().removeMenuTextListener(m_undoListener);
    if (Splach_Support::IntroPanel() == m_IntroPanel)
        Splach_Support::setIntroPanel(nullptr);
    forget(this);
    // The view state belongs to this window: a new window starts from no view.
    V2_FunctionsModule::Display_Type() = MainView::None;
}

void EditX::Layout()
{
    if (!m_menuBar)
        m_menuBar = new MenuEdit(this);
    setMenuBar(m_menuBar);
    menu()->chosen = [this](const QString &name, int index) { runMenuCommand(name, index); };
    // The items' shortcuts belong to the window too, so they still work while full screen
    // hides the bar.
    for (QAction *item : menu()->commandItems()) {
        if (!item->shortcut().isEmpty())
            addAction(item);
    }
    setWindowTitle(QStringLiteral("Corvanel"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    m_area = new EditXArea(this);
    m_area->setMinimumSize(380, 300);
    m_area->setMaximumSize(32000, 1050);
    setCentralWidget(m_area);
    // Only the content area is dark (it paints itself): the menu bar keeps the platform's look,
    // so its texts stay readable.
    // The content area is 1024 x 746; the menu bar lies above it, inside the window.
    resize(1024, 746 + menuBar()->sizeHint().height());
    m_undoListener = newUpdateModule::UNDO_PARAM().addMenuTextListener(
        [this](const QString &undoText, const QString &redoText) {
            SetMenu_Undo(undoText);
            SetMenu_Redo(redoText);
        });
}

void EditX::CreateControls(const TimerService &timers, MainWindowViews *views)
{
    // Creation order decides what lies above what: later controls lie above earlier ones.
    const auto layerPanel = [this](const char *name, QRect bounds) {
        auto *w = new EditACon(m_area);
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(bounds);
        return w;
    };
    m_EdP_B = layerPanel("EdP_B", QRect(184, 108, 1024, 332));
    m_Timer1 = timers.makeTimer();
    m_Timer1->onTimeout = [this] { Timer1_Action(); };
    m_EdP_A = layerPanel("EdP_A", QRect(20, 91, 1024, 332));
    auto *strip = new TopFrame(m_area, timers);
    strip->setObjectName(QStringLiteral("DSPL"));
    strip->setGeometry(6, 0, 992, 26);
    connect(strip, &TopFrame::pageChosen, this, [this](int page) { Group_Select(page); });
    m_DSPL = strip;
    // The views other windows' code builds; a placeholder holds the place of one not given.
    const auto placeholder = [this](const char *name, const char *caption) -> QWidget * {
        return new PlaceholderPanel(QString::fromLatin1(name), QString::fromLatin1(caption), m_area);
    };
    m_PRBK = views ? views->makeBanksView(m_area, timers) : placeholder("PRBK", "Banks");
    m_PRBK->setGeometry(-47, 218, 678, 628);
    m_PRBK->setVisible(false);
    m_SndMut = views ? views->makeGeneticsView(m_area) : placeholder("SndMut", "Program Genetics");
    m_SndMut->setGeometry(1036, -57, 172, 117);
    m_SndMut->setVisible(false);
    m_Morpher = views ? views->makeMorpherView(m_area) : placeholder("Morpher", "Morpher");
    m_Morpher->setGeometry(-179, -57, 162, 117);
    m_Morpher->setVisible(false);
    const auto cheek = [this](const char *name, QRect bounds) {
        auto *w = new Wood_Class(m_area);
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(bounds);
        return w;
    };
    m_WoodL = cheek("WoodL", QRect(1189, 64, 33, 740));
    m_WoodR = cheek("WoodR", QRect(1234, 64, 33, 740));
    WoodR_Open();
    // Two status labels, hidden and outside the window; nothing initialises or shows them.
    const auto statusLabel = [this](const char *name, QRect bounds) {
        auto *w = new StatusLabel(m_area);
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(bounds);
        w->setVisible(false);
        return w;
    };
    m_StatT = statusLabel("StatT", QRect(-80, 516, 21, 32));
    m_StatR = statusLabel("StatR", QRect(-80, 471, 26, 33));
    m_GlbC = new Glob_Con(m_area);
    m_GlbC->setGeometry(-47, 91, 30, 82);
    m_GlbC->setVisible(false);
    m_TimerIntr = timers.makeTimer();
    m_TimerIntr->onTimeout = [this] { TimerIntr_Action(); };
    // The intro and About panel: the last control, so it lies above all others.
    m_IntroPanel = new IntroCon(m_area, timers);
    connect(m_IntroPanel, &IntroCon::introFinished, this, [this] { introEnded(); });
    Splach_Support::setIntroPanel(m_IntroPanel);
    m_TimerExpectCopy = timers.makeTimer();
    m_TimerExpectCopy->onTimeout = [this] { TimerExpectCopy_Action(); };
    m_TimerED = timers.makeTimer();
    // The reply time-out of the edit-buffer requests made for a purpose.
    ZUZ_MIDI_Module::setEditReplyTimer(m_TimerED.get());
}

int EditX::woodType(const QWidget *cheek) const
{
    if (cheek == m_WoodL)
        return m_WoodL->woodType;
    if (cheek == m_WoodR)
        return m_WoodR->woodType;
    return 0;
}

void EditX::arrangeLayerPanel(QWidget *panel)
{
    if (auto *layer = qobject_cast<EditACon *>(panel))
        layer->ArrangeMe(!m_opening);
}

void EditX::scaleWood(QWidget *cheek)
{
    if (auto *wood = qobject_cast<Wood_Class *>(cheek))
        wood->ScaleMe();
}

void EditX::hideIntro()
{
    m_IntroPanel->HideMe();
}

bool EditX::introShowing() const
{
    return visibleFlag(m_IntroPanel);
}

void EditX::Event_Open()
{
    Preferences_Module::set_EditXposition(this);
    m_EdP_A->InitializeEdit(Layer::A);
    m_EdP_B->InitializeEdit(Layer::B);
    // The voice view's panels are filled once, by the program display.
    m_opening = true;
    V2_FunctionsModule::OrganizeEdit(MainView::Voice);
    m_opening = false;
    Declaration_Module::EVL_EDIT().Display_Sound();
    V2_FunctionsModule::Block_Ed() = false;
    V2_FunctionsModule::ResizeAll();
    m_TimerIntr->start(200);
}

void EditX::Event_Activate()
{
    if (closeSplitWindow)
        closeSplitWindow();
    if (!BlockEd)
        m_Timer1->start(100);
    BlockEd = false;
    setFocus();
}

bool EditX::Event_KeyDown(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    if (key == Qt::Key_Home)
        return false;
    if (key == Qt::Key_Escape) {
        // Escape closes the About view first, as its OK button does.
        if (m_IntroPanel && m_IntroPanel->aboutShowing()) {
            m_IntroPanel->HideMe();
            return true;
        }
        if (isFullScreen())
            showNormal();
        menuBar()->setVisible(!isFullScreen());
        return false;
    }
    // The key of a greyed menu item is used up: its digit must not switch a sequencer instead.
    if (isGreyedMenuKey(key, modifiers))
        return true;
    if (isShortcut)
        isShortcut(key, modifiers, text);
    else
        Key_Piano_Module::isShortcut(text, true);
    return true;
}

bool EditX::isGreyedMenuKey(int key, Qt::KeyboardModifiers modifiers) const
{
    if (!modifiers.testFlag(Qt::ControlModifier) || !menu())
        return false;
    constexpr Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    const QKeySequence pressed(QKeyCombination(modifiers & chord, Qt::Key(key)));
    for (QAction *item : menu()->commandItems()) {
        if (!item->isEnabled() && item->shortcut() == pressed)
            return true;
    }
    return false;
}

bool EditX::Event_CancelClose()
{
    return Additions_Module::cancelClose();
}

void EditX::Event_Close()
{
    // The bounds went into the preferences with the save-all of the quit; the application ends.
    QCoreApplication::quit();
}

void EditX::Timer1_Action()
{
    // A request that did not leave has been reported by the sender.
    (void)ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestEditBuffer, 0, 0);
}

void EditX::TimerIntr_Action()
{
    Splach_Support::ShowSplash();
}

void EditX::TimerExpectCopy_Action()
{
    // Ends the library's wait for the instrument's reply to a copy of the edit buffer.
    NewLibrary_Module::Expected_PROG_Copy() = false;
}

bool EditX::DSPL_MouseDown(int, int)
{
    return false;
}

void EditX::WoodR_Open()
{
    m_WoodR->woodType = 1;
}

void EditX::showOnLine()
{
    if (auto *strip = qobject_cast<TopFrame *>(m_DSPL))
        strip->STAT_OnLine()->Status();
    // The large displays (a small one shows no connection).
    for (EditACon *layer : {m_EdP_A, m_EdP_B}) {
        for (int g = 1; layer && g <= 15; ++g) {
            Group_Class *panel = layer->ParGroupA(g);
            if (!panel || !panel->O_LED || panel->O_LED->oType || panel->O_LED->ONLINE_V == session().onLine.ON_LINE)
                continue;
            panel->O_LED->setONLINE(session().onLine.ON_LINE);
            panel->reDraw(false);
        }
    }
}

void EditX::introEnded()
{
    m_Timer1->start(100);
}

void EditX::Group_Select(qint64 n)
{
    if (!visibleFlag(m_EdP_A))
        ModuleNew::SendCommandMessage(CommandCode::Voice);
    Ver_2_Par_Module::ConstructGroupLefts(n);
    arrangeLayerPanel(m_EdP_A);
    arrangeLayerPanel(m_EdP_B);
}

bool EditX::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    return QMainWindow::event(event);
}

void EditX::keyPressEvent(QKeyEvent *event)
{
    if (Event_KeyDown(event->key(), event->modifiers(), KeyboardKeys::keyText(*event)))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

void EditX::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x20, 0x21, 0x24));
}

void EditX::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClose()) {
        event->ignore();
        return;
    }
    event->accept();
    Event_Close();
}
