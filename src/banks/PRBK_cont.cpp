/*
 * Builds the banks view and switches its content between the banks panel and the category view.
 * Seven QlbBut buttons come from button(), each wired to one member handler. USER, FACTORY and the
 * scroll bar slide the wide banks panel so that one bank's grid stands at the left edge, while
 * CATEGORY shows the category view instead. LIBRARIAN and PHANTOM pass a code to
 * ModPop::AccessPRO, and VIEW picks a list view mode from a pop-up. resizeEvent fits the scroll
 * bar and both views to the widget, and key events go to KeyboardKeys.
 */
#include "banks/PRBK_cont.h"

#include "controls/KeyboardKeys.h"
#include "controls/PopupMenus.h"
#include "core/app/CommandDispatch.h"
#include "core/app/NewLibrary_Module.h"
#include "controls/BankListHooks.h"
#include "banks/BankLista_cont.h"
#include "banks/CatBankCont.h"
#include "controls/HorScrollClass.h"
#include "controls/QlbBut.h"
#include "core/model/ProgramLayout.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr QRgb ListViewBack = 0x202124;
constexpr int ButtonStyle = 202;
constexpr int ButtonTop = 3;
constexpr int ButtonWidth = 94;
constexpr int ButtonHeight = 17;
// The banks panel and the category view stand here once a button or the scroll bar chose one.
constexpr int ShownViewTop = 26;
constexpr int ViewBottomMargin = 2;
constexpr int ScrollLeft = 620;
constexpr int ShortestScroll = 20;

} // namespace

const QStringList PRBK_cont::ViewItems{QStringLiteral("Names only "), QStringLiteral("Names and Categories"),
                                       QStringLiteral("Expanded")};

int PRBK_cont::viewModeOfItem(int item)
{
    // Pop-up index to view mode: "Names only" (0) gives mode 1, "Names and Categories" (1) gives
    // 2, "Expanded" (2) gives 0. Any other index gives -1, which BUT_VIEW_Changed ignores.
    switch (item) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 0;
    default: return -1;
    }
}

PRBK_cont::PRBK_cont(QWidget *parent, const TimerService &timers) : QWidget(parent)
{
    setObjectName(QStringLiteral("PRBK"));
    setFocusPolicy(Qt::StrongFocus);
    // Under WA_OpaquePaintEvent Qt does not clear the background, so paintEvent fills the whole
    // area each time.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, 915, 485);
    setVisible(false);

    m_CatBank = new CatBankCont(this);
    // The category view starts hidden and off to the left; BUT_CT_Changed brings it to x 0.
    m_CatBank->setGeometry(-435, 130, 961, 473);
    m_CatBank->CatToChange = 0;
    m_CatBank->hide();
    m_BankHolder = new BankLista_cont(this, timers);
    // The panel is far wider than the view because it holds all eight bank lists side by side.
    m_BankHolder->setGeometry(4, 25, 2609, 416);
    m_BUT_CT = button(235, ButtonWidth, QStringLiteral("CATEGORY"), &PRBK_cont::BUT_CT_Changed);
    m_BUT_UB = button(45, ButtonWidth, QStringLiteral("USER"), &PRBK_cont::BUT_UB_Changed);
    m_BUT_FB = button(140, ButtonWidth, QStringLiteral("FACTORY"), &PRBK_cont::BUT_FB_Changed);
    m_BUT_LB = button(330, ButtonWidth, QStringLiteral("LIBRARIAN"), &PRBK_cont::BUT_LB_Changed);
    m_BUT_PH = button(425, ButtonWidth, QStringLiteral("PHANTOM"), &PRBK_cont::BUT_PH_Changed);
    m_BankScr = new HorScrollClass(this);
    m_BankScr->setObjectName(QStringLiteral("BankScr"));
    m_BankScr->setGeometry(ScrollLeft, 4, 209, 15);
    m_BankScr->Orient = 1;
    // Scroll values 0-7 stand for the eight bank lists.
    m_BankScr->Max = 7;
    m_BankScr->LargeChange = 2;
    m_BankScr->Value = 0;
    connect(m_BankScr, &HorScrollClass::Changed, this, [this] { BankScr_Changed(); });
    m_BUT_SEARCH = button(520, ButtonWidth, QStringLiteral("SEARCH"), &PRBK_cont::BUT_SEARCH_Changed);
    m_BUT_VIEW = button(4, 37, QStringLiteral("VIEW"), &PRBK_cont::BUT_VIEW_Changed);
}

