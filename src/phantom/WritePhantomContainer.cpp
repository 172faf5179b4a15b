/*
 * The phantom pane of the Write Program dialog. It builds a slot list allowing several selected
 * rows and a single-selection bank list, mirrors the slot selection into the store and leaves the
 * write to the store.
 */
#include "phantom/WritePhantomContainer.h"

#include "controls/List_BoxClass.h"
#include "phantom/FileH.h"
#include "phantom/PhantomBankListClass.h"
#include "phantom/PhantomClass.h"
#include "phantom/PhantomListRows.h"
#include "phantom/WritePaneParts.h"

#include <QLineEdit>
#include <QTableWidget>

WritePhantomContainer::WritePhantomContainer(QWidget *parent)
    : WritePane(parent, {QColor::fromRgb(0xFDFDFD), QColor::fromRgb(0x080808), QColor::fromRgb(0xF0F0F0),
                         QColor::fromRgb(0xF7F7F7), 62})
{
    using namespace WritePaneParts;
    m_prog = new List_BoxClass(this);
    setUpList(*m_prog, {20, 168, 368, 254}, {38, 200}, 3, true);
    m_bank = new PhantomBankListClass(this);
    setUpList(*m_bank, {100, 60, 288, 106}, {38}, 2, false);

    // The bank list's selection is followed by the store itself once the dialog binds the pair.
    connect(m_prog, &QTableWidget::itemSelectionChanged, this, [this] { Combo_Prog_Change(); });
    setLists(m_bank, m_prog);
}

void WritePhantomContainer::Combo_Prog_Change()
{
    PhantomClass *store = FileH::PhC().get();
    // Only while the store is bound to this list, so a selection here never moves the slot picked
    // for another bound list.
    if (!store || store->LIST_PROG != m_prog)
        return;
    store->phan_PROG = PhantomListRows::first(*m_prog);
}

bool WritePhantomContainer::action()
{
    PhantomClass *store = FileH::PhC().get();
    // False without a store; otherwise the store's own result.
    return store && store->EXE_AddCurrentProg(m_sper->text().toUtf8(), categX, false);
}
