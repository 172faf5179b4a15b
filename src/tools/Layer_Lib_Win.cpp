#include "tools/Layer_Lib_Win.h"

#include "app/KeyboardKeys.h"
#include "app/WindowUtils.h"
#include "app/core/Additions_Module.h"
#include "app/core/CommandDispatch.h"
#include "app/core/Declaration_Module.h"
#include "app/core/MenuPresenter.h"
#include "controls/PatchLayGridCont.h"
#include "controls/QlbBut.h"
#include "controls/Sequen_Module_Background.h"
#include "controls/SkinFonts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

namespace {

QPointer<Layer_Lib_Win> s_window;

constexpr int Categories = 26;
constexpr int CategorySource = 11;

struct Place
{
    int index;
    int left;
    int top;
    int width;
};
constexpr Place SourceButtons[] = {{0, 9, 28, 50},  {1, 63, 28, 50},  {2, 117, 28, 50}, {3, 171, 28, 50}, {4, 9, 49, 50},
                                   {5, 63, 49, 50}, {6, 117, 49, 50}, {7, 171, 49, 50}, {11, 117, 7, 104}};

QString sourceCaption(int index)
{
    if (index >= 0 && index <= 3)
        return QStringLiteral("U - %1").arg(index + 1);
    if (index >= 4 && index <= 7)
        return QStringLiteral("F - %1").arg(index - 3);
    if (index == CategorySource)
        return QStringLiteral("By Category");
    return QString();
}

} // namespace

Layer_Lib_Win *Layer_Lib_Win::instance()
{
    if (!s_window)
        s_window = new Layer_Lib_Win;
    return s_window;
}

Layer_Lib_Win *Layer_Lib_Win::existing()
{
    return s_window;
}

