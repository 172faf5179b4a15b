/*
 * Builds and lays out the Phantom Banks panel: a phantom bank list and a factory bank list that
 * take turns at one spot, a program list below them, three buttons and a status line. The
 * constructor creates the controls and fills the factory list. It binds the phantom bank list and
 * program list to the store from FileH::PhC() if there is one, then enters phantom mode.
 * SwitchPhan sets the store's ACTIVE, parks the unused bank list at HiddenLeft and tells the store
 * which bank to load. ResizeMe runs after every switch and resize, stacking the labels and lists
 * from the top down.
 */
#include "phantom/Phantom_control.h"

#include "controls/WindowUtils.h"
#include "controls/QlbBut.h"
#include "controls/SkinFonts.h"
#include "core/app/NewLibrary_Module.h"
#include "phantom/FileH.h"
#include "phantom/PhantomBankListClass.h"
#include "phantom/PhantomClass.h"
#include "phantom/PhantomListRows.h"
#include "phantom/PhantomProgListClass.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

// The colour is set for every palette group, so the text keeps it while the window is inactive or
// disabled; the label takes neither focus nor text selection.
QLabel *makeLabel(QWidget *parent, const QString &text, const QRect &at, const QString &family, int size,
                  QRgb colour, bool wrapping)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(at);
    label->setFont(SkinFonts::Font(family, size));
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wrapping);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette pal = label->palette();
    pal.setColor(QPalette::All, QPalette::WindowText, QColor::fromRgb(colour));
    label->setPalette(pal);
    return label;
}

// The caption and command are applied only when the button emits OpenMe, not here. Connecting with
// the button as context drops the lambda together with the button.
QlbBut *makeButton(QWidget *parent, const QRect &at, const QString &caption)
{
    auto *button = new QlbBut(parent);
    button->setBounds(at.x(), at.y(), at.width(), at.height());
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QlbBut::OpenMe, button, [button, caption] {
        button->SetMe(QString(), QlbBut::NoCommand, 202);
        button->SetCaption(caption);
    });
    return button;
}

} // namespace

Phantom_control::Phantom_control(QWidget *parent) : QWidget(parent)
{
    setGeometry(0, 0, 512, 465);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // CreateControls must run first: Event_Open binds and lays out m_bank, m_prog and the labels
    // it creates.
    CreateControls();
    Event_Open();
}

void Phantom_control::CreateControls()
{
    m_timerStat = new QTimer(this);
    m_timerStat->setInterval(1000);
    // Single-shot and restarted by every message, so the line empties one second after the latest
    // message, not the first.
    m_timerStat->setSingleShot(true);
    connect(m_timerStat, &QTimer::timeout, this, [this] { TimerStat_Action(); });

    m_prog = new PhantomProgListClass(this);
    m_prog->setGeometry(ListLeft, 180, ListWidth, 100);
    connect(m_prog, &PhantomProgListClass::updateStatus, this, [this](const QString &text) {
        Combo_Prog_updateStatus(text);
    });

    m_bank = new PhantomBankListClass(this);
    m_bank->setGeometry(ListLeft, 70, ListWidth, 90);
    // The store follows this list's selection itself once it is bound (populate).

    m_stat = makeLabel(this, QStringLiteral("-"), QRect(10, 25, 543, 16), QStringLiteral("System"), 11, 0xFFFFFF, false);

    m_factory = new PhantomBankListClass(this);
    // The factory list starts off screen; only SwitchPhan(false) brings it in.
    m_factory->setGeometry(HiddenLeft, 70, ListWidth, 90);
    connect(m_factory, &QTableWidget::itemSelectionChanged, this, [this] { FacList_Change(); });
    FacList_Open();

    m_butPhantom = makeButton(this, QRect(8, 3, 120, 18), QStringLiteral("PHANTOM BANKS"));
    connect(m_butPhantom, &QlbBut::Changed, this, [this] { SwitchPhan(true); });
    m_butFactory = makeButton(this, QRect(132, 3, 120, 18), QStringLiteral("FACTORY BANKS"));
    connect(m_butFactory, &QlbBut::Changed, this, [this] { SwitchPhan(false); });
    m_butEdit = makeButton(this, QRect(414, 3, 41, 18), QStringLiteral("EDIT"));
    m_butEdit->setToolTip(QStringLiteral("Edit Current Program"));
    connect(m_butEdit, &QlbBut::Changed, this, [this] { But_Edit_Changed(); });

    m_labelB = makeLabel(this, QStringLiteral("Banks:"), QRect(10, 50, 106, 20), QStringLiteral("Helvetica"), 12,
                         0xF7F7F7, true);
    m_labelP = makeLabel(this, QStringLiteral("Programs:"), QRect(10, 160, 106, 20), QStringLiteral("Helvetica"), 12,
                         0xF7F7F7, true);

    // Tab moves between the lists: program list, phantom bank list, factory bank list.
    setTabOrder(m_prog, m_bank);
    setTabOrder(m_bank, m_factory);
}

