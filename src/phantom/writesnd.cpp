#include "phantom/writesnd.h"

#include "controls/KeyboardKeys.h"
#include "controls/PopupMenus.h"
#include "controls/WindowUtils.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "controls/List_BoxClass.h"
#include "controls/SkinFonts.h"
#include "core/app/NewLibrary_Module.h"
#include "core/midi/Program_Module.h"
#include "core/model/V2_program.h"
#include "phantom/FileH.h"
#include "phantom/PhantomClass.h"
#include "phantom/PhantomBankListClass.h"
#include "phantom/PhantomListRows.h"
#include "phantom/WritePhantomContainer.h"
#include "phantom/WriteProgContainer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

const QString CategoryMode = QStringLiteral("WR");
constexpr int OffSide = -2000;

QPushButton *button(QWidget *parent, const QString &caption, const QRect &at)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(at);
    b->setFont(SkinFonts::Font(QStringLiteral("Arial"), 12));
    b->setAutoDefault(false);
    return b;
}

} // namespace

writesnd *writesnd::instance()
{
    if (!existing()) {
        adopt(new writesnd);
        Declaration_Module::CenterWithSize(existing());
    }
    return existing();
}

void writesnd::showDialog()
{
    const bool open = existing();
    writesnd *dialog = instance();
    if (open) {
        dialog->show();
        dialog->raise();
    }
    dialog->activateWindow();
}