void Layer_Lib_Win::showWindow()
{
    Layer_Lib_Win *window = instance();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void Layer_Lib_Win::installCommandTarget()
{
    CommandTargets::ShowLayerLibrary = [] { showWindow(); };
}

Layer_Lib_Win::Layer_Lib_Win(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Layer_Lib_Win"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Copy Layers from other Programs"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(348, 463);
    setMinimumSize(300, 100);
    setMaximumSize(32000, 32000);
    setFocusPolicy(Qt::StrongFocus);

    const auto sendButton = [this](int index, int top) {
        auto *b = new QlbBut(this);
        b->setObjectName(QStringLiteral("ButSend%1").arg(index));
        b->Index = index;
        b->setGeometry(258, top, 63, 18);
        b->SetMe(index == 0 ? QStringLiteral("SEND to A") : QStringLiteral("SEND to B"), QlbBut::NoCommand, 202);
        connect(b, &QlbBut::Changed, this, [this, index] { ButSend_Changed(index); });
        m_send[index] = b;
    };
    sendButton(1, 425);
    sendButton(0, 395);

    m_grid = new PatchLayGridCont(this);
    m_grid->setObjectName(QStringLiteral("LayGrid"));
    m_grid->setGeometry(6, 69, 234, 394);
    m_grid->QWidget::setVisible(false);
    m_grid->GetCaption = [this](qint64 row, qint64 column) { return LayGrid_GetCaption(row, column); };
    connect(m_grid, &PatchLayGridCont::ValueChanged, this, [this](qint64, qint64 layer) { fromCurLayer = layer; });

    for (const Place &p : SourceButtons) {
        if (p.index == CategorySource) {
            m_label = new QLabel(QStringLiteral("Copy from:"), this);
            m_label->setObjectName(QStringLiteral("StaticText1"));
            m_label->setGeometry(9, 7, 84, 20);
            m_label->setFont(SkinFonts::Font(QStringLiteral("Arial"), 12));
            QPalette pal = m_label->palette();
            pal.setColor(QPalette::WindowText, QColor(224, 224, 224));
            m_label->setPalette(pal);
        }
        auto *b = new QlbBut(this);
        b->setObjectName(QStringLiteral("ButF%1").arg(p.index));
        b->Index = p.index;
        b->setGeometry(p.left, p.top, p.width, 18);
        b->SetMe(QString(), QlbBut::NoCommand, 203);
        b->Caption = sourceCaption(p.index);
        connect(b, &QlbBut::Changed, this, [this, index = p.index] { ButF_Changed(index); });
        m_source[p.index] = b;
    }

    // Opening: the first user bank, nothing chosen.
    PopulateList(0);
    m_grid->setVisible();
}

Layer_Lib_Win::~Layer_Lib_Win() = default;

QlbBut *Layer_Lib_Win::ButSend(int index) const
{
    const auto it = m_send.find(index);
    return it == m_send.end() ? nullptr : it->second;
}

QlbBut *Layer_Lib_Win::ButF(int index) const
{
    const auto it = m_source.find(index);
    return it == m_source.end() ? nullptr : it->second;
}

void Layer_Lib_Win::ButSend_Changed(int target)
{
    // A hidden list holds no entry (a category without programs).
    if (m_grid->isHidden())
        return;
    const qint64 r = m_grid->Row;
    if (r < 0 || r >= m_grid->BANK.size() || r >= m_grid->PROG.size())
        return;
    const qint64 bank = m_grid->BANK[r];
    const qint64 program = m_grid->PROG[r];
    if (bank < 0 || bank >= Declaration_Module::BankSlots || program < 0 || program >= Declaration_Module::ProgramSlots)
        return;
    Declaration_Module::EVL_EDIT.Import_Layer_from_Program(target, fromCurLayer,
                                                            Declaration_Module::V2_PROG[size_t(bank)][size_t(program)], true);
}

QString Layer_Lib_Win::LayGrid_GetCaption(qint64 row, qint64 column) const
{
    if (row < 0 || row >= m_grid->BANK.size())
        return QString();
    const qint64 bank = m_grid->BANK[row];
    const qint64 program = m_grid->PROG[row];
    if (bank < 0 || bank >= Declaration_Module::BankSlots || program < 0 || program >= Declaration_Module::ProgramSlots)
        return QString();
    const V2_program &p = Declaration_Module::V2_PROG[size_t(bank)][size_t(program)];
    switch (column) {
    case 0: return QString::number(row + 1);
    case 1: return QStringLiteral("A:");
    case 2: return QStringLiteral("B:");
    case 3: return QString::fromUtf8(p.Name());
    case 4: return QString::fromUtf8(p.LayerNameB());
    default: return QString();
    }
}

void Layer_Lib_Win::ButF_Changed(int index)
{
    PopulateList(index);
}

void Layer_Lib_Win::PopulateList(int source)
{
    if (source >= 0 && source <= 7) {
        m_grid->LayerTemp_Reset();
        for (qint64 p = 0; p < 128; ++p)
            m_grid->LayerTemp_Add(source, p);
        m_grid->setVisible();
        return;
    }
    if (source == CategorySource) {
        const qint64 category = PopulateCatMenu();
        if (category < 0)
            return;
        m_grid->LayerTemp_Reset();
        PopulateCateg(category);
        m_grid->setVisible();
    }
}

qint64 Layer_Lib_Win::PopulateCatMenu()
{
    MenuNode root;
    for (int i = 0; i < Categories; ++i)
        root.children.push_back(MenuNode::entry(V2_program::categoryName(i), i));
    Declaration_Module::BaseMenu = std::move(root);
    const qint64 chosen = MenuPresenter::popUp(Declaration_Module::BaseMenu, 0);
    return chosen >= 0 && chosen < Categories ? chosen : -1;
}

void Layer_Lib_Win::PopulateCateg(qint64 category)
{
    for (qint64 b = 0; b < 8; ++b)
        for (qint64 p = 0; p < 128; ++p)
            if (Declaration_Module::V2_PROG[size_t(b)][size_t(p)].Cat() == category)
                m_grid->LayerTemp_Add(b, p);
}

void Layer_Lib_Win::ResizeMe()
{
    m_grid->QWidget::setVisible(false);
    const qint64 rowHeight = m_grid->RowHeight();
    const qint64 n = rowHeight > 0 ? qint64((height() - m_grid->y()) / double(rowHeight)) : 0;
    m_grid->resize(m_grid->width(), int(std::max<qint64>(0, n) * rowHeight));
    m_grid->setVisible();
    QlbBut *a = m_send.at(0);
    QlbBut *b = m_send.at(1);
    b->move(b->x(), m_grid->y() + m_grid->height() - a->height());
    a->move(a->x(), b->y() - 30);
}

void Layer_Lib_Win::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The first showing keeps the places the window was made with.
    if (event->oldSize().isValid())
        ResizeMe();
}

void Layer_Lib_Win::closeEvent(QCloseEvent *event)
{
    if (Additions_Module::QUITED) {
        event->accept();
        return;
    }
    hide();
    event->ignore();
}

void Layer_Lib_Win::paintEvent(QPaintEvent *)
{
    if (Additions_Module::isDarkAppearance())
        return;
    QPainter g(this);
    Sequen_Module::MakeBackGround(g, width(), height());
}

void Layer_Lib_Win::keyPressEvent(QKeyEvent *event)
{
    KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void Layer_Lib_Win::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        setFocus(Qt::ActiveWindowFocusReason);
    QWidget::changeEvent(event);
}
