#include "phantom/WritePhantomContainer.h"

#include "app/PopupMenus.h"
#include "controls/List_BoxClass.h"
#include "model/V2_program.h"
#include "phantom/FileH.h"
#include "phantom/PhantomBankListClass.h"
#include "phantom/PhantomClass.h"
#include "phantom/PhantomListRows.h"
#include "phantom/WritePaneParts.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

WritePhantomContainer::WritePhantomContainer(QWidget *parent) : QWidget(parent)
{
    using namespace WritePaneParts;
    resize(DesignWidth, DesignHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);

    m_sper = nameField(this, {100, 0, 288, 24}, QColor::fromRgb(0xFDFDFD), QColor::fromRgb(0x080808));
    m_label3 = label(this, QStringLiteral("New Name:"), {20, 4, 70, 16}, QColor::fromRgb(0xF4F4F4));
    m_label1 = label(this, QStringLiteral("Destination:"), {20, 62, 72, 15}, QColor::fromRgb(0xF7F7F7));
    m_categ = label(this, QStringLiteral("Category"), {155, 29, 155, 22}, CategOrange, true);
    m_categ->installEventFilter(this);
    WritePaneParts::applyCategColour(*m_categ);
    m_categ11 = label(this, QStringLiteral("Program Category:"), {20, 29, 115, 22}, QColor::fromRgb(0xF0F0F0));

    m_prog = new List_BoxClass(this);
    setUpList(*m_prog, {20, 168, 368, 254}, {38, 200}, 3, true);
    m_bank = new PhantomBankListClass(this);
    setUpList(*m_bank, {100, 60, 288, 106}, {38}, 2, false);

    setTabOrder(m_sper, m_prog);
    setTabOrder(m_prog, m_bank);

    // The bank list's selection is followed by the store itself once the dialog binds the pair.
    connect(m_prog, &QTableWidget::itemSelectionChanged, this, [this] { Combo_Prog_Change(); });
    resizeMe();
}

void WritePhantomContainer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        WritePaneParts::applyCategColour(*m_categ);
    QWidget::changeEvent(event);
}

bool WritePhantomContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_categ && event->type() == QEvent::MouseButtonPress) {
        Categ_MouseDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WritePhantomContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeMe();
}

void WritePhantomContainer::Categ_MouseDown()
{
    emit categoryMenuOpen(true);
    Declaration_Module::PopCatMenu(QStringLiteral("WR"), 0, 0);
    emit categoryMenuOpen(false);
}

void WritePhantomContainer::setCategory(qint64 category)
{
    categX = category;
    m_categ->setText(V2_program::categoryName(category));
}

void WritePhantomContainer::Combo_Prog_Change()
{
    PhantomClass *store = FileH::PhC.get();
    if (!store || store->LIST_PROG != m_prog)
        return;
    store->phan_PROG = PhantomListRows::first(*m_prog);
}

void WritePhantomContainer::resizeMe()
{
    using namespace WritePaneParts;
    m_bank->setGeometry(m_bank->x(), m_bank->y(), m_bank->width(), listHeight(4));
    const int top = m_bank->y() + m_bank->height();
    m_prog->setGeometry(m_prog->x(), top, m_prog->width(), listHeight(rowsThatFit(height(), top)));
}

bool WritePhantomContainer::action()
{
    PhantomClass *store = FileH::PhC.get();
    return store && store->EXE_AddCurrentProg(m_sper->text().toUtf8(), categX, false);
}