QlbBut *PRBK_cont::button(int left, int width, const QString &caption, void (PRBK_cont::*changed)())
{
    auto *b = new QlbBut(this);
    b->setObjectName(caption);
    b->setBounds(left, ButtonTop, width, ButtonHeight);
    // The caption and the look come when the button opens; a click tells this view.
    connect(b, &QlbBut::OpenMe, this, [b, caption] { b->SetMe(caption, QlbBut::NoCommand, ButtonStyle); });
    connect(b, &QlbBut::Changed, this, [this, changed] { (this->*changed)(); });
    return b;
}

void PRBK_cont::showBankList(int bank)
{
    m_CatBank->hide();
    m_BankHolder->hide();
    m_BankHolder->move(m_BankHolder->x(), ShownViewTop);
    // Moving the panel left by the grid's x inside it brings that grid to the left edge: a grid at
    // x 600 puts the panel at -600.
    m_BankHolder->move(-m_BankHolder->PgGrid(bank)->x(), ShownViewTop);
    m_BankHolder->show();
}

void PRBK_cont::BUT_CT_Changed()
{
    m_BankHolder->hide();
    m_CatBank->move(m_CatBank->x(), ShownViewTop);
    m_CatBank->move(0, ShownViewTop);
    m_CatBank->show();
}

void PRBK_cont::BUT_UB_Changed()
{
    showBankList(0);
}

void PRBK_cont::BUT_FB_Changed()
{
    // The factory lists follow the user lists, so the first factory list has index UserBanks.
    showBankList(ProgramLayout::UserBanks);
}

void PRBK_cont::BUT_LB_Changed()
{
    ModPop::AccessPRO(LibrarianCode::BankManager);
}

void PRBK_cont::BUT_PH_Changed()
{
    ModPop::AccessPRO(LibrarianCode::PhantomBanks);
}

void PRBK_cont::BankScr_Changed()
{
    // The clamp keeps a scroll value outside the list count from reaching PgGrid.
    const int bank = int(std::clamp<qint64>(m_BankScr->Value, 0, BankLista_cont::ListCount - 1));
    showBankList(bank);
}

void PRBK_cont::BUT_SEARCH_Changed()
{
    BankListHooks::ShowProgSearch();
}

void PRBK_cont::BUT_VIEW_Changed()
{
    const QPoint at = QCursor::pos();
    // The pop-up opens at the mouse pointer, and its result is an item index.
    const int item = int(Program_Module::PopMenu(ViewItems, at.x(), at.y()));
    const int mode = viewModeOfItem(item);
    if (mode >= 0)
        NewLibrary_Module::Change_List_View_Mode(mode);
}

void PRBK_cont::setBounds(int left, int top, int width, int height)
{
    if (x() != left)
        move(left, y());
    if (y() != top)
        move(x(), top);
    if (this->width() != width)
        resize(width, this->height());
    if (this->height() != height)
        resize(this->width(), height);
}

void PRBK_cont::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width() - m_BankScr->x();
    // The scroll bar runs from x 620 to the right edge. At width 635 only 15 px are left, below
    // 20, so it is hidden.
    if (w < ShortestScroll) {
        m_BankScr->hide();
    } else {
        m_BankScr->resize(w, m_BankScr->height());
        m_BankScr->show();
    }
    // Both views fill the height below the panel's top, less 2 px: height 485 with the panel at y
    // 26 gives 457.
    const int h = height() - m_BankHolder->y() - ViewBottomMargin;
    m_BankHolder->resize(m_BankHolder->width(), h);
    m_CatBank->resize(m_CatBank->width(), h);
    m_BankHolder->showWholeLists();
}

void PRBK_cont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor::fromRgb(ListViewBack));
}

void PRBK_cont::keyPressEvent(QKeyEvent *event)
{
    KeyboardKeys::keyDown(*event, false);
    // Accepted, so the key does not travel on to the parent widget.
    event->accept();
}

void PRBK_cont::keyReleaseEvent(QKeyEvent *event)
{
    KeyboardKeys::keyUp(*event);
    event->accept();
}

void PRBK_cont::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Taking focus when its window becomes active lets key presses reach keyPressEvent.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        setFocus();
}
