/*
 * Builds the layer-source controls for a host window. There are eight bank buttons in two rows, a
 * "By Category" button, and a PatchLayGridCont list. A button click calls PopulateList, which
 * refills the grid's BANK and PROG rows from one bank or from one category across banks 0-7. The
 * grid asks LayGrid_GetCaption for each cell, and that reads names live from
 * Declaration_Module::V2_PROG(). The host learns of a row click through layerChosen, then calls
 * chosen to turn the grid's current Row into a bank and program.
 */
#include "tools/LayerSourcePicker.h"

#include "core/app/Declaration_Module.h"
#include "core/app/MenuPresenter.h"
#include "controls/PatchLayGridCont.h"
#include "controls/QlbBut.h"
#include "core/model/ProgramLayout.h"

#include <QWidget>

namespace {

constexpr int ButtonStep = 54;
constexpr int RowStep = 21;

QString sourceCaption(int index)
{
    // Indexes 0-3 map to user banks and 4-7 to the F banks. Index 6 gives "F - 3". Any index
    // without a caption gives an empty string.
    if (index >= 0 && index <= 3)
        return QStringLiteral("U - %1").arg(index + 1);
    if (index >= 4 && index <= 7)
        return QStringLiteral("F - %1").arg(index - 3);
    if (index == LayerSourcePicker::CategorySource)
        return QStringLiteral("By Category");
    return QString();
}

bool validSlot(qint64 bank, qint64 program)
{
    // The bank and program index V2_PROG() directly, so both must lie inside the store's bank and
    // program slot counts.
    return bank >= 0 && bank < Declaration_Module::BankSlots && program >= 0 && program < Declaration_Module::ProgramSlots;
}

} // namespace

LayerSourcePicker::LayerSourcePicker(QWidget *host, QPoint origin, QRect grid, const QString &buttonName)
    : QObject(host)
{
    m_grid = new PatchLayGridCont(host);
    m_grid->setObjectName(QStringLiteral("LayGrid"));
    m_grid->setGeometry(grid);
    m_grid->QWidget::setVisible(false);
    m_grid->GetCaption = [this](qint64 row, qint64 column) { return LayGrid_GetCaption(row, column); };
    // The grid's ValueChanged is forwarded unchanged as layerChosen, carrying the row and the
    // layer half that was clicked.
    connect(m_grid, &PatchLayGridCont::ValueChanged, this, &LayerSourcePicker::layerChosen);

    const auto add = [&](int index, int left, int top, int width) {
        auto *b = new QlbBut(host);
        b->setObjectName(buttonName + QString::number(index));
        b->Index = index;
        b->setGeometry(left, top, width, 18);
        b->SetMe(QString(), QlbBut::NoCommand, 203);
        b->Caption = sourceCaption(index);
        connect(b, &QlbBut::Changed, this, [this, index] { PopulateList(index); });
        m_buttons[index] = b;
    };
    for (int i = 0; i < 8; ++i)
        add(i, origin.x() + (i % 4) * ButtonStep, origin.y() + (i / 4) * RowStep, 50);
    // "By Category" is twice as wide as a bank button and sits over columns 2 and 3, one row above
    // the origin. With the origin (9, 28) it lands at (117, 7).
    add(CategorySource, origin.x() + 2 * ButtonStep, origin.y() - RowStep, 104);
}

QlbBut *LayerSourcePicker::button(int index) const
{
    const auto it = m_buttons.find(index);
    return it == m_buttons.end() ? nullptr : it->second;
}

void LayerSourcePicker::PopulateList(int source)
{
    if (source >= 0 && source <= 7) {
        // The list is emptied before each refill, so only the last chosen source's programs show.
        // Row and layer are not touched here.
        m_grid->LayerTemp_Reset();
        for (qint64 p = 0; p < 128; ++p)
            m_grid->LayerTemp_Add(source, p);
        m_grid->setVisible();
        return;
    }
    if (source == CategorySource) {
        const qint64 category = PopulateCatMenu();
        // A dismissed or out-of-range menu returns before the reset, so the previous list stays as
        // it was.
        if (category < 0)
            return;
        m_grid->LayerTemp_Reset();
        PopulateCateg(category);
        m_grid->setVisible();
    }
}

qint64 LayerSourcePicker::PopulateCatMenu()
{
    MenuNode root;
    for (int i = 0; i < ProgramLayout::Categories; ++i)
        root.children.push_back(MenuNode::entry(V2_program::categoryName(i), i));
    // Each menu entry carries its category index as its value, so the chosen value is the category
    // number itself. Anything outside 0 to Categories-1 becomes -1.
    const qint64 chosen = MenuPresenter::popUp(root, 0);
    return chosen >= 0 && chosen < ProgramLayout::Categories ? chosen : -1;
}

void LayerSourcePicker::PopulateCateg(qint64 category)
{
    // Rows are only appended, in bank order then program order, so callers reset the grid first. A
    // category with no programs leaves the list empty.
    for (qint64 b = 0; b < 8; ++b)
        for (qint64 p = 0; p < 128; ++p)
            if (Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].Cat() == category)
                m_grid->LayerTemp_Add(b, p);
}

QString LayerSourcePicker::LayGrid_GetCaption(qint64 row, qint64 column) const
{
    // A row is checked against both BANK and PROG, so a paint during a refill never indexes past
    // either list.
    if (row < 0 || row >= m_grid->BANK.size() || row >= m_grid->PROG.size())
        return QString();
    const qint64 bank = m_grid->BANK[row];
    const qint64 program = m_grid->PROG[row];
    if (!validSlot(bank, program))
        return QString();
    const V2_program &p = Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)];
    switch (column) {
    // Column 0 numbers rows from 1, so row 0 shows "1". Columns 1 and 2 are fixed labels, and
    // columns 3 and 4 are names read from the store at paint time.
    case 0: return QString::number(row + 1);
    case 1: return QStringLiteral("A:");
    case 2: return QStringLiteral("B:");
    case 3: return QString::fromUtf8(p.Name());
    case 4: return QString::fromUtf8(p.LayerNameB());
    default: return QString();
    }
}

bool LayerSourcePicker::chosen(qint64 &bank, qint64 &program) const
{
    // A hidden list holds no entry (a category without programs).
    if (m_grid->isHidden())
        return false;
    const qint64 r = m_grid->Row;
    if (r < 0 || r >= m_grid->BANK.size() || r >= m_grid->PROG.size())
        return false;
    bank = m_grid->BANK[r];
    program = m_grid->PROG[r];
    // When the grid's current Row falls outside its lists, or the slot is invalid, false is
    // returned and bank and program may already have been overwritten.
    return validSlot(bank, program);
}
