/*
 * Runs the Phantom Banks main window: the Phantom_control panel in the centre and the shared
 * Menu_Phantom bar on top. A menu choice goes from the bar's chosen callback to runItem, which
 * finds a handler by the item's lowercased name and calls the matching PhantomClass operation on
 * the session's store, doing nothing without a store. Collection items show only while the store
 * is ACTIVE, and each activation binds the bank and program lists to the store again.
 */
#include "phantom/PhanSnd.h"

#include "core/app/CommandDispatch.h"
#include "core/app/NewLibrary_Module.h"
#include "phantom/FileH.h"
#include "phantom/Menu_Phantom.h"
#include "phantom/PhantomBankListClass.h"
#include "phantom/PhantomClass.h"
#include "phantom/PhantomListRows.h"
#include "phantom/PhantomProgListClass.h"
#include "phantom/Phantom_control.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTimer>

namespace {

// Null until FileH::makeStore has run; every caller checks it.
PhantomClass *store()
{
    return FileH::PhC().get();
}

} // namespace

void PhanSnd::showPhantomBanks()
{
    openWindow();
}

// WA_DeleteOnClose makes a close destroy the window, and setMenuBar makes the window the bar's
// parent, which is why the destructor releases it.
PhanSnd::PhanSnd() : QMainWindow(nullptr)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Phantom Banks"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    Menu_Phantom *bar = Menu_Phantom::instance();
    setMenuBar(bar);
    bar->show();
    m_pcon = new Phantom_control(this);
    m_pcon->setMinimumSize(ContentWidth, MinimumContentHeight);
    m_pcon->setMaximumSize(32000, 32000);
    setCentralWidget(m_pcon);
    connect(m_pcon, &Phantom_control::Switch_Panels, this, [this] { PCON_Switch_Panels(); });
    AddMenuHandlers();
    // The panel switched to phantom mode while the window was being made: the menu follows.
    PCON_Switch_Panels();
    Event_Open();
    // The bar's height is added so the area below it is ContentWidth by ContentHeight.
    resize(ContentWidth, ContentHeight + bar->sizeHint().height());
    // Once the window has its size, the panel is fitted to it.
    QTimer::singleShot(50, this, [this] { ResizeMe(); });
}

// The chosen callback captures this window, so it is cleared before the window goes; otherwise a
// later choice would reach a destroyed window.
PhanSnd::~PhanSnd()
{
    // The menu bar outlives the window: the next window takes the same one.
    menu()->chosen = {};
    Menu_Phantom::release();
}

Menu_Phantom *PhanSnd::menu() const
{
    return Menu_Phantom::instance();
}

QAction *PhanSnd::item(const QString &name, int index) const
{
    return menu()->item(name, index);
}

// Items that only make sense for a phantom collection, hidden whenever the store is missing or not
// ACTIVE; hiding the FileLoadBankFrom submenu also blocks the UserBankBank items inside it.
const QStringList &PhanSnd::collectionItems()
{
    static const QStringList names{
        QStringLiteral("EditPaste"),
        QStringLiteral("EditClearBank"),
        QStringLiteral("sepMenu0"),
        QStringLiteral("sepMenu1"),
        QStringLiteral("FileLoadBankFrom"),
        QStringLiteral("FileLoadBankCollectionFile"),
        QStringLiteral("FileSaveBankCollectionFile"),
        QStringLiteral("EditNewCollection"),
        QStringLiteral("EditAddCurrentProgram"),
        QStringLiteral("EditAddIntializedbank"),
    };
    return names;
}

