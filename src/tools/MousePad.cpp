/*
 * Implements the "X-Y Pad" tool window, which holds one PadControl. instance creates the window at
 * most once, registers it with SingleWindow and runs Event_Open. Event_Open loads the stored pad
 * block into the control and registers a save step with Additions_Module, which writes the pad
 * back at quit. The close box only hides the window, so the pad state lasts for the whole run. Key
 * events are forwarded to KeyboardKeys, and each activation refreshes the pad's sync control from
 * Ver_2_Module.
 */
#include "tools/MousePad.h"

#include "controls/KeyboardKeys.h"
#include "controls/WindowUtils.h"
#include "core/app/Additions_Module.h"
#include "core/app/App_PreferenceFiles.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "controls/LedCheckBox.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "controls/PadControl.h"
#include "controls/PadPresetClass.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

MousePad *MousePad::instance()
{
    // Event_Open runs only when the window is first created, so the file is loaded and the save
    // step registered once per window.
    if (!existing()) {
        auto *window = new MousePad();
        adopt(window);
        window->Event_Open();
    }
    return existing();
}

void MousePad::showPad()
{
    // An existing window keeps its position and is restored from minimised before it is raised.
    // Only a new window is centred.
    if (existing()) {
        MousePad *window = existing();
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        bringToFront(window);
        return;
    }
    MousePad *window = instance();
    Declaration_Module::CenterWithSize(window);
    window->raise();
    window->activateWindow();
}

MousePad::MousePad()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("MousePad"));
    setWindowTitle(QStringLiteral("X-Y Pad"));
    setFixedSize(Width, Height);
    setFocusPolicy(Qt::StrongFocus);
    m_pad = new PadControl(this);
    m_pad->setObjectName(QStringLiteral("PadC"));
    m_pad->setGeometry(10, 14, 184, 378);
}

MousePad::~MousePad() = default;

void MousePad::Event_Open()
{
    // With no usable file, the pad keeps the defaults its control was created with.
    if (File_Load_Pad())
        m_pad->LoadPad(GF_PADSET);
    // From now on the quit's save-all writes the pad back, whether shown or hidden (one step
    // for the run, whichever window is there then).
    Additions_Module::addSaveStep({FileName, [] {
                                       MousePad *window = existing();
                                       return window == nullptr || window->File_Save_Pad();
                                   },
                                   App::path_Preferences});
}

bool MousePad::File_Load_Pad()
{
    const std::optional<QByteArray> bytes = App::Preference_File_Load_Bin(FileName);
    // A missing file, or one shorter than BlockSize, is refused. Of a longer file, only the first
    // BlockSize bytes are kept.
    if (!bytes || bytes->size() < PadPresetClass::BlockSize)
        return false;
    GF_PADSET = bytes->left(PadPresetClass::BlockSize);
    return true;
}

bool MousePad::File_Save_Pad()
{
    // GF_PADSET is refreshed from the control before writing. The save step uses the returned
    // result, and treats a missing window as success.
    GF_PADSET = m_pad->SavePad();
    return App::Preference_File_Save_Bin(FileName, GF_PADSET);
}

void MousePad::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // The whole window is filled with a single fixed colour, with no skin background.
    g.fillRect(rect(), QColor(0x292929));
}

void MousePad::closeEvent(QCloseEvent *event)
{
    // The program is quitting (everything has been saved): the window goes with it.
    if (Additions_Module::QUITED()) {
        event->accept();
        return;
    }
    // The close box only hides the window: its presets, assignments and position stay.
    event->ignore();
    hide();
}

void MousePad::keyPressEvent(QKeyEvent *event)
{
    (void)KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void MousePad::keyReleaseEvent(QKeyEvent *event)
{
    KeyboardKeys::keyUp(*event);
    event->accept();
}

void MousePad::focusOutEvent(QFocusEvent *event)
{
    // Key releases no longer reach this window once focus leaves, so KeyboardKeys is told of the
    // loss at that point.
    KeyboardKeys::keyboardLost();
    QWidget::focusOutEvent(event);
}

void MousePad::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setFocus(Qt::ActiveWindowFocusReason);
        // On each activation the pad's sync control is refreshed from
        // Ver_2_Module::PadLayer_SYNC(), so a value changed while the window was inactive shows
        // again.
        m_pad->ParSync()->Value = Ver_2_Module::PadLayer_SYNC();
    }
    QWidget::changeEvent(event);
}
