#include "phantom/WriteProgContainer.h"

#include "app/PopupMenus.h"
#include "app/core/Declaration_Module.h"
#include "app/core/NewLibrary_Module.h"
#include "controls/List_BoxClass.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ_ProgramSend.h"
#include "model/V2_program.h"
#include "phantom/PhantomListRows.h"
#include "phantom/WritePaneParts.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

constexpr int Banks = 8;
constexpr int Programs = 128;
constexpr int BankListTop = 60;

} // namespace

WriteProgContainer::WriteProgContainer(QWidget *parent) : QWidget(parent)
{
    using namespace WritePaneParts;
    resize(DesignWidth, DesignHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);

    m_sper = nameField(this, {100, 0, 288, 24}, QColor::fromRgb(0xF5F5F5), QColor::fromRgb(0x0C0C0C));
    m_label3 = label(this, QStringLiteral("New Name:"), {20, 4, 70, 16}, QColor::fromRgb(0xF4F4F4));
    m_categ11 = label(this, QStringLiteral("Program Category:"), {20, 29, 115, 22}, QColor::fromRgb(0xF4F4F4));
    m_categ = label(this, QStringLiteral("Category"), {155, 29, 155, 22}, CategOrange, true);
    m_categ->installEventFilter(this);
    applyCategColour();
    m_label1 = label(this, QStringLiteral("Destination:"), {20, 61, 72, 15}, QColor::fromRgb(0xF4F4F4));

    m_bank = new List_BoxClass(this);
    setUpList(*m_bank, {100, BankListTop, 288, 106}, {38}, 2, false);
    m_prog = new List_BoxClass(this);
    setUpList(*m_prog, {20, 165, 368, 327}, {60, 170}, 3, false);

    setTabOrder(m_sper, m_prog);
    setTabOrder(m_prog, m_bank);

    // The eight bank rows, built once; no bank is selected and the slot list stays empty until
    // one is.
    for (int b = 0; b < Banks; ++b)
        m_bank->AddRow({QString::number(b + 1), QStringLiteral("BANK ") + Declaration_Module::FormatBank(b)});
    connect(m_bank, &QTableWidget::itemSelectionChanged, this, [this] { Combo_BNK_Change(); });
    resizeMe();
}

void WriteProgContainer::applyCategColour() { WritePaneParts::applyCategColour(*m_categ); }

void WriteProgContainer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyCategColour();
    QWidget::changeEvent(event);
}

bool WriteProgContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_categ && event->type() == QEvent::MouseButtonPress) {
        Categ_MouseDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WriteProgContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeMe();
}

void WriteProgContainer::Categ_MouseDown()
{
    emit categoryMenuOpen(true);
    Declaration_Module::PopCatMenu(QStringLiteral("WR"), 0, 0);
    emit categoryMenuOpen(false);
}

void WriteProgContainer::setCategory(qint64 category)
{
    categX = category;
    m_categ->setText(V2_program::categoryName(category));
}

void WriteProgContainer::selectBank(qint64 bank)
{
    PhantomListRows::selectRun(*m_bank, bank >= 0 && bank < Banks ? bank : -1);
}

void WriteProgContainer::selectProgram(qint64 program)
{
    PhantomListRows::selectRun(*m_prog, program >= 0 && program < m_prog->rowCount() ? program : -1);
}

void WriteProgContainer::Combo_BNK_Change()
{
    const int bank = m_bank->ListIndex();
    if (bank < 0 || bank >= Banks)
        return;
    {
        const QSignalBlocker quiet(m_prog);
        m_prog->setRowCount(0);
        m_prog->setRowCount(Programs);
        for (int p = 0; p < Programs; ++p) {
            V2_program &slot = Declaration_Module::V2_PROG[size_t(bank)][size_t(p)];
            const QStringList cells{Declaration_Module::FormatPrg(bank, p), QString::fromUtf8(slot.Name()),
                                    slot.Category()};
            for (int c = 0; c < cells.size(); ++c)
                m_prog->setItem(p, c, new QTableWidgetItem(cells[c]));
        }
    }
    // The current program again, whichever bank was chosen and whatever slot was picked before.
    selectProgram(Program_Module::Cur_SPr);
}

void WriteProgContainer::resizeMe()
{
    using namespace WritePaneParts;
    m_bank->setGeometry(m_bank->x(), m_bank->y(), m_bank->width(), listHeight(4));
    const int top = m_bank->y() + m_bank->height();
    const int rows = rowsThatFit(height(), top);
    m_prog->setGeometry(m_prog->x(), top, m_prog->width(), listHeight(rows));
}

bool WriteProgContainer::Action()
{
    const int bank = m_bank->ListIndex();
    const int program = m_prog->ListIndex();
    // Without a destination nothing is written or renamed: the dialog stays open for a choice.
    if (bank < 0 || bank >= Banks || program < 0 || program >= Programs)
        return false;
    V2_program &edit = Declaration_Module::EVL_EDIT;
    edit.SetNameA(m_sper->text());
    edit.SetCat(categX);
    // Stores a copy in the bank store, redraws the bank's lists and sends the program dump; a
    // slot that holds a program is overwritten without a question.
    ZZZZZ::Send_Write_Program(edit, bank, program, true);
    NewLibrary_Module::UpdateProgramBanks(bank);
    edit.Display_Sound();
    return true;
}