void PhanSnd::AddMenuHandlers()
{
    // Wraps a store operation that takes no index, ignoring the index the bar passes; the store is
    // looked up at call time, so handlers made before makeStore still work.
    const auto call = [](void (PhantomClass::*operation)()) {
        return [operation](int) {
            if (PhantomClass *s = store())
                (s->*operation)();
        };
    };
    const auto indexed = [](void (PhantomClass::*operation)(int)) {
        return [operation](int index) {
            if (PhantomClass *s = store())
                (s->*operation)(index);
        };
    };
    // Names without an entry, such as the submenus and UntitledMenu7, have no handler and runItem
    // refuses them. FileClose only hides, which is not a close, so the window is not deleted.
    const std::pair<const char *, std::function<void(int)>> table[] = {
        {"EditAddCurrentProgram", call(&PhantomClass::menu_EditAddCurrentProgram)},
        {"EditAddIntializedbank", call(&PhantomClass::menu_EditAddIntializedbank)},
        {"EditClearBank", call(&PhantomClass::menu_EditClearBank)},
        {"EditCopyX", call(&PhantomClass::menu_EditCopyX)},
        {"FileLoadBankCollectionFile", call(&PhantomClass::menu_FileLoadBankCollectionFile)},
        {"EditNewCollection", call(&PhantomClass::menu_EditNewCollection)},
        {"FileSaveBankCollectionFile", call(&PhantomClass::menu_FileSaveBankCollectionFile)},
        {"EditPaste", call(&PhantomClass::menu_EditPaste)},
        {"LoadFromGeneticsTopOffSpring", call(&PhantomClass::menu_LoadFromGeneticsTopOffSpring)},
        {"FileClose", [this](int) { hide(); }},
        {"LoadBankFromFromFile", call(&PhantomClass::menu_LoadBankFromFromFile)},
        {"UserBankBank", indexed(&PhantomClass::menu_LoadFromProgramBank)},
        {"DumptoUserBank", indexed(&PhantomClass::menu_MIDIDumpBanktoBank)},
        {"ExportBankSyx", indexed(&PhantomClass::menu_ExportBank)},
        {"EditInitialize", call(&PhantomClass::menu_EditInitialize)},
    };
    // Keys are lowercased, and runItem lowercases the name it looks up, so the match ignores case.
    for (const auto &[name, handler] : table)
        m_handlers.insert(QString::fromLatin1(name).toLower(), handler);
    menu()->chosen = [this](const QString &name, int index) { runItem(name, index); };
}

// Walks from the action to the menu holding it and on to that menu's own action, stopping when no
// QMenu holds it, as at the menu bar.
bool PhanSnd::itemShown(const QAction *action) const
{
    // An item counts as shown when it and every menu holding it are.
    for (const QObject *at = action; at;) {
        const auto *a = qobject_cast<const QAction *>(at);
        if (a && !a->isVisible())
            return false;
        const QMenu *holder = nullptr;
        if (a) {
            for (QObject *owner : a->associatedObjects()) {
                if ((holder = qobject_cast<QMenu *>(owner)))
                    break;
            }
        }
        at = holder ? holder->menuAction() : nullptr;
    }
    return true;
}

// Returns false and runs nothing when the item is missing, has no handler, is hidden or disabled,
// so a shortcut of a hidden item does nothing.
bool PhanSnd::runItem(const QString &name, int index)
{
    const QAction *action = item(name, index);
    const auto handler = m_handlers.constFind(name.toLower());
    if (!action || handler == m_handlers.constEnd() || !itemShown(action) || !action->isEnabled())
        return false;
    (*handler)(index);
    return true;
}

void PhanSnd::Event_Open()
{
    for (int i = 0; i < 8; ++i) {
        const QString caption = QStringLiteral("Bank ") + NewLibrary_Module::Bank_Name_Short(i);
        for (const QString &name : Menu_Phantom::indexedNames()) {
            if (QAction *action = item(name, i))
                action->setText(caption);
        }
    }
}

void PhanSnd::PCON_Switch_Panels()
{
    const bool phantom = store() && store()->ACTIVE;
    for (const QString &name : collectionItems()) {
        if (QAction *action = item(name))
            action->setVisible(phantom);
    }
}

void PhanSnd::Event_Activate()
{
    PhantomClass *s = store();
    if (!s || !m_pcon)
        return;
    // The lists are bound to the store again: another window (the Write Program dialog) may
    // have bound its own meanwhile.
    s->populate(m_pcon->Combo_Bank(), m_pcon->Combo_Prog());
    if (!s->ACTIVE) {
        // Factory mode: binding refilled the program list from a phantom bank; the factory bank
        // shown comes back, so the programs held match the rows on screen, with the program
        // rows selected as they were.
        const QList<int> rows = m_pcon->Combo_Prog()->selectedRowList();
        const int factory = m_pcon->FacList()->ListIndex();
        // A list with no selection (-1) falls back to factory bank 0.
        s->Change_FactoryList(factory >= 0 ? factory : 0);
        if (!rows.isEmpty()) {
            // Selects one run from the first listed row to the last: rows 3 and 7 give start 3 and
            // count 5.
            PhantomListRows::selectRun(*m_pcon->Combo_Prog(), rows.first(), rows.last() - rows.first() + 1);
            s->assert_BP();
        }
    }
}

void PhanSnd::ResizeMe()
{
    if (QWidget *content = centralWidget())
        m_pcon->resize(content->size());
}

void PhanSnd::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The lists are rebound only when the window becomes active, not when it loses focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void PhanSnd::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    ResizeMe();
}