void Phantom_control::FacList_Open()
{
    // Rows 0-3 are labelled with bank names 4-7 (row 0 shows Bank_Name_Short(4)), but the row
    // index itself, 0-3, is what FacList_Change passes to the store.
    for (int r = 0; r < 4; ++r)
        m_factory->AddRow({QString(), QStringLiteral("Factory Bank ") + NewLibrary_Module::Bank_Name_Short(r + 4)});
}

void Phantom_control::Event_Open()
{
    // Without a store the lists stay empty, but the panel is still switched and laid out.
    if (FileH::PhC())
        FileH::PhC()->populate(m_bank, m_prog);
    SwitchPhan(true);
    ResizeMe();
}

void Phantom_control::ResizeMe()
{
    const int bankRow = PhantomBankListClass::RowHeight;
    const int progRow = PhantomProgListClass::RowHeight;
    m_labelB->move(m_labelB->x(), 50);
    const int bankTop = m_labelB->y() + m_labelB->height();
    // Always four bank rows plus 2 pixels, for both bank lists, whichever is shown.
    const int bankHeight = 4 * bankRow + 2;
    m_bank->setGeometry(m_bank->x(), bankTop, ListWidth, bankHeight);
    m_factory->setGeometry(m_factory->x(), bankTop, ListWidth, bankHeight);
    m_labelP->move(m_labelP->x(), bankTop + bankHeight);
    const int progTop = m_labelP->y() + m_labelP->height();
    // Whole rows only; a panel too low for one row shows none.
    const int rows = std::max(0, int(double(height() - progTop - 6) / progRow));
    m_prog->setGeometry(m_prog->x(), progTop, ListWidth, rows * progRow + 2);
}

void Phantom_control::SwitchPhan(bool phantom)
{
    // The store may be absent; the lists are switched all the same.
    PhantomClass *store = FileH::PhC().get();
    if (store)
        store->ACTIVE = phantom;
    m_prog->move(ListLeft, m_prog->y());
    PhantomBankListClass *shown = phantom ? m_bank : m_factory;
    PhantomBankListClass *hidden = phantom ? m_factory : m_bank;
    hidden->hide();
    // Moved off screen as well as hidden.
    hidden->move(HiddenLeft, hidden->y());
    // The shown list goes to the program list's left edge, directly under the Banks label;
    // ResizeMe at the end sets its height.
    shown->move(m_prog->x(), m_labelB->y() + m_labelB->height());
    shown->show();
    if (store) {
        if (phantom) {
            store->Select_Bank();
        } else {
            // Factory bank F 1 is shown, and its row highlighted to match.
            {
                // Blocked so that selecting row 0 does not run FacList_Change; the store is told
                // once, at the next call.
                const QSignalBlocker quiet(m_factory);
                PhantomListRows::selectRun(*m_factory, 0);
            }
            // Asks for a repaint so the new highlight shows.
            m_factory->viewport()->update();
            store->Change_FactoryList(0);
        }
    }
    m_prog->show();
    // Sent after the store has been switched, before the relayout.
    emit Switch_Panels();
    ResizeMe();
}

void Phantom_control::Combo_Prog_updateStatus(const QString &text)
{
    m_timerStat->start();
    m_stat->setText(text);
}

void Phantom_control::TimerStat_Action()
{
    m_stat->setText(QString());
}

void Phantom_control::FacList_Change()
{
    // A negative row counts as no selection and changes nothing.
    const int row = m_factory->ListIndex();
    if (FileH::PhC() && row >= 0)
        FileH::PhC()->Change_FactoryList(row);
}

void Phantom_control::But_Edit_Changed()
{
    if (FileH::PhC())
        FileH::PhC()->Send_and_edit();
}

void Phantom_control::paintEvent(QPaintEvent *)
{
    // In the dark appearance nothing is painted; otherwise the whole panel is filled near-black.
    if (Additions_Module::isDarkAppearance())
        return;
    QPainter g(this);
    g.fillRect(QRect(0, 0, width(), height()), QColor::fromRgb(0x0B0B0B));
}

void Phantom_control::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, then the lists are fitted to the new height.
    QWidget::resizeEvent(event);
    ResizeMe();
}