writesnd::writesnd(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(ContentWidth, MinimumHeight);
    setMaximumSize(ContentWidth, MaximumHeight);
    resize(ContentWidth, ContentHeight);

    m_ok = button(this, QStringLiteral("OK"), {395, 65, 86, 22});
    m_ok->setDefault(true);
    m_cancel = button(this, QStringLiteral("Cancel"), {395, 31, 85, 22});
    m_banks = button(this, QStringLiteral("BANKS"), {20, 4, 86, 22});
    m_phantom = button(this, QStringLiteral("PHANTOM"), {112, 4, 86, 22});

    m_writePhan = new WritePhantomContainer(this);
    m_writePhan->setGeometry(0, PaneTop, 409, WritePhantomContainer::DesignHeight);
    m_writePhan->hide();
    m_writeProg = new WriteProgContainer(this);
    m_writeProg->setGeometry(0, PaneTop, 409, WriteProgContainer::DesignHeight);
    m_writeProg->hide();
    // The buttons stay clickable where the panes' transparent right edge reaches under them.
    for (QPushButton *b : {m_ok, m_cancel, m_banks, m_phantom})
        b->raise();

    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_banks);
    setTabOrder(m_banks, m_phantom);
    setTabOrder(m_phantom, m_writePhan);
    setTabOrder(m_writePhan, m_writeProg);

    m_timerResize = new QTimer(this);
    m_timerResize->setSingleShot(true);
    m_timerResize->setInterval(ResizeDelayMs);
    connect(m_timerResize, &QTimer::timeout, this, [this] { TimerResize_Action(); });

    connect(m_ok, &QPushButton::clicked, this, [this] { oks_Action(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { scl_Action(); });
    connect(m_banks, &QPushButton::clicked, this, [this] { But_BANKS_Action(); });
    connect(m_phantom, &QPushButton::clicked, this, [this] { But_PHANTOM_Action(); });
    auto onMenu = [this](bool open) { m_categoryMenuOpen = open; };
    connect(m_writePhan, &WritePhantomContainer::categoryMenuOpen, this, onMenu);
    connect(m_writeProg, &WriteProgContainer::categoryMenuOpen, this, onMenu);

    Declaration_Module::setCategoryHandler(CategoryMode, [self = QPointer<writesnd>(this)](qint64 category, qint64, qint64) {
        if (self)
            self->categoryChosen(category);
    });
    set_Type(FileH::PhC() && FileH::PhC()->WRITE_TYPE);
}

writesnd::~writesnd()
{
    Declaration_Module::setCategoryHandler(CategoryMode, {});
    forget(this);
}

void writesnd::categoryChosen(qint64 category)
{
    m_writePhan->setCategory(category);
    m_writeProg->setCategory(category);
}

void writesnd::set_Type(bool phantom)
{
    if (FileH::PhC())
        FileH::PhC()->WRITE_TYPE = phantom;
    m_writeProg->move(m_writeProg->x(), PaneTop);
    m_writePhan->move(m_writePhan->x(), PaneTop);
    if (phantom) {
        setWindowTitle(QStringLiteral("Write Program to Phantom Banks"));
        m_writeProg->move(OffSide, PaneTop);
        m_writePhan->move(0, PaneTop);
    } else {
        setWindowTitle(QStringLiteral("Write Program to ") + NewLibrary_Module::SYNTH_NAME);
        m_writePhan->move(OffSide, PaneTop);
        m_writeProg->move(0, PaneTop);
    }
    m_writePhan->setVisible(phantom);
    m_writeProg->setVisible(!phantom);
}

void writesnd::ResizeMe()
{
    const int paneHeight = height() - m_writeProg->y();
    m_writeProg->resize(m_writeProg->width(), paneHeight);
    m_writePhan->resize(m_writePhan->width(), paneHeight);
    m_writeProg->resizeMe();
    m_writePhan->resizeMe();
}

void writesnd::Event_Activate()
{
    set_Type(FileH::PhC() && FileH::PhC()->WRITE_TYPE);
    PhantomClass *store = FileH::PhC().get();
    if (store)
        store->populate(m_writePhan->Combo_Bank(), m_writePhan->Combo_Prog());

    V2_program &edit = Declaration_Module::EVL_EDIT();
    const QString name = edit.trimName();
    const qint64 category = edit.Cat();

    m_writeProg->sper()->setText(name);
    m_writeProg->setCategory(category);
    // A bank select may have set a bank above 7: then no bank row is selected.
    m_writeProg->selectBank(session().slot.Cur_SBn);
    m_writeProg->selectProgram(session().slot.Cur_SPr);

    m_writePhan->sper()->setText(name);
    m_writePhan->setCategory(category);
    if (store) {
        // Selecting the bank row refills the slot list through the store, which selects its
        // recorded slot again.
        const qint64 program = store->phan_PROG;
        PhantomListRows::selectRun(*m_writePhan->Combo_Bank(), store->phan_BANK);
        PhantomListRows::selectRun(*m_writePhan->Combo_Prog(), program);
    }
}

void writesnd::oks_Action()
{
    if (!(FileH::PhC() && FileH::PhC()->WRITE_TYPE)) {
        // Without a bank row or slot row nothing is written and the dialog stays for a choice.
        if (m_writeProg->Action())
            close();
        return;
    }
    PhantomClass &store = *FileH::PhC();
    // The write goes into the phantom bank also while the Phantom Banks window shows a factory
    // bank; the mode is put back afterwards.
    const bool wasActive = store.ACTIVE;
    store.ACTIVE = true;
    const bool written = m_writePhan->action();
    store.ACTIVE = wasActive;
    if (written)
        close();
}

void writesnd::scl_Action() { close(); }

void writesnd::But_BANKS_Action() { set_Type(false); }

void writesnd::But_PHANTOM_Action() { set_Type(true); }

void writesnd::TimerResize_Action() { ResizeMe(); }

bool writesnd::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        // The category pop-up taking the keyboard is no deactivation: the typed name and the
        // chosen category stay when it closes.
        m_deactivatedByMenu = m_categoryMenuOpen || QApplication::activePopupWidget() != nullptr;
        break;
    case QEvent::WindowActivate:
        if (m_deactivatedByMenu)
            m_deactivatedByMenu = false;
        else
            Event_Activate();
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

void writesnd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    // Filled before the first activation too, so a desktop that does not activate new windows
    // still shows the edit buffer; the activation fills it again.
    Event_Activate();
    m_timerResize->start();
}

void writesnd::hideEvent(QHideEvent *event)
{
    // Hidden means closed: the next opener gets a new dialog, even before this one is deleted.
    forget(this);
    QDialog::hideEvent(event);
}

void writesnd::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    ResizeMe();
}

void writesnd::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor(10, 10, 10));
}

void writesnd::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // No button is the cancel button: Escape presses none.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QDialog::keyPressEvent(event); // the default button, OK
        return;
    default:
        // Keys the name field does not take: computer-keyboard playing, then the shortcuts.
        static_cast<void>(KeyboardKeys::keyDown(*event, true));
        event->accept();
        return;
    }
}
