#include "phantom/WriteProgContainer.h"

#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "controls/List_BoxClass.h"
#include "core/midi/Program_Module.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "phantom/PhantomListRows.h"
#include "phantom/WritePaneParts.h"

#include <QLineEdit>

namespace {

constexpr int Banks = ProgramLayout::Banks;
constexpr int SlotPrograms = ProgramLayout::ProgramsPerBank;
constexpr int BankListTop = 60;

} // namespace

WriteProgContainer::WriteProgContainer(QWidget *parent)
    : WritePane(parent, {QColor::fromRgb(0xF5F5F5), QColor::fromRgb(0x0C0C0C), QColor::fromRgb(0xF4F4F4),
                         QColor::fromRgb(0xF4F4F4), 61})
{
    using namespace WritePaneParts;
    m_bank = new List_BoxClass(this);
    setUpList(*m_bank, {100, BankListTop, 288, 106}, {38}, 2, false);
    m_prog = new List_BoxClass(this);
    setUpList(*m_prog, {20, 165, 368, 327}, {60, 170}, 3, false);

    // The eight bank rows, built once; no bank is selected and the slot list stays empty until
    // one is.
    for (int b = 0; b < Banks; ++b)
        m_bank->AddRow({QString::number(b + 1), QStringLiteral("BANK ") + Declaration_Module::FormatBank(b)});
    connect(m_bank, &QTableWidget::itemSelectionChanged, this, [this] { Combo_BNK_Change(); });
    setLists(m_bank, m_prog);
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
        m_prog->setRowCount(SlotPrograms);
        for (int p = 0; p < SlotPrograms; ++p) {
            V2_program &slot = Declaration_Module::V2_PROG()[size_t(bank)][size_t(p)];
            const QStringList cells{Declaration_Module::FormatPrg(bank, p), QString::fromUtf8(slot.Name()),
                                    slot.Category()};
            for (int c = 0; c < cells.size(); ++c)
                m_prog->setItem(p, c, new QTableWidgetItem(cells[c]));
        }
    }
    // The current program again, whichever bank was chosen and whatever slot was picked before.
    selectProgram(session().slot.Cur_SPr);
}

bool WriteProgContainer::Action()
{
    const int bank = m_bank->ListIndex();
    const int program = m_prog->ListIndex();
    // Without a destination nothing is written or renamed: the dialog stays open for a choice.
    if (bank < 0 || bank >= Banks || program < 0 || program >= SlotPrograms)
        return false;
    V2_program &edit = Declaration_Module::EVL_EDIT();
    edit.SetNameA(m_sper->text());
    edit.SetCat(categX);
    // Stores a copy in the bank store, redraws the bank's lists and sends the program dump; a
    // slot that holds a program is overwritten without a question.
    ZZZZZ::Send_Write_Program(edit, bank, program, true);
    NewLibrary_Module::UpdateProgramBanks(bank);
    edit.Display_Sound();
    return true;
}
