/*
 * Builds the "Copy Layers from other Programs" window around a LayerSourcePicker and two send
 * buttons. When the picker reports a row click, only the chosen layer half is kept in
 * fromCurLayer. A send button then asks the picker for the current row's bank and program. It
 * imports that layer into the target layer of Declaration_Module::EVL_EDIT(). The window is
 * created once through SingleWindow. The close box only hides it, except while quitting. ResizeMe
 * fits the grid to whole rows and keeps the send buttons aligned with its bottom.
 */
#include "tools/Layer_Lib_Win.h"

#include "controls/KeyboardKeys.h"
#include "controls/WindowUtils.h"
#include "core/app/Additions_Module.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "controls/PatchLayGridCont.h"
#include "tools/LayerSourcePicker.h"
#include "controls/QlbBut.h"
#include "controls/Sequen_Module_Background.h"
#include "controls/SkinFonts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

void Layer_Lib_Win::showWindow()
{
    Layer_Lib_Win *window = instance();
    // A minimised window is restored before it is raised. Otherwise bringing it to the front would
    // leave it as an icon.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    bringToFront(window);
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
        // Index 0 is "SEND to A" and any other index is "SEND to B". The index is turned into the
        // target layer with layerWhereB(index != 0).
        connect(b, &QlbBut::Changed, this, [this, index] { ButSend_Changed(layerWhereB(index != 0)); });
        m_send[index] = b;
    };
    sendButton(1, 425);
    sendButton(0, 395);

    m_label = new QLabel(QStringLiteral("Copy from:"), this);
    m_label->setObjectName(QStringLiteral("StaticText1"));
    m_label->setGeometry(9, 7, 84, 20);
    m_label->setFont(SkinFonts::Font(QStringLiteral("Arial"), 12));
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, QColor(224, 224, 224));
    m_label->setPalette(pal);

    m_picker = new LayerSourcePicker(this, QPoint(9, 28), QRect(6, 69, 234, 394), QStringLiteral("ButF"));
    // The row number is dropped here. ButSend_Changed reads the picker's current row when the
    // button is pressed, so only the layer half needs keeping.
    connect(m_picker, &LayerSourcePicker::layerChosen, this, [this](qint64, Layer layer) { fromCurLayer = layer; });

    // Opening: the first user bank, nothing chosen.
    m_picker->PopulateList(0);
    LayGrid()->setVisible();
}

Layer_Lib_Win::~Layer_Lib_Win() = default;

QlbBut *Layer_Lib_Win::ButSend(int index) const
{
    const auto it = m_send.find(index);
    return it == m_send.end() ? nullptr : it->second;
}

QlbBut *Layer_Lib_Win::ButF(int index) const
{
    return m_picker->button(index);
}

PatchLayGridCont *Layer_Lib_Win::LayGrid() const
{
    return m_picker->LayGrid();
}

void Layer_Lib_Win::ButSend_Changed(Layer target)
{
    qint64 bank = 0;
    qint64 program = 0;
    // With no row chosen, for example when a category list is empty and hidden, pressing a send
    // button does nothing.
    if (!m_picker->chosen(bank, program))
        return;
    Declaration_Module::EVL_EDIT().Import_Layer_from_Program(target, fromCurLayer,
                                                            Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)], true);
}

void Layer_Lib_Win::ResizeMe()
{
    PatchLayGridCont *grid = LayGrid();
    grid->QWidget::setVisible(false);
    const qint64 rowHeight = grid->RowHeight();
    // The grid gets as many whole rows as fit below its top edge. For a height of 463, a top of 69
    // and rows of 20, that is 394 / 20, which truncates to 19 rows, so 380 pixels. A row height of
    // 0 gives a height of 0.
    const qint64 n = rowHeight > 0 ? qint64((height() - grid->y()) / double(rowHeight)) : 0;
    grid->resize(grid->width(), int(std::max<qint64>(0, n) * rowHeight));
    grid->setVisible();
    QlbBut *a = m_send.at(0);
    QlbBut *b = m_send.at(1);
    // "SEND to B" is bottom-aligned with the grid, at 69 + 380 - 18 = 431 in that example. "SEND
    // to A" sits 30 pixels above it, at 401.
    b->move(b->x(), grid->y() + grid->height() - a->height());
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
    // While the program is quitting, the close is accepted so the window can go. Otherwise it is
    // only hidden, keeping its list and choice.
    if (Additions_Module::QUITED()) {
        event->accept();
        return;
    }
    hide();
    event->ignore();
}

void Layer_Lib_Win::paintEvent(QPaintEvent *)
{
    // In dark appearance the skin background is not painted.
    if (Additions_Module::isDarkAppearance())
        return;
    QPainter g(this);
    Sequen_Module::MakeBackGround(g, width(), height());
}

void Layer_Lib_Win::keyPressEvent(QKeyEvent *event)
{
    // Keys go to KeyboardKeys and are accepted, so they do not travel on to a parent widget.
    KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void Layer_Lib_Win::changeEvent(QEvent *event)
{
    // Taking focus on activation lets keyPressEvent receive keys without a click into the window
    // first.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        setFocus(Qt::ActiveWindowFocusReason);
    QWidget::changeEvent(event);
}
